// Sprite-sheet atlases: lines told apart by their layout, image atlases cut into region
// images, animation atlases read as animations, and unloading them again.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Resources/Animation.h"
#include "Resources/AnimationFixture.h"
#include "Resources/AnimationFrame.h"
#include "Resources/DataManager.h"
#include "Resources/Image.h"
#include "Resources/SpriteSheetAnimationFrame.h"
#include "Resources/SpriteSheetAtlas.h"
#include "Resources/SpriteSheetFrame.h"
#include "support/CaptureReports.h"

#include <limits>

using mivom::AtlasRegion;
using mivom::SpriteSheetAtlas;

namespace
{
    /// The kinds of every line of an atlas text.
    std::vector<SpriteSheetAtlas::LineKind> kindsOf(const std::string& text, std::vector<std::string>* texts = nullptr)
    {
        std::istringstream input(text);
        SpriteSheetAtlas atlas(input);
        SpriteSheetAtlas::Line line;
        std::vector<SpriteSheetAtlas::LineKind> kinds;
        while (atlas.readLine(line))
        {
            kinds.push_back(line.kind);
            // Page and name lines give their whole text, setting lines their key; a blank line
            // adds an empty string, so both lists stay the same length.
            if (texts)
                texts->push_back(line.kind == SpriteSheetAtlas::PageLine || line.kind == SpriteSheetAtlas::NameLine
                                     ? line.text
                                     : line.key);
        }
        return kinds;
    }

    /// Applies one region line to a region.
    AtlasRegion applied(const std::string& text, AtlasRegion region = AtlasRegion())
    {
        // The page line comes first so that the text under test stands where a region line can
        // stand. The first readLine reads that page line away, the second leaves the tested line
        // in `line`.
        std::istringstream input("page.png\n" + text + "\n");
        SpriteSheetAtlas atlas(input);
        SpriteSheetAtlas::Line line;
        atlas.readLine(line);
        atlas.readLine(line);
        // A known key counts as applied even when its value cannot be read: "size: wide, tall"
        // still has to return true here.
        EXPECT_TRUE(SpriteSheetAtlas::applyRegionSetting(line, region)) << text;
        return region;
    }

    /// An image atlas on a 64 x 32 page: two regions "walk" (indexes 0 and 1), a region
    /// whose name holds "png" and one whose name holds "size", both with index -1.
    const char* const imageAtlas =
        "\n"
        "sheet.png\r\n"
        "size: 64, 32\n"
        "format: RGBA8888\n"
        "filter: Linear,Linear\n"
        "repeat: none\n"
        "walk\n"
        "  rotate: false\n"
        "  xy: 0, 0\n"
        "  size: 16, 16\n"
        "  orig: 16, 16\n"
        "  offset: 0, 0\n"
        "  index: 0\n"
        "walk   \n"
        "  xy: 16, 0\n"
        "  index: 1\n"
        "shopping\n"
        "  rotate: true\n"
        "  xy: 32, 0\n"
        "  size: 32, 16\n"
        "  index: -1\n"
        "sizeable\n"
        "  xy: 0, 16\n"
        "  index: -1\n";

    // Adds nothing of its own to AnimationFixture; it gives the TEST_F cases below their suite
    // name.
    class SpriteSheets : public testing_support::AnimationFixture
    {
    };
}

TEST(SpriteSheetAtlasLines, AreToldApartByLayoutNotByTheWordsInNames)
{
    std::vector<std::string> texts;
    // "pause" is also a setting key, but with neither indent nor colon it is read as a region
    // name, and so is the indented "repeat.png", which has no colon. "second.jpg" follows a blank
    // line and is a page, while the very first line is a page with no blank line before it.
    const std::vector<SpriteSheetAtlas::LineKind> kinds = kindsOf(
        "sheet.png\nsize: 64,32\nshopping\n  xy: 1, 2\n\tindex: 0\n  repeat.png  \npause\n\nsecond.jpg\nhero:walk\n", &texts);
    const std::vector<SpriteSheetAtlas::LineKind> expected = {
        SpriteSheetAtlas::PageLine,      SpriteSheetAtlas::PageSetting,  SpriteSheetAtlas::NameLine,
        SpriteSheetAtlas::RegionSetting, SpriteSheetAtlas::RegionSetting, SpriteSheetAtlas::NameLine,
        SpriteSheetAtlas::NameLine,      SpriteSheetAtlas::BlankLine,    SpriteSheetAtlas::PageLine,
        SpriteSheetAtlas::NameLine};
    EXPECT_EQ(expected, kinds);
    const std::vector<std::string> expectedTexts = {"sheet.png", "size",  "shopping", "xy",         "index",
                                                    "repeat.png", "pause", "",         "second.jpg", "hero:walk"};
    EXPECT_EQ(expectedTexts, texts);
}

TEST(SpriteSheetAtlasLines, RegionSettingsReadTheirValues)
{
    // The comparison minds upper and lower case: "true" gives -90, while "True" leaves the
    // rotation at 0.
    EXPECT_EQ(-90.f, applied("  rotate: true").rotation);
    EXPECT_EQ(0.f, applied("  rotate: True").rotation);
    EXPECT_EQ(mivop::Vector2<int>(12, 34), applied("  xy: 12, 34").xy);
    // Two characters stand between the numbers in the usual layout, a comma and a space. Without
    // the space the first digit takes its place, so "12,34" reads as 12 and 4.
    EXPECT_EQ(mivop::Vector2<int>(12, 4), applied("  xy: 12,34").xy);
    EXPECT_EQ(mivop::Vector2<int>(7, 9), applied("  orig: 7, 9  ").orig);

    AtlasRegion before;
    // A value that holds no numbers leaves the region as it was, so the 5 and 6 set here must come
    // back.
    before.size = mivop::Vector2<int>(5, 6);
    EXPECT_EQ(mivop::Vector2<int>(5, 6), applied("  size: wide, tall", before).size);
}

TEST_F(SpriteSheets, ImageAtlasRegionsBecomeImagesOfTheirPage)
{
    REQUIRE_DISPLAY();
    writePng("ui/sheet.png", 64, 32);
    const std::string atlas = write("ui/sheet.txt", imageAtlas);

    // The name passed in is given to no image: the page is filed under its file name and the
    // regions under the names in the atlas.
    EXPECT_NE(0, data().loadImage("unused", atlas, nullptr, false, "Ui"));

    mivom::Image* page = data().getImage("sheet.png").getImage();
    ASSERT_NE(nullptr, page);
    // Two walk regions, shopping and sizeable make four. The indexes 0 and 1 are appended to the
    // name, giving walk0 and walk1, while -1 leaves the name as it is.
    EXPECT_EQ(4u, page->getRegionImages().size());
    for (const char* name : {"walk0", "walk1", "shopping", "sizeable"})
    {
        mivom::Image* region = data().getImage(name).getImage();
        ASSERT_NE(nullptr, region) << name;
        EXPECT_EQ(page, region->getPage());
        EXPECT_EQ("Ui", data().getInvGroupMapping().at(name));
    }
    const mivom::SpriteSheetFrame* walk1 = data().getImage("walk1").getImage()->getRegion();
    // The second region takes the keys it lacks from the first.
    EXPECT_EQ(sf::IntRect(16, 0, 16, 16), walk1->getTextureRect());
    const mivom::SpriteSheetFrame* shopping = data().getImage("shopping").getImage()->getRegion();
    // The rectangle keeps the width and height written in the atlas, 32 by 16; the rotation is
    // held beside it and does not swap them.
    EXPECT_EQ(sf::IntRect(32, 0, 32, 16), shopping->getTextureRect());
    EXPECT_EQ(-90.f, shopping->getRotation());
    // A page setting must not be taken for a region name, or an image would be filed under the
    // whole line.
    EXPECT_EQ(nullptr, data().getImage("repeat: none").get());
}

TEST_F(SpriteSheets, ImageAtlasLoadedTwiceKeepsOneImagePerRegion)
{
    REQUIRE_DISPLAY();
    writePng("ui/sheet.png", 64, 32);
    const std::string atlas = write("ui/sheet.txt", imageAtlas);
    ASSERT_NE(0, data().loadImage("unused", atlas, nullptr, false, "Ui"));
    // The pointer is kept across the second load to show that the existing region image is used
    // again, not replaced by another under the same name.
    mivom::Image* walk0 = data().getImage("walk0").getImage();
    ASSERT_NE(0, data().loadImage("unused", atlas, nullptr, false, "Ui"));

    mivom::Image* page = data().getImage("sheet.png").getImage();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(4u, page->getRegionImages().size());
    EXPECT_EQ(walk0, data().getImage("walk0").getImage());
    // One page plus four regions; the atlas and the name "unused" add no image.
    EXPECT_EQ(5u, data().getImages().size());

    // Unloading the page walks its region list: every entry must still be alive.
    data().unloadImage("sheet.txt");
    EXPECT_TRUE(data().getImages().empty());
}

TEST_F(SpriteSheets, AnimationAtlasBuildsAnAnimationPerRegionName)
{
    REQUIRE_DISPLAY();
    writePng("anims/hero.png", 64, 64);
    const std::string atlas = write("anims/hero.txt",
                                    "\nhero.png\nsize: 64, 64\nrepeat: none\n"
                                    "walk\n  repeat: 2\n  pause: 50\n  xy: 0, 0\n  size: 16, 32\n  index: 0\n"
                                    "walk\n  xy: 16, 0\n  index: 1\n"
                                    "shopping\n  pause: 40 fixed\n  xy: 0, 32\n  index: 0\n"
                                    "shopping\n  pause: 70\n  xy: 16, 32\n  index: 1\n");

    ASSERT_TRUE(data().loadAnimation(atlas, 0, "Hero"));

    mivom::Animation* walk = data().getAnimation("walk", "Hero");
    ASSERT_NE(nullptr, walk);
    EXPECT_EQ(2, walk->getLoops());
    ASSERT_EQ(2, walk->getFrameCount());
    // A plain pause holds for its own frame: the second frame names none and gets 33, not 50,
    // whereas its size of 16 by 32 is carried over from the first.
    EXPECT_EQ(50, walk->getFrameDuration(0));
    EXPECT_EQ(33, walk->getFrameDuration(1));
    EXPECT_EQ(sf::IntRect(16, 0, 16, 32), walk->getFrame(1)->getTextureRect());
    EXPECT_NE(nullptr, dynamic_cast<mivom::SpriteSheetAnimationFrame*>(walk->getFrame(0)));
    EXPECT_EQ(data().getImage("hero.png").get(), walk->getFrameImage(0).get());

    mivom::Animation* shopping = data().getAnimation("shopping", "Hero");
    ASSERT_NE(nullptr, shopping);
    // walk's count of 2 does not pass to the next animation; with no repeat of its own and "none"
    // on the page, shopping gets -1.
    EXPECT_EQ(-1, shopping->getLoops());
    EXPECT_EQ(40, shopping->getFrameDuration(0));
    // The word "fixed" makes 40 hold for the later frame too, so that frame's own "pause: 70" is
    // passed over.
    EXPECT_EQ(40, shopping->getFrameDuration(1));

    const std::list<std::string> built = {"walk", "shopping"};
    EXPECT_EQ(built, data().getFileGroupedAnimations().at(atlas));
    EXPECT_EQ("hero.png", data().getSpriteSheetAnimations().at(atlas));
}

TEST_F(SpriteSheets, PageRepeatCountsForEveryLaterAnimation)
{
    REQUIRE_DISPLAY();
    writePng("anims/hero.png", 32, 32);
    const std::string atlas = write("anims/hero.txt",
                                    "hero.png\nrepeat: 3\nidle\n  xy: 0, 0\n  size: 8, 8\n  index: 0\n"
                                    "jump\n  repeat: 1\n  index: 0\nfall\n  index: 0\n");
    ASSERT_TRUE(data().loadAnimation(atlas, 0, "Hero"));
    EXPECT_EQ(3, data().getAnimation("idle")->getLoops());
    EXPECT_EQ(1, data().getAnimation("jump")->getLoops());
    // jump's own repeat counts for jump alone: fall, which comes after it, goes back to the page's
    // 3.
    EXPECT_EQ(3, data().getAnimation("fall")->getLoops());
}

TEST_F(SpriteSheets, UnloadingAnAnimationAtlasByPathUnloadsItsAnimationsAndPage)
{
    REQUIRE_DISPLAY();
    writePng("anims/hero.png", 32, 32);
    const std::string atlas = write("anims/hero.txt",
                                    "hero.png\nwalk\n  xy: 0, 0\n  size: 8, 8\n  index: 0\n"
                                    "walk\n  index: 1\nidle\n  index: 0\n");
    ASSERT_TRUE(data().loadAnimation(atlas, 0, "Hero"));
    // A second atlas on the same page finds it loaded and does not claim it.
    const std::string second = write("anims/more.txt", "hero.png\nrun\n  index: 0\n");
    ASSERT_TRUE(data().loadAnimation(second, 0, "Hero"));
    EXPECT_EQ(0u, data().getSpriteSheetAnimations().count(second));

    data().unloadAnimation(atlas);
    EXPECT_EQ(nullptr, data().getAnimation("walk"));
    EXPECT_EQ(nullptr, data().getAnimation("idle"));
    // The first atlas loaded the page and so claims it; unloading that atlas takes the page out of
    // the data manager even though run still uses it.
    EXPECT_EQ(nullptr, data().getImage("hero.png").get());
    EXPECT_TRUE(data().getFileGroupedAnimations().count(atlas) == 0);
    // The other atlas's animation still shows its page through its own handle.
    ASSERT_NE(nullptr, data().getAnimation("run"));
    // run gives no size, so its frame spans the whole page, 32 pixels wide.
    EXPECT_EQ(32, data().getAnimation("run")->getFrameWidth(0));
}

TEST_F(SpriteSheets, AtlasWhosePageLineLeadsBackToItselfIsReadOnce)
{
    // A page line holds "png" and names the atlas itself, or a second atlas that names it back.
    const std::string region = "walk\n  xy: 0, 0\n  size: 2, 2\n  orig: 2, 2\n  offset: 0, 0\n  index: 0\n";
    write("self.png.txt", "\nself.png.txt\n" + region);
    write("one.png.txt", "\ntwo.png.txt\n" + region);
    write("two.png.txt", "\none.png.txt\n" + region);
    for (const char* atlas : {"self.png.txt", "one.png.txt"})
    {
        SCOPED_TRACE(atlas);
        // Made anew for each atlas so that the report of the first cannot satisfy the check of the
        // second.
        testing_support::CaptureReports reports;
        EXPECT_TRUE(data().loadSpriteSheet(at(atlas), "General"));
        EXPECT_NE(reports.str().find("names itself as its page"), std::string::npos) << reports.str();
        EXPECT_FALSE(data().getImage("walk0").get()) << "a region needs a page image";
    }
    // Read as an animation atlas, the same file ends too.
    EXPECT_TRUE(data().loadAnimation(at("self.png.txt"), 0, "General"));
}

TEST_F(SpriteSheets, FrameDurationBeyondAnIntReadsAsTheLargestInt)
{
    REQUIRE_DISPLAY();
    writePng("pic.png", 2, 2);
    write("long.anim", "Animation long\n{\nloops 1\nFrame 2\n{\npic.png -1 -1 -1 1e10\npic.png -1 -1 -1 -1e10\n}\n}\n");
    ASSERT_TRUE(data().loadAnimation(at("long.anim"), 0, "General"));
    const mivom::Animation* animation = data().getAnimation("long");
    ASSERT_NE(animation, nullptr);
    // 1e10 lies past 2147483647, and converting such a float straight to int is undefined in C++,
    // so the duration has to be held to the int range first.
    EXPECT_EQ(animation->getFrameDuration(0), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negative has no int
    // literal.
    EXPECT_EQ(animation->getFrameDuration(1), -2147483647 - 1);
    mivom::Animation direct;
    mivom::AnimationFrame* frame = new mivom::AnimationFrame();
    frame->setDuration(std::numeric_limits<float>::infinity());
    ASSERT_TRUE(direct.addFrame(0, frame));
    EXPECT_EQ(direct.getFrameDuration(0), 2147483647);
}
