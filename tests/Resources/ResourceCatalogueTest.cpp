/*
 * Writes small XML catalogues into a temporary folder, has the manager read them, and compares the
 * entries recorded for each group. Reading a catalogue records kind, name and path without loading
 * the files, apart from animation folders that hold an infoAnim file. The cases cover group and
 * path inheritance, naming, folder scans, includes and unreadable input. Entries of one group come
 * back sorted by kind and, within a kind, in the order they were recorded, and the expected lists
 * depend on that.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "Resources/Animation.h"
#include "Resources/DataManager.h"
#include "support/Display.h"
#include "support/TempDir.h"
#include "Resources/ResourceTestSupport.h"

using mivom::DataManager;

namespace
{
    typedef std::tuple<std::string, std::string, std::string> Entry; // kind, name, path

    class ResourceCatalogueTest : public ::testing::Test
    {
    protected:
        void TearDown() override
        {
            // Destroys the manager, so that entries recorded by one test cannot show up in the
            // next. The context goes last, after everything that may hold graphics objects.
            testing_support::killResourceSingletons();
            gl.reset();
        }

        /// Writes a catalogue whose root base path is the fixture folder.
        std::string writeCatalogue(const std::string& name, const std::string& body, const std::string& rootAttributes = "")
        {
            // The base path ends up in front of every relative path in the body, so entries are
            // expected with the folder's full path. The returned path of the written file can go
            // straight to loadResourceFile.
            return dir.write(name, "<resources basePath=\"" + dir.path() + "\" " + rootAttributes + ">\n" + body +
                                       "</resources>\n");
        }

        /// The entries of a group, in the order loadGroup would meet them.
        std::vector<Entry> entriesOf(const std::string& group) const
        {
            std::vector<Entry> entries;
            const auto& groups = data->getResourceGroups();
            const auto found = groups.find(group);
            // An unknown group gives an empty list, so a case can check that a group was never
            // created in the same way as it checks contents.
            if (found == groups.end())
                return entries;
            for (const auto& entry : found->second)
                entries.emplace_back(entry.first, entry.second.first, entry.second.second);
            return entries;
        }

        std::unique_ptr<sf::Context> gl;
        testing_support::TempDir dir;
        // Fetched anew for each test, because TearDown destroys the instance and a pointer kept
        // from an earlier test would dangle.
        DataManager* data = DataManager::getInstance();
    };
}

TEST_F(ResourceCatalogueTest, FileThatCannotBeReadFailsAndOneWithoutResourcesRecordsNothing)
{
    // Writing a file below folder.cfg makes that path a folder, which is then offered as a
    // catalogue.
    dir.write("folder.cfg/inside.txt", "a folder named like a catalogue");
    // Failure means that the file could not be read as XML: mismatched tags, no file, or a folder.
    // Well-formed XML with another root is a success that records nothing, so true does not
    // promise any entries.
    const struct
    {
        std::string path;
        bool result;
    } cases[] = {
        {dir.write("broken.cfg", "<resources><graphic></resources>"), false},
        {dir.path() + "missing.cfg", false},
        {dir.path() + "folder.cfg", false},
        {dir.write("other.cfg", "<settings><graphic/></settings>"), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data->loadResourceFile(c.path), c.result) << c.path;
    EXPECT_TRUE(data->getResourceGroups().empty());
}

TEST_F(ResourceCatalogueTest, EntryGoesToTheNearestGroupNameAndAudioGroupIsNotRead)
{
    // The path element scans the disk, so this file has to exist. The pictures and sounds named
    // one by one are never written, as recording them does not open them.
    testing_support::writeImage(dir.path() + "icons/a.png", 2, 2);
    // The nearest groupName wins, going outwards: two.png has its own "Boss", one.png takes
    // "Icons" from images, and the font finds none on fonts or graphic and takes the root's
    // "Menu". The sound passes over the name on audio and lands in "Menu" too.
    const std::string catalogue = writeCatalogue("resources.cfg",
                                                 "<graphic>\n"
                                                 "  <images groupName=\"Icons\">\n"
                                                 "    <image dir=\"ui/one.png\"/>\n"
                                                 "    <image dir=\"ui/two.png\" groupName=\"Boss\"/>\n"
                                                 "    <path dir=\"icons/\" ext=\"png\"/>\n"
                                                 "  </images>\n"
                                                 "  <fonts><font dir=\"f.ttf\" name=\"title\"/></fonts>\n"
                                                 "</graphic>\n"
                                                 "<audio groupName=\"Ignored\">\n"
                                                 "  <sounds><sound dir=\"boom.wav\" name=\"boom\"/></sounds>\n"
                                                 "  <musics groupName=\"\"><music dir=\"m.ogg\" name=\"theme\"/></musics>\n"
                                                 "</audio>\n",
                                                 "groupName=\"Menu\"");
    ASSERT_TRUE(data->loadResourceFile(catalogue));

    const std::string d = dir.path();
    // Both are images, so they stand in document order: the single image comes before the one
    // found by the scan.
    EXPECT_EQ(entriesOf("Icons"), (std::vector<Entry>{{"image", "one.png", d + "ui/one.png"},
                                                       {"image", "a.png", d + "icons/a.png"}}));
    EXPECT_EQ(entriesOf("Boss"), (std::vector<Entry>{{"image", "two.png", d + "ui/two.png"}}));
    EXPECT_EQ(entriesOf("Menu"), (std::vector<Entry>{{"font", "title", d + "f.ttf"}, {"sound", "boom", d + "boom.wav"}}));
    // A present but empty group name files its entries under the empty name.
    EXPECT_EQ(entriesOf(""), (std::vector<Entry>{{"music", "theme", d + "m.ogg"}}));
    EXPECT_TRUE(entriesOf("Ignored").empty());
}

TEST_F(ResourceCatalogueTest, ComposesPathsFromEveryBasePathAndNamesEntriesByTheirRules)
{
    // Base paths are joined from the root inwards, so menu/bg.png becomes the folder, then gfx/,
    // ui/ and menu/bg.png, and the part after the last slash is its name. Backslashes turn into
    // slashes and the trailing carriage return is dropped. No entry comes from bare.png, which has
    // neither a slash nor a name, from fonts and sounds without a name, or from an anim that has
    // no dir or sits among the images.
    const std::string catalogue = writeCatalogue("resources.cfg",
                                                 "<graphic basePath=\"gfx/\">\n"
                                                 "  <images basePath=\"ui/\">\n"
                                                 "    <image dir=\"menu/bg.png\"/>\n"
                                                 "    <image dir=\"bare.png\"/>\n"
                                                 "    <image dir=\"menu/x.png\" name=\"named\"/>\n"
                                                 "    <image dir=\"win\\menu\\back.png&#13;\"/>\n"
                                                 "    <anim dir=\"wrong/section/\"/>\n"
                                                 "  </images>\n"
                                                 "  <animations><anim dir=\"anims/boss/\"/><anim/></animations>\n"
                                                 "  <fonts><font dir=\"a.ttf\"/><font dir=\"b.ttf\" name=\"b\"/></fonts>\n"
                                                 "</graphic>\n"
                                                 "<audio basePath=\"sfx/\">\n"
                                                 "  <musics><sound dir=\"hit.wav\" name=\"hit\"/><sound dir=\"x.wav\"/></musics>\n"
                                                 "  <anything><music name=\"quiet\"/></anything>\n"
                                                 "</audio>\n");
    ASSERT_TRUE(data->loadResourceFile(catalogue));

    const std::string gfx = dir.path() + "gfx/";
    const std::string sfx = dir.path() + "sfx/";
    // No groupName appears anywhere, so everything goes to "General". The element decides the kind
    // in the audio part, not its section: a sound inside musics stays a sound. The music without a
    // dir gets the bare base path.
    EXPECT_EQ(entriesOf("General"), (std::vector<Entry>{
                                        {"anim", gfx + "anims/boss/", gfx + "anims/boss/"},
                                        {"font", "b", gfx + "b.ttf"},
                                        {"image", "bg.png", gfx + "ui/menu/bg.png"},
                                        {"image", "named", gfx + "ui/menu/x.png"},
                                        {"image", "back.png", gfx + "ui/win/menu/back.png"},
                                        {"music", "quiet", sfx},
                                        {"sound", "hit", sfx + "hit.wav"},
                                    }));
}

TEST_F(ResourceCatalogueTest, DirectoryScanRecordsFilesByExtensionInListOrder)
{
    for (const char* file : {"pics/b.png", "pics/a.png", "pics/c.gif", "pics/d.jpg", "pics/e.PNG", "pics/f.txt",
                             "fonts/t.ttf", "fonts/u.otf", "sounds/s.ogg", "sounds/r.wav", "music/m.mp3"})
        dir.write(file, "x");
    // Without ext, each section has its own list of extensions: images take png, jpg and gif but
    // not txt, and fonts take ttf but not otf. The match is case-sensitive, so e.PNG is left out.
    // Sections called other or voices have no list and record nothing, and bars around an
    // extension, as in |mp3|, do no harm.
    const std::string catalogue = writeCatalogue("resources.cfg",
                                                 "<graphic>\n"
                                                 "  <images><path dir=\"pics/\"/><path dir=\"pics/\" ext=\"txt\" groupName=\"Atlas\"/></images>\n"
                                                 "  <fonts><path dir=\"fonts/\"/></fonts>\n"
                                                 "  <other><path dir=\"pics/\"/></other>\n"
                                                 "</graphic>\n"
                                                 "<audio>\n"
                                                 "  <sounds groupName=\"Sfx\"><path dir=\"sounds/\"/></sounds>\n"
                                                 "  <musics groupName=\"Sfx\"><path dir=\"music/\" ext=\"|mp3|\"/></musics>\n"
                                                 "  <voices><path dir=\"sounds/\"/></voices>\n"
                                                 "</audio>\n");
    ASSERT_TRUE(data->loadResourceFile(catalogue));

    const std::string d = dir.path();
    // The images are grouped by extension, jpg before png before gif, and sorted by name within
    // one, which puts a.png ahead of b.png although b.png was written first.
    EXPECT_EQ(entriesOf("General"), (std::vector<Entry>{
                                        {"font", "t.ttf", d + "fonts/t.ttf"},
                                        {"image", "d.jpg", d + "pics/d.jpg"},
                                        {"image", "a.png", d + "pics/a.png"},
                                        {"image", "b.png", d + "pics/b.png"},
                                        {"image", "c.gif", d + "pics/c.gif"},
                                    }));
    EXPECT_EQ(entriesOf("Atlas"), (std::vector<Entry>{{"image", "f.txt", d + "pics/f.txt"}}));
    EXPECT_EQ(entriesOf("Sfx"), (std::vector<Entry>{{"music", "m.mp3", d + "music/m.mp3"},
                                                     {"sound", "r.wav", d + "sounds/r.wav"},
                                                     {"sound", "s.ogg", d + "sounds/s.ogg"}}));
}

TEST_F(ResourceCatalogueTest, IncludedCatalogueStartsAfreshAndAMissingOneIsPassedOver)
{
    dir.write("more.cfg", "<resources groupName=\"Extra\">\n"
                          "  <graphic><images><image dir=\"more/m.png\"/></images></graphic>\n"
                          "</resources>\n");
    dir.write("plain.cfg", "<resources><audio><sounds><sound dir=\"p.wav\" name=\"p\"/></sounds></audio></resources>\n");
    // Neither the include of a file that is absent nor the one without a path stops the reading:
    // the includes and entries after them are still recorded, and the call returns true.
    const std::string catalogue = writeCatalogue("resources.cfg",
                                                 "<resourceFile path=\"" + dir.path() + "more.cfg\"/>\n"
                                                 "<resourceFile path=\"" + dir.path() + "absent.cfg\"/>\n"
                                                 "<resourceFile/>\n"
                                                 "<resourceFile path=\"" + dir.path() + "plain.cfg\"/>\n"
                                                 "<graphic><images><image dir=\"own/o.png\"/></images></graphic>\n",
                                                 "groupName=\"Root\"");
    EXPECT_TRUE(data->loadResourceFile(catalogue));

    // Neither the root's group nor its base path reach the included files.
    EXPECT_EQ(entriesOf("Extra"), (std::vector<Entry>{{"image", "m.png", "more/m.png"}}));
    // plain.cfg names no group, so its sound goes to the default "General" and not to the "Root"
    // of the file that includes it. Its path stays p.wav, without the outer base path.
    EXPECT_EQ(entriesOf("General"), (std::vector<Entry>{{"sound", "p", "p.wav"}}));
    EXPECT_EQ(entriesOf("Root"), (std::vector<Entry>{{"image", "o.png", dir.path() + "own/o.png"}}));
}

TEST_F(ResourceCatalogueTest, CatalogueThatIncludesItselfIsReadOnce)
{
    // a includes itself and b; b includes a again: every entry is recorded once.
    const std::string a = dir.path() + "a.cfg";
    const std::string b = dir.path() + "b.cfg";
    dir.write("a.cfg", "<resources>\n"
                       "  <resourceFile path=\"" + a + "\"/>\n"
                       "  <resourceFile path=\"" + b + "\"/>\n"
                       "  <audio><sounds><sound dir=\"a.wav\" name=\"a\"/></sounds></audio>\n"
                       "</resources>\n");
    // The path to a.cfg is spelled with ./ here, so telling that it is the same file takes more
    // than comparing the two strings.
    dir.write("b.cfg", "<resources>\n"
                       "  <resourceFile path=\"" + dir.path() + "./a.cfg\"/>\n"
                       "  <audio><sounds><sound dir=\"b.wav\" name=\"b\"/></sounds></audio>\n"
                       "</resources>\n");
    EXPECT_TRUE(data->loadResourceFile(a));
    // b stands first because a includes it ahead of its own audio section, and an include is read
    // completely at the place where it stands.
    EXPECT_EQ(entriesOf("General"), (std::vector<Entry>{{"sound", "b", "b.wav"}, {"sound", "a", "a.wav"}}));

    // A later read of the same catalogue is a read of its own.
    EXPECT_TRUE(data->loadResourceFile(b));
    // Files already read are remembered only within one call. Starting from b reads both files
    // again and appends, so the 2 entries from before become 4.
    EXPECT_EQ(entriesOf("General").size(), 4u);
}

TEST_F(ResourceCatalogueTest, AnimationFolderWithInfoAnimIsLoadedAtOnceAndItsAnimationFilesBecomeEntries)
{
    // Here reading the catalogue builds an animation with a picture in its frame, so a graphics
    // context is asked for first.
    REQUIRE_GL(gl);
    testing_support::writeImage(dir.path() + "anims/boss/f0.png", 4, 4);
    // The bare name infoAnim marks the file that is loaded during the scan, while run.infoAnim,
    // with a name in front, is merely recorded. The single Frame block is what getFrameCount
    // reports as 1.
    dir.write("anims/boss/infoAnim", "Animation bossIdle\n{\nloops -1\nFrame 1\n{\nf0.png -1 -1 -1 80\n}\n}\n");
    dir.write("anims/boss/run.infoAnim", "Animation bossRun\n{\n}\n");
    const std::string catalogue = writeCatalogue("resources.cfg",
                                                 "<graphic><animations groupName=\"Boss\">\n"
                                                 "  <path dir=\"anims/boss/\"/>\n"
                                                 "</animations></graphic>\n");
    ASSERT_TRUE(data->loadResourceFile(catalogue));

    // No load was asked for between reading the catalogue and this lookup, so the animation must
    // have been made by the scan, in the group named on the animations element.
    ASSERT_NE(data->getAnimation("bossIdle", "Boss"), nullptr);
    EXPECT_EQ(data->getAnimation("bossIdle", "Boss")->getFrameCount(), 1);
    EXPECT_EQ(data->getInvGroupMapping().at("bossIdle"), "Boss");
    // The exact list also shows what is left out: neither the frame picture nor the infoAnim file
    // already loaded becomes an entry. The recorded one is named after its file, not after the
    // bossRun inside it.
    EXPECT_EQ(entriesOf("Boss"), (std::vector<Entry>{{"anim", "run.infoAnim", dir.path() + "anims/boss/run.infoAnim"}}));
}
