/*
 * Exercises the resource manager singleton through its public calls: adding, finding, loading,
 * grouping and unloading images, fonts, sounds, musics, animations and animation models. The
 * fixture fetches the manager and a temporary directory for each test, and ends the singletons
 * afterwards so that the next test starts from an empty manager. A named lookup depends on two
 * records, the resource itself and the group noted for its name, so the tests check the resource
 * maps together with the two group mappings. Tests that load or add images first ask for a
 * graphics context with REQUIRE_GL.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>

#include "Resources/Animation.h"
#include "Resources/AnimationModel.h"
#include "Resources/DataManager.h"
#include "Resources/Image.h"
#include "Resources/ResourceTestSupport.h"
#include "support/Display.h"
#include "support/TempDir.h"

using mivom::DataManager;
using mivom::Image;

namespace
{
    class DataManagerTest : public ::testing::Test
    {
    protected:
        // The singletons go first and the context last, so that images the manager still holds are
        // freed while a context exists.
        void TearDown() override
        {
            testing_support::killResourceSingletons();
            gl.reset();
        }

        /// The groups that the name was recorded for, one per pair.
        int pairsOf(const std::string& group, const std::string& name) const
        {
            // The mapping can hold the same pair more than once, so the whole range of the group
            // is counted instead of stopping at the first match.
            int count = 0;
            const auto range = data->getGroupMapping().equal_range(group);
            for (auto entry = range.first; entry != range.second; ++entry)
                count += entry->second == name;
            return count;
        }

        /// The size of the image under the name, (0, 0) when there is none.
        sf::Vector2u sizeOf(const std::string& name)
        {
            // The handle is a temporary that ends with this statement; the pointer stays usable
            // because the manager itself still holds the image. Asking for "General" also finds an
            // image recorded for "Level", since an image lookup accepts a name recorded for
            // another group.
            const Image* image = data->getImage(name, "General").getImage();
            return image ? image->getSize() : sf::Vector2u();
        }

        // Stays null in tests without REQUIRE_GL, where the reset in TearDown does nothing.
        std::unique_ptr<sf::Context> gl;
        testing_support::TempDir dir;
        // GoogleTest builds a new fixture for each test, so the instance is asked for again after
        // the previous TearDown ended it.
        DataManager* data = DataManager::getInstance();
    };

    /// An image that tells when it is deleted.
    class WatchedImage : public Image
    {
    public:
        explicit WatchedImage(bool& deleted) : Image("watched", "watched.png"), deleted(deleted) {}
        ~WatchedImage() override { deleted = true; }

    private:
        // The flag belongs to the test and must outlive the image, because the destructor writes
        // through this reference.
        bool& deleted;
    };
}

TEST_F(DataManagerTest, FreshManagerPrintsElevenZeroCountsBetweenStarLines)
{
    testing::internal::CaptureStdout();
    data->print();
    const std::string stars(40, '*');
    // The whole text is compared, so a changed label, a different order of the lines or another
    // counted map makes this fail.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              stars + "\nDataManager content : \n\n"
                      "Resource Groups : 0 Elements\nGroupMapping : 0 Elements\nInvGroupMapping : 0 Elements\n"
                      "Images : 0 Elements\nAnims : 0 Elements\nAnims Models : 0 Elements\n"
                      "file grouped animations : 0 Elements\nAnimations sprite sheets : 0 Elements\n"
                      "Sounds : 0 Elements\nMusics : 0 Elements\nFonts : 0 Elements\n" +
                  stars + "\n\n");
}

TEST_F(DataManagerTest, LookupsFindOnlyResourcesRecordedForAGroup)
{
    sf::Font* font = new sf::Font();
    ASSERT_TRUE(data->addFont("title", font));
    // The manager holds the font by now, but its name has no group yet, and that alone makes the
    // lookup give null.
    EXPECT_EQ(data->getFont("title", "B"), nullptr);
    data->addGroupMapping("B", "title", true);
    // A font recorded for "B" in this way is hidden from "A". Images behave differently:
    // AddImageUnderATakenNameDeletesTheImage finds one through a group it was not recorded for.
    EXPECT_EQ(data->getFont("title", "A"), nullptr);
    EXPECT_EQ(data->getFont("title", "B"), font);

    mivom::Animation* animation = new mivom::Animation();
    ASSERT_TRUE(data->addAnimation("walk", animation));
    EXPECT_EQ(data->getAnimation("walk", ""), animation);
    EXPECT_EQ(data->getAnimation("walk", "General"), nullptr);
    data->addGroupMapping("Any", "walk", false);
    // The same lookup gave null before the mapping was added: a name recorded under "Any" is found
    // when another group is asked for.
    EXPECT_EQ(data->getAnimation("walk", "General"), animation);

    EXPECT_EQ(data->getSound("missing"), nullptr);
    EXPECT_EQ(data->getMusic("missing"), nullptr);
    EXPECT_EQ(data->getAnimationModel("missing"), nullptr);
    EXPECT_EQ(data->getImage("missing").get(), nullptr);
}

TEST_F(DataManagerTest, RemoveGroupMappingForgetsThePairOfTheRecordedGroup)
{
    // Three pairs are made here, A with x, B with x and B with y, while the inverse mapping has
    // room for one group per name.
    data->addGroupMapping("A", "x", false);
    data->addGroupMapping("B", "x", false);
    data->addGroupMapping("B", "y", false);
    // The name keeps its first group; that group's pair goes.
    data->removeGroupMapping("x");
    EXPECT_EQ(pairsOf("A", "x"), 0);
    EXPECT_EQ(pairsOf("B", "x"), 1);
    // The inverse entry goes although the pair of "B" and "x" stays, so "x" no longer has a
    // recorded group.
    EXPECT_EQ(data->getInvGroupMapping().count("x"), 0u);
    data->removeGroupMapping("never");
    // Two of the three pairs are left, B with x and B with y; removing a name that was never
    // recorded takes nothing away.
    EXPECT_EQ(data->getGroupMapping().size(), 2u);
}

TEST_F(DataManagerTest, GridCellCountDividesTheWindowSize)
{
    data->setGridCellCount(10, 10);
    EXPECT_EQ(data->getGridCellSize().getX(), 192.f);
    EXPECT_EQ(data->getGridCellSize().getY(), 108.f);
    // 1920 / 7 is about 274.29 and 1080 / 7 about 154.29, and the expected cell is the whole part
    // of each. Seven cells therefore cover 1918 x 1078 and leave a strip of two pixels on each
    // axis.
    data->setGridCellCount(7, 7);
    EXPECT_EQ(data->getGridCellSize().getX(), 274.f);
    EXPECT_EQ(data->getGridCellSize().getY(), 154.f);
}

TEST_F(DataManagerTest, DefinitionSuffixPicksTheVariantThatExists)
{
    // The path ends with a separator, so file names are appended to it directly.
    const std::string d = dir.path();
    // The ship exists in both variants, the boat only without the suffix and the third file only
    // with it, so each direction has a file to switch to and one to miss. The contents are no
    // pictures: only the existence of a file can decide. No suffix is set, so "-hd" is the one a
    // new manager starts with.
    dir.write("img/ship.png", "x");
    dir.write("img/ship-hd.png", "x");
    dir.write("img/boat.png", "x");
    dir.write("img/only-hd.png", "x");
    const struct
    {
        // Mode 0 puts the suffix in front of the extension, ship.png to ship-hd.png; modes 2 and 3
        // take it out again.
        int mode;
        std::string path;
        bool result;
        // The path is switched only when the other variant exists. For only-hd.png in mode 3 there
        // is no only.png, so the result is false and the path stays as it was.
        std::string after;
    } cases[] = {
        {0, d + "img/ship.png", true, d + "img/ship-hd.png"},
        {0, d + "img/boat.png", false, d + "img/boat.png"},
        {0, d + "img/gone-hd.png", true, d + "img/gone-hd.png"}, // holds the suffix: not tested
        {0, "ship.png", false, "ship.png"},                      // no directory part
        {0, d + "img/noextension", false, d + "img/noextension"},
        {2, d + "img/ship-hd.png", true, d + "img/ship.png"},
        {3, d + "img/only-hd.png", false, d + "img/only-hd.png"},
        {2, d + "img/boat.png", false, d + "img/boat.png"},
    };
    for (const auto& c : cases)
    {
        data->setDefinitionMode(c.mode);
        // The call rewrites its argument in place, so it works on a copy and the table entry stays
        // intact for the failure message.
        std::string path = c.path;
        EXPECT_EQ(data->applyDefinitionSuffix(path), c.result) << c.mode << " " << c.path;
        EXPECT_EQ(path, c.after) << c.mode << " " << c.path;
    }
}

TEST_F(DataManagerTest, EmptyDefinitionSuffixIsFoundInEveryPath)
{
    const std::string d = dir.path();
    dir.write("img/boat.png", "x");
    data->setDefinitionSuffix("");
    const struct
    {
        int mode;
        std::string path;
        bool result;
    } cases[] = {
        {0, d + "img/boat.png", true}, // holds the (empty) suffix: existence not tested
        {0, d + "img/gone.png", true},
        {0, "bare.png", true},
        {2, d + "img/boat.png", true}, // nothing removed, and the file exists
        {2, d + "img/gone.png", false},
        {3, d + "img/boat.png", true},
    };
    // Mode 2 gives true for boat.png here but false in the table of the test above: there the name
    // lacks the suffix, here the suffix counts as found and the existence of the file decides.
    for (const auto& c : cases)
    {
        data->setDefinitionMode(c.mode);
        std::string path = c.path;
        EXPECT_EQ(data->applyDefinitionSuffix(path), c.result) << c.mode << " " << c.path;
        // Inserting or removing nothing leaves the path as it was, so the table needs no column
        // for the expected path.
        EXPECT_EQ(path, c.path) << c.mode << " " << c.path;
    }
}

TEST_F(DataManagerTest, AddImageUnderATakenNameDeletesTheImage)
{
    REQUIRE_GL(gl);
    bool firstDeleted = false, secondDeleted = false;
    ASSERT_TRUE(data->addImage("a", new WatchedImage(firstDeleted)));
    // The manager takes over the image even when it refuses it, so a caller must not use or delete
    // the pointer after a false result.
    EXPECT_FALSE(data->addImage("a", new WatchedImage(secondDeleted)));
    EXPECT_TRUE(secondDeleted);
    EXPECT_FALSE(firstDeleted);
    // Found only once its name is recorded for a group, whatever group is asked for.
    EXPECT_EQ(data->getImage("a", "General").get(), nullptr);
    data->addGroupMapping("Level", "a", true);
    EXPECT_NE(data->getImage("a", "Other").get(), nullptr);
    // The handles above were temporaries, so the manager is the last holder and letting go deletes
    // the image at once.
    data->unloadAll();
    EXPECT_TRUE(firstDeleted);
}

TEST_F(DataManagerTest, ForegroundImageLoadReadsTheFileAsGivenAndRecordsItOnce)
{
    REQUIRE_GL(gl);
    const std::string d = dir.path();
    // The sizes tell which file was read: 4 x 3 for the plain one, 8 x 6 for the variant.
    testing_support::writeImage(d + "img/ship.png", 4, 3);
    testing_support::writeImage(d + "img/ship-hd.png", 8, 6);
    // A directory with a picture's name passes a plain existence test but cannot be read as an
    // image.
    std::filesystem::create_directories(d + "img/folder.png");

    // The path carries a backslash and a trailing carriage return, as a line of a Windows text
    // file would; the load has to turn it into img/ship.png to find the file.
    EXPECT_EQ(data->loadImage("ship", d + "img\\ship.png\r", nullptr, false, "Level"), mivom::LoadRequest::completed);
    // The foreground never reads the definition variant.
    EXPECT_EQ(sizeOf("ship"), sf::Vector2u(4, 3));
    EXPECT_EQ(pairsOf("Level", "ship"), 1);
    // Loading a name that is already there counts as success, so the result is not 0, yet no
    // second pair is recorded.
    EXPECT_NE(data->loadImage("ship", d + "img/ship.png", nullptr, false, "Level"), 0);
    EXPECT_EQ(pairsOf("Level", "ship"), 1);

    EXPECT_EQ(data->loadImage("gone", d + "img/gone.png"), 0);
    EXPECT_EQ(data->loadImage("folder", d + "img/folder.png"), 0);
    // The failed loads of "gone" and "folder" left neither an image nor a group entry behind; the
    // one of each belongs to "ship".
    EXPECT_EQ(data->getImages().size(), 1u);
    EXPECT_EQ(data->getInvGroupMapping().size(), 1u);
}

TEST_F(DataManagerTest, UnloadedImageLivesOnWhileAHandleHoldsIt)
{
    REQUIRE_GL(gl);
    testing_support::writeImage(dir.path() + "sheet.png", 6, 2);
    ASSERT_NE(data->loadImage("sheet.png", dir.path() + "sheet.png"), 0);
    // The handle shares the image with the manager and is what keeps it alive past the unload
    // below.
    const DataManager::ImageHandle held = data->getImage("sheet.png");

    // "sheet.txt" stands for the atlas page "sheet.png".
    EXPECT_NE(data->unloadImage("sheet.txt"), 0);
    EXPECT_EQ(data->getImage("sheet.png").get(), nullptr);
    EXPECT_EQ(data->getInvGroupMapping().count("sheet.png"), 0u);
    ASSERT_NE(held.getImage(), nullptr);
    // Reading a pixel back shows that the texture still has its contents, not merely that the
    // object exists.
    EXPECT_EQ(held.getImage()->copyToImage().getPixel(0, 0), sf::Color::White);
    // The manager has already let go of the name, so a second unload finds nothing and gives 0,
    // even though the handle still holds the image.
    EXPECT_EQ(data->unloadImage("sheet.png"), 0);
}

TEST_F(DataManagerTest, GroupsLoadAndUnloadTheirEntries)
{
    REQUIRE_GL(gl);
    testing_support::useSilentAudio();
    const std::string d = dir.path();
    testing_support::writeSound(d + "boom.wav");
    testing_support::writeImage(d + "bg.png", 2, 2);
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ASSERT_TRUE(std::filesystem::exists(font)) << "needs fonts-dejavu-core";

    // Registering only notes the entry under its group; nothing is read from disk until loadGroup.
    // That is why the font below is still null after the images of "Menu" were loaded.
    data->registerResource("sound", "boom", d + "boom.wav", "Sfx");
    data->registerResource("music", "theme", d + "boom.wav", "Sfx");
    data->registerResource("font", "title", font, "Menu");
    data->registerResource("image", "bg", d + "bg.png", "Menu");
    data->registerResource("image", "bg", d + "bg.png", "Menu");
    // A file that does not exist and, below it, a kind the test expects no resource from: loading
    // "Menu" must get past both and still deliver its font and image.
    data->registerResource("sound", "absent", d + "absent.wav", "Menu");
    data->registerResource("shader", "glow", d + "glow.frag", "Menu");

    // A kind the group does not hold means every entry of the group.
    data->loadGroup("Sfx", "image");
    EXPECT_NE(data->getSound("boom", "Sfx"), nullptr);
    EXPECT_NE(data->getMusic("theme", "Sfx"), nullptr);

    // This group does hold an image entry, so here the kind works as a filter and the font is left
    // out.
    data->loadGroup("Menu", "image");
    EXPECT_NE(data->getImage("bg", "Menu").get(), nullptr);
    EXPECT_EQ(data->getFont("title", "Menu"), nullptr);
    EXPECT_EQ(pairsOf("Menu", "bg"), 1); // the second equal entry finds the image loaded
    data->loadGroup("Menu");
    EXPECT_NE(data->getFont("title", "Menu"), nullptr);
    EXPECT_EQ(data->getSound("absent", "Menu"), nullptr);
    // An unknown group has no entries, so the call only has to return.
    data->loadGroup("Unknown");

    // A second music under a taken name is deleted but leaves its group pair.
    EXPECT_FALSE(data->loadMusic("theme", d + "boom.wav", "Sfx"));
    // One pair comes from loading the group and the other from the refused load just above.
    EXPECT_EQ(pairsOf("Sfx", "theme"), 2);

    // The kind filters an unload in the same way: the image goes and the font of the same group
    // stays.
    data->unloadGroup("Menu", "image");
    EXPECT_EQ(data->getImage("bg", "Menu").get(), nullptr);
    EXPECT_NE(data->getFont("title", "Menu"), nullptr);
    data->unloadGroup("Sfx");
    EXPECT_EQ(data->getSound("boom", "Sfx"), nullptr);
    EXPECT_TRUE(data->getMusics().empty());

    // The counts are taken just before unloadAll, which empties the resource maps but must leave
    // the registered groups and the recorded pairs alone.
    const std::size_t groups = data->getResourceGroups().size();
    const std::size_t pairs = data->getGroupMapping().size();
    data->unloadAll();
    EXPECT_TRUE(data->getFonts().empty());
    EXPECT_TRUE(data->getImages().empty());
    EXPECT_EQ(data->getResourceGroups().size(), groups);
    EXPECT_EQ(data->getGroupMapping().size(), pairs);
}

TEST_F(DataManagerTest, AnimationModelIsKeptUnderItsOwnNameOnce)
{
    // The model takes its name from the header line inside the file, and "walk" lists two
    // animation names, which is the count checked below.
    const std::string model = dir.write("models/hero.model", "AnimationModel hero\n{\nwalk hero_walk1 hero_walk2\n}\n");
    std::filesystem::create_directories(dir.path() + "models/folder");
    EXPECT_FALSE(data->loadAnimationModel(dir.path() + "models/folder", 0, "Level"));
    EXPECT_FALSE(data->loadAnimationModel(dir.path() + "models/missing", 0, "Level"));

    EXPECT_TRUE(data->loadAnimationModel(dir.path() + "models\\hero.model\r", 0, "Level"));
    // The model was loaded for "Level" and is found through "Other", so models share the loose
    // group rule of images.
    mivom::AnimationModel* found = data->getAnimationModel("hero", "Other");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getAnimationNames("walk").size(), 2u);
    EXPECT_FALSE(data->loadAnimationModel(model, 0, "Level"));
    // The refused second load leaves the first model in place, so pointers handed out earlier stay
    // valid.
    EXPECT_EQ(data->getAnimationModel("hero"), found);

    data->unloadAnimationModel("hero");
    EXPECT_EQ(data->getAnimationModel("hero"), nullptr);
    EXPECT_TRUE(data->getAnimationModels().empty());
}
