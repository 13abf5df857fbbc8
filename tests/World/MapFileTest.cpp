/*
 * Checks that a map written as text becomes a Map object, and that saving turns it back into text
 * with its neighbours in place. A test puts text into the fixture's temporary directory, loads it
 * with loadFromFile or the script factory, and compares getters, rendered pixels, captured reports
 * or saved text. The larger tests share one hand-typed town, while the others build a few lines
 * around the rule they check. A map that is drawn is initialised first and deinitialised
 * afterwards, because its layers also use the shared physics manager.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Geometry/Segment.h"
#include "Graphics/DrawingSupport.h"
#include "Physics/PhysicGroup.h"
#include "World/WorldSupport.h"
#include "support/CaptureReports.h"

using mivom::Map;
using mivom::MapLayer;
using world_test::WorldTest;
using world_test::layerIds;

namespace
{
    const sf::Color sky(0, 0, 200);
    const sf::Color red(220, 0, 0);
    const sf::Color green(0, 220, 0);
    const sf::Color yellow(230, 230, 0);

    /// A map of 64 x 48 typed by hand: a back layer with a background, a sprite and a physics
    /// group, a front layer with two overlapping sprites, a text, a block of a type nobody
    /// reads and a key nobody reads; a neighbour on the right through a limit and one below
    /// without; a block nobody reads in the map's tail.
    std::string townMap(const std::string& background, const std::string& back, const std::string& front,
                        const std::string& over)
    {
        // Layer 0 is typed before layer 1, so a reader that kept the typed order would put the
        // front layer behind. The limit of the neighbour on the right runs from (64, 0) to (64,
        // 48), the right edge of a 64 x 48 map. Weather stands between position and rotation, so
        // reading past an unread block has to leave the rest of the tail intact.
        return "// A map typed by hand.\n"
               "Map town\n"
               "{\n"
               "\tid 3\n"
               "\tsize { x 64 y 48 }\n"
               "\tnbLayers 2\n"
               "\tadjacencyInfos\n"
               "\t{\n"
               "\t\tWarpZone 7\n"
               "\t\t{\n"
               "\t\t\tdirection 2\n"
               "\t\t\tlimit SegmentFloat\n"
               "\t\t\t{\n"
               "\t\t\t\tpointList\n"
               "\t\t\t\t{\n"
               "\t\t\t\t\tpoundedPoint { pound 1 x 64 y 0 }\n"
               "\t\t\t\t\tpoundedPoint { pound 1 x 64 y 48 }\n"
               "\t\t\t\t}\n"
               "\t\t\t\tcenter { pound 1 x 0 y 0 }\n"
               "\t\t\t}\n"
               "\t\t\tactive 0\n"
               "\t\t\tinvNormal 0\n"
               "\t\t}\n"
               "\t\tWarpZone 9 // below, no limit of its own\n"
               "\t\t{\n"
               "\t\t\tdirection 4\n"
               "\t\t}\n"
               "\t}\n"
               "\tlayers\n"
               "\t{\n"
               "\t\tMapLayer 0\n"
               "\t\t{\n"
               "\t\t\tSprite 21\n"
               "\t\t\t{\n"
               "\t\t\t\tfilename " + front + "\n"
               "\t\t\t\tposition { x 16 y 8 }\n"
               "\t\t\t}\n"
               "\t\t\tSprite 22\n"
               "\t\t\t{\n"
               "\t\t\t\tfilename " + over + "\n"
               "\t\t\t\tposition { x 20 y 12 }\n"
               "\t\t\t}\n"
               "\t\t\tText 5\n"
               "\t\t\t{\n"
               "\t\t\t\tid 30\n"
               "\t\t\t\tposition { x 40 y 30 }\n"
               "\t\t\t}\n"
               "\t\t\tDecoration lamp\n"
               "\t\t\t{\n"
               "\t\t\t\tglow warm\n"
               "\t\t\t\tInner\n"
               "\t\t\t\t{\n"
               "\t\t\t\t\tdepth 2\n"
               "\t\t\t\t}\n"
               "\t\t\t}\n"
               "\t\t\tnote kept\n"
               "\t\t\tposition { x 0 y 0 }\n"
               "\t\t}\n"
               "\t\tMapLayer 1\n"
               "\t\t{\n"
               "\t\t\tBackground\n"
               "\t\t\t{\n"
               "\t\t\t\tid 31\n"
               "\t\t\t\tfilename " + background + "\n"
               "\t\t\t}\n"
               "\t\t\tSprite 20\n"
               "\t\t\t{\n"
               "\t\t\t\tfilename " + back + "\n"
               "\t\t\t\tposition { x 8 y 8 }\n"
               "\t\t\t}\n"
               "\t\t\tPhysicGroup 4\n"
               "\t\t\t{\n"
               "\t\t\t\tphysicGroupId 4\n"
               "\t\t\t\tlistPhysicObject\n"
               "\t\t\t\t{\n"
               "\t\t\t\t\tColliderObject 70\n"
               "\t\t\t\t\t{\n"
               "\t\t\t\t\t\tbouncingCoef 0.25\n"
               "\t\t\t\t\t}\n"
               "\t\t\t\t}\n"
               "\t\t\t}\n"
               "\t\t}\n"
               "\t}\n"
               "\tposition { x 0 y 0 }\n"
               "\tWeather rain\n"
               "\t{\n"
               "\t\tstrength 3\n"
               "\t}\n"
               "\trotation 0\n"
               "}\n";
    }

    // Matches a part of a line, not the whole: "depth 2" is found behind its tabs, and would be
    // found in "depth 21" too. An empty list gives false.
    bool containsLine(const std::vector<std::string>& lines, const std::string& wanted)
    {
        for (const std::string& line : lines)
            if (line.find(wanted) != std::string::npos)
                return true;
        return false;
    }

    class MapFileTest : public WorldTest
    {
    protected:
        /// The town map's file, its images beside it and loaded into the data manager.
        std::string writeTown()
        {
            const std::string background = writeImage("sky.png", 64, 48, sky);
            const std::string back = writeImage("red.png", 16, 16, red);
            const std::string front = writeImage("green.png", 16, 16, green);
            const std::string over = writeImage("yellow.png", 16, 16, yellow);
            // The same string serves as both arguments and as the filename in the map's text, so
            // the sprites ask for what was loaded here. This must come before a test reads the
            // map.
            for (const std::string& image : {background, back, front, over})
                mivom::DataManager::getInstance()->loadImage(image, image);
            return dir.write("town.map", townMap(background, back, front, over));
        }

        /// A map read from the text of a map file.
        std::unique_ptr<Map> read(const std::string& text)
        {
            std::unique_ptr<Map> map(new Map());
            // A googletest ASSERT can only be used in a function returning void, and this one
            // returns a map. After a failed load the caller therefore still gets a map and goes
            // on.
            EXPECT_TRUE(map->loadFromFile(dir.write("read.map", text)));
            return map;
        }
    };
}

// Goes through the loaded town from the outside in: the map's own keys, the items of both layers,
// the words nobody reads, then the edges. The layer pointers are checked with ASSERT, so a lost
// layer ends the test before it is dereferenced.
TEST_F(MapFileTest, AHandTypedMapLoadsWithEverythingItHolds)
{
    Map map;
    ASSERT_TRUE(map.loadFromFile(writeTown()));

    EXPECT_EQ(map.getName(), "town");
    EXPECT_EQ(map.getId(), 3);
    EXPECT_EQ(map.getSize(), mivop::Vector2<float>(64.f, 48.f));
    EXPECT_EQ(map.getFilePath(), dir.path() + "town.map");
    EXPECT_EQ(layerIds(map), (std::vector<int>{1, 0})) << "the higher id is behind";

    MapLayer* back = map.getLayer(1, false);
    MapLayer* front = map.getLayer(0, false);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(front, nullptr);
    EXPECT_NE(back->getBackground(), nullptr);
    EXPECT_NE(back->findSprite(20), nullptr);
    ASSERT_NE(back->findPhysicGroup(4), nullptr);
    EXPECT_NE(back->findPhysicObject(70, 4), nullptr);
    EXPECT_NE(front->findSprite(21), nullptr);
    EXPECT_NE(front->findSprite(22), nullptr);
    // For a sprite the number after the type is its id, but not for a text: "Text 5" with "id 30"
    // inside is found under 30.
    ASSERT_EQ(front->getTexts().size(), 1u);
    EXPECT_NE(front->findText(30), nullptr);
    EXPECT_EQ(front->getTexts().begin()->second->getString(), "5") << "the number after Text is what it shows";
    EXPECT_EQ(map.findSprite(21)->getParent(), &map);
    EXPECT_EQ(map.findSprite(21)->getLayer(), front);

    EXPECT_TRUE(containsLine(front->getUnknownBlockLines(), "Decoration lamp"));
    EXPECT_TRUE(containsLine(front->getUnknownBlockLines(), "depth 2"));
    EXPECT_EQ(front->getUnknownValues().count("note"), 1u) << "the last key before the transform block is kept";
    EXPECT_TRUE(containsLine(map.getUnknownBlockLines(), "Weather rain"));

    // Each pair is a side and the id of the map beyond it: 2 is the right, with map 7, and 4 is
    // below, with map 9.
    EXPECT_EQ(map.getNeighbourIds(), (Map::NeighbourIds{{2, 7}, {4, 9}}));
    // The file declares zones for sides 2 and 4, and a limit only for 2. The limits of the other
    // three sides must therefore come from loading itself.
    for (int side : {1, 2, 4, 8})
    {
        ASSERT_NE(map.getWarpZone(side), nullptr) << side;
        EXPECT_NE(map.getWarpZone(side)->getLimit(), nullptr) << "every edge has its limit: " << side;
    }
    EXPECT_EQ(map.getWarpZone(2)->getTargetMapId(), 7);
    EXPECT_EQ(map.getWarpZone(4)->getTargetMapId(), 9) << "a neighbour declared without a limit keeps its target";
    EXPECT_EQ(map.getWarpZone(1)->getTargetMapId(), -1);
}

// The images overlap in known rectangles: red covers x and y from 8 to 23, green x 16 to 31 and y
// 8 to 23, yellow x 20 to 35 and y 12 to 27. The pixels are picked so that one image must win at
// each.
TEST_F(MapFileTest, LayersAreDrawnInDepthOrderBehindToFront)
{
    Map map;
    ASSERT_TRUE(map.loadFromFile(writeTown()));
    // Added after the green sprite, the yellow one would cover it; its smaller depth puts it
    // behind.
    map.findSprite(21)->setDepth(5);
    map.findSprite(22)->setDepth(1);
    map.init();

    const sf::Image shot = drawing::render(64, 48, [&](sf::RenderTexture& target) { world_test::drawMap(map, target); });
    EXPECT_TRUE(drawing::pixelIs(shot, 2, 40, sky)) << "the back layer's background";
    EXPECT_TRUE(drawing::pixelIs(shot, 10, 10, red)) << "the back layer's sprite over its background";
    // (17, 9) lies in red and green but outside yellow, so it compares the two layers. (22, 14)
    // lies in all three and compares the two depths within the front layer.
    EXPECT_TRUE(drawing::pixelIs(shot, 17, 9, green)) << "the front layer covers the back layer";
    EXPECT_TRUE(drawing::pixelIs(shot, 22, 14, green)) << "the deeper sprite covers the shallower one";
    EXPECT_TRUE(drawing::pixelIs(shot, 34, 26, yellow));
    EXPECT_GT(drawing::countLit(shot, 40, 30, 20, 18), 0) << "the text";

    map.deinit();
    mivop::PhysicManager::getInstance()->flushPending();
}

// Compares a save with the save of its own reading, not with the typed text, since a save opens
// with its own header. Equality would not notice something missing from both saves, so the first
// is also searched for fixed passages.
TEST_F(MapFileTest, ASavedMapReadsBackToTheSameTextAndKeepsItsNeighbours)
{
    Map original;
    ASSERT_TRUE(original.loadFromFile(writeTown()));
    const std::string out = dir.path() + "saved";
    ASSERT_TRUE(original.save(out, "first.map"));
    const std::string first = testing_support::TempDir::read(out + "/first.map");
    EXPECT_EQ(first.find("//_______________________________________________________________\n//|\n//|\n//|\t\t\tMivom Map "
                         "from Editor\n"),
              0u)
        << first;
    EXPECT_NE(first.find("Map town\n{\n\tid 3\n\tsize { x 64 y 48 }\n"), std::string::npos) << first;
    // The number after WarpZone is the target map, so 9 must appear there although its zone was
    // typed without a limit. The passage stops after direction because the loaded zone has gained
    // a limit by now.
    EXPECT_NE(first.find("WarpZone 9\n\t\t{\n\t\t\tdirection 4\n"), std::string::npos)
        << "the neighbour's id, not -1:\n"
        << first;

    Map reread;
    ASSERT_TRUE(reread.loadFromFile(out + "/first.map"));
    ASSERT_TRUE(reread.save(out, "second.map"));
    EXPECT_EQ(testing_support::TempDir::read(out + "/second.map"), first);

    Map third;
    ASSERT_TRUE(third.loadFromFile(out + "/second.map"));
    EXPECT_EQ(third.getNeighbourIds(), (Map::NeighbourIds{{2, 7}, {4, 9}})) << "after two saves";
    EXPECT_EQ(third.getWarpZone(4)->getTargetMapId(), 9);
}

TEST_F(MapFileTest, ReadingFollowsTheBlockFormsOfTheFile)
{
    struct Case
    {
        const char* name;
        std::string body;
        std::vector<int> layers;
        float width, height;
        const char* report;
    };
    // In the first case the layer with id 1 is introduced by the word id instead of MapLayer and
    // still becomes a layer. Bare numbers after size leave 0 x 0, not the earlier 800 x 600, while
    // a layer whose brace is missing is reported and yet kept with its id.
    const Case cases[] = {
        {"layers in the order 0 2 1 end highest first", "layers\n{\nMapLayer 0\n{\n}\nMapLayer 2\n{\n}\nid 1\n{\n}\n}\n",
         {2, 1, 0}, 800, 600, ""},
        {"two layers of one id are both kept", "layers\n{\nMapLayer 1\n{\n}\nMapLayer 1\n{\n}\n}\n", {1, 1}, 800, 600, ""},
        {"nbLayers changes nothing", "nbLayers 12\n", {}, 800, 600, ""},
        {"size with bare numbers", "size 10 20\n", {}, 0, 0,
         "Error while loading Map : invalid syntax near size, '{' missing\n"},
        {"a layer without its brace", "layers\n{\nMapLayer 4 oops\n}\n", {4}, 800, 600,
         "Error while loading Map : invalid syntax near MapLayer 4, '{' missing\n"},
        {"layers without their brace", "layers oops\n", {}, 800, 600,
         "Error while loading Map : invalid syntax near layers, '{' missing\n"},
        {"a comment between the words", "size // the size\n{ x 5 y 6 }\n", {}, 5, 6, ""},
    };
    for (const Case& c : cases)
    {
        testing_support::CaptureReports reports;
        Map map;
        // Set before loading, so a case that expects 800 x 600 shows that reading left the size
        // alone.
        map.setSize(800.f, 600.f);
        // The body goes inside the Map block, so it closes just the blocks it opens. A syntax
        // error in it is reported but does not make the load fail.
        ASSERT_TRUE(map.loadFromFile(dir.write("case.map", std::string("Map m\n{\n") + c.body + "}\n"))) << c.name;
        EXPECT_EQ(layerIds(map), c.layers) << c.name;
        EXPECT_EQ(map.getSize(), mivop::Vector2<float>(c.width, c.height)) << c.name;
        EXPECT_EQ(reports.str(), c.report) << c.name;
    }

    std::unique_ptr<Map> twins = read("Map m\n{\nlayers\n{\nMapLayer 1\n{\n}\nMapLayer 1\n{\n}\n}\n}\n");
    EXPECT_EQ(twins->getLayer(1, false), twins->getLayers().front()) << "the one added last comes first";
}

// The block consists of tail lines alone. Unlike a layer, the map does not keep a key it cannot
// use: color and strange leave no entry among the unknown values.
TEST_F(MapFileTest, TheTailTakesTheTransformAndKeysAndDropsWhatTheMapHasNoUseFor)
{
    std::unique_ptr<Map> map = read("Map m\n{\nposition { x 10 y 20 }\nrotation 90\ncolor 1 2 3 4\n"
                                    "id 12\nstrange 1 2\nscale { y 2 }\n}\nMap other\n");
    EXPECT_EQ(map->getPosition(), sf::Vector2f(10.f, 20.f));
    EXPECT_FLOAT_EQ(map->getRotation(), 90.f);
    EXPECT_EQ(map->getId(), 12);
    // The scale block names y alone, so x ends as 0 and not as SFML's default of 1.
    EXPECT_EQ(map->getScale(), sf::Vector2f(0.f, 2.f)) << "the vector reader starts from (0, 0)";
    EXPECT_TRUE(map->getUnknownValues().empty());
    // The first block is complete, so the load succeeds, and the bare header after it still
    // renames the map from m to other.
    EXPECT_EQ(map->getName(), "other") << "the tail consumed the block's closing brace only";
}

TEST_F(MapFileTest, ANeighbourWithoutALimitIsWrittenAsAWarpZoneWithoutOne)
{
    Map map(1);
    map.setSize(800.f, 600.f);
    map.setNeighbourId(4, 5);
    const std::string text = world_test::written(map);
    // The passage runs on to the zone's closing brace, so a limit written inside the zone would
    // break the match.
    EXPECT_NE(text.find("\t\tWarpZone 5\n\t\t{\n\t\t\tdirection 4\n\t\t\tactive 0\n\t\t\tinvNormal 0\n\t\t}\n"),
              std::string::npos)
        << text;

    map.addEdgeWarpZones();
    EXPECT_EQ(map.getWarpZone(4)->getTargetMapId(), 5) << "the edge leads to the neighbour";
    EXPECT_EQ(map.getWarpZone(2)->getTargetMapId(), -1);
    EXPECT_EQ(world_test::written(map).find("WarpZone -1"), std::string::npos) << "sides without neighbours are not written";
}

// A failed load must not touch the map, so name and path get marker values first and are compared
// afterwards. A missing file fails without a report, the other cases with one.
TEST_F(MapFileTest, AFileWithoutAMapBlockOrThatCannotBeReadLeavesTheMapUnchanged)
{
    struct Case
    {
        const char* name;
        std::string path;
        const char* report;
    };
    std::filesystem::create_directories(dir.path() + "folder.map");
    const Case cases[] = {
        {"missing", dir.path() + "missing.map", ""},
        {"a folder", dir.path() + "folder.map", " : not a regular file\n"},
        {"no block", dir.write("scene.txt", "Scene\n{\nsceneName s\n}\n"), " : no Map block\n"},
        {"a header alone", dir.write("header.txt", "Map lonely\n"), " : no Map block\n"},
    };
    for (const Case& c : cases)
    {
        testing_support::CaptureReports reports;
        Map map;
        map.setName("kept");
        map.setFilePath("before.map");
        EXPECT_FALSE(map.loadFromFile(c.path)) << c.name;
        EXPECT_EQ(map.getName(), "kept") << c.name;
        EXPECT_EQ(map.getFilePath(), "before.map") << c.name;
        EXPECT_EQ(reports.str(), *c.report ? "Error while loading Map " + c.path + c.report : "") << c.name;
    }
}

// An empty second argument makes save fall back on the map's own name, which is then accepted only
// as a single plain file name.
TEST_F(MapFileTest, SavingUnderANameFromTheFileStaysInsideItsDirectory)
{
    struct Case
    {
        const char* name;
        bool saved;
    };
    // The last name holds one backslash, typed twice for C++. It and the drive prefix in C:town
    // are refused whichever platform runs the test.
    const Case cases[] = {
        {"town", true},         {"", false},           {"../escape", false}, {"sub/town", false},
        {"..", false},          {"/etc/passwd", false}, {"C:town", false},   {"back\\slash", false},
    };
    for (const Case& c : cases)
    {
        testing_support::CaptureReports reports;
        Map map;
        map.setName(c.name);
        const std::string out = dir.path() + "out";
        EXPECT_EQ(map.save(out, ""), c.saved) << c.name;
        if (c.saved)
        {
            EXPECT_TRUE(std::filesystem::is_regular_file(out + "/" + c.name)) << c.name;
        }
        else
        {
            EXPECT_EQ(reports.str(), std::string("Error while saving Map ") + c.name +
                                         " : its name is not a plain file name\n");
        }
    }
    // The walk lists folders as well as files, so a folder made for "sub/town" or a leftover
    // temporary file in out would show up as an extra name.
    EXPECT_EQ(std::vector<std::string>({"town"}), [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path() + "out"))
            names.push_back(entry.path().filename().string());
        return names;
    }()) << "nothing else was written";

    // A name the caller gives is the caller's choice, and an empty directory means here.
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    Map named;
    named.setName("named");
    // EXPECT lets the test go on after a failed save and restore the working directory, which
    // belongs to the whole process.
    EXPECT_TRUE(named.save("", ""));
    std::filesystem::current_path(here);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() + "named"));
}

TEST_F(MapFileTest, AFailedWriteIsReportedAndLeavesTheOldFile)
{
    Map map;
    map.setName("town");
    const std::string out = dir.path() + "out";
    ASSERT_TRUE(map.save(out, "town.map"));
    const std::string before = testing_support::TempDir::read(out + "/town.map");

    // The file cannot be written where the temporary file must go.
    std::filesystem::create_directories(out + "/town.map.tmp");
    // The map changes between the two saves, so its text differs from the file on disk. A second
    // save that did reach town.map would show in the last comparison.
    map.setNeighbourId(2, 8);
    testing_support::CaptureReports reports;
    EXPECT_FALSE(map.save(out, "town.map"));
    EXPECT_EQ(reports.str(), "Error while writing script file " + out + "/town.map\n");
    EXPECT_EQ(testing_support::TempDir::read(out + "/town.map"), before);
}

TEST_F(MapFileTest, AMapReadThroughTheFactoryIsTheSameAsOneReadFromItsFile)
{
    const std::string path = writeTown();
    tools::Scriptable* loaded = tools::ScriptFactory::getInstance()->loadScriptFile(path);
    std::unique_ptr<Map> viaFactory(dynamic_cast<Map*>(loaded));
    ASSERT_NE(viaFactory, nullptr);
    // loadFromFile gives a map its edge zones by itself, as the first test shows. The factory's
    // map gets them here, so that both texts describe the same zones.
    viaFactory->addEdgeWarpZones();
    Map direct;
    ASSERT_TRUE(direct.loadFromFile(path));
    EXPECT_EQ(viaFactory->getName(), "town");
    EXPECT_EQ(world_test::written(*viaFactory), world_test::written(direct));
}
