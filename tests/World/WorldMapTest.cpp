#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "World/WorldMap.h"
#include "World/WorldSupport.h"
#include "support/CaptureReports.h"

using mivom::Map;
using mivom::Scene;
using mivom::WorldMap;
using mivom::Zone;
using world_test::WorldTest;

// The world map: its index of scenes, zones and maps, and its file.

namespace
{
    class WorldMapTest : public WorldTest
    {
    };

    /// A world map typed by hand: two scenes, the first with a zone of two linked maps and a
    /// zone without maps.
    const char* const handTyped =
        "WorldMap\n{\n"
        "\tScene forest\n\t{\n"
        "\t\tfilename scenes/forest.scene\n"
        "\t\tZone glade\n\t\t{\n"
        "\t\t\tMap 3\n\t\t\t{\n"
        "\t\t\t\tfilename maps/m3.map\n"
        "\t\t\t\tposition { x 800 y 0 }\n"
        "\t\t\t\tsize { x 800 y 600 }\n"
        "\t\t\t\tadjacentMap 4 2\n"
        "\t\t\t}\n"
        "\t\t\tMap 4\n\t\t\t{\n"
        "\t\t\t\tfilename maps/m4.map\n"
        "\t\t\t\tposition { x 1600 y 0 }\n"
        "\t\t\t\tsize { x 800 y 600 }\n"
        "\t\t\t\tadjacentMap 3 8\n"
        "\t\t\t\tadjacentMap 9 4\n"
        "\t\t\t}\n"
        "\t\t}\n"
        "\t\tZone empty\n\t\t{\n\t\t}\n"
        "\t}\n"
        "\tScene\n\t{\n"
        "\t\tfilename scenes/hills.scene\n"
        "\t\tZone\n\t\t{\n"
        "\t\t\tMap 9\n\t\t\t{\n\t\t\t\tsize { x 10 y 20 }\n\t\t\t}\n"
        "\t\t}\n"
        "\t}\n"
        "}";
}

TEST_F(WorldMapTest, AHandTypedFileGivesItsScenesZonesMapsAndLinks)
{
    WorldMap world;
    ASSERT_TRUE(world.load(dir.write("worldMap", handTyped)));
    ASSERT_EQ(world.getScenes().size(), 2u);
    const Scene* forest = world.getScenes().at("scenes/forest.scene");
    EXPECT_EQ(forest->getName(), "forest");
    ASSERT_EQ(forest->getZones().size(), 2u);
    EXPECT_EQ(forest->getZones()[0]->getName(), "glade");
    EXPECT_TRUE(forest->getZones()[1]->getMaps().empty()) << "a zone without maps";
    EXPECT_EQ(world.getScenes().at("scenes/hills.scene")->getName(), "");

    ASSERT_EQ(world.getMaps().size(), 3u);
    Map* four = world.getMap(4);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->getFilePath(), "maps/m4.map");
    EXPECT_EQ(four->getPosition(), sf::Vector2f(1600.f, 0.f));
    EXPECT_EQ(four->getSize(), mivop::Vector2<float>(800.f, 600.f));
    EXPECT_EQ(four->getZone(), forest->getZones()[0]);
    ASSERT_EQ(four->getWarpZones().size(), 2u);
    const Map::WarpZone* left = four->getWarpZone(mivom::MapDirectionLeft);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->getTargetMapId(), 3);
    EXPECT_EQ(left->getLimit(), nullptr) << "a link names its neighbour only";
    EXPECT_EQ(world.getMap(9)->getSize(), mivop::Vector2<float>(10.f, 20.f));
    EXPECT_EQ(world.getMap(5), nullptr);
}

TEST_F(WorldMapTest, AWrittenWorldMapReadsBackTheSame)
{
    WorldMap world;
    ASSERT_TRUE(world.load(dir.write("original", handTyped)));
    const std::string first = world.writeText();
    ASSERT_TRUE(world.save(dir.path() + "out", ""));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() + "out/worldMap"));

    WorldMap again;
    ASSERT_TRUE(again.load(dir.path() + "out/worldMap"));
    EXPECT_EQ(again.writeText(), first);
    EXPECT_EQ(first.back(), '}') << "the last line has no end of line";
}

TEST_F(WorldMapTest, AnIdUsedTwiceFindsTheMapReadLast)
{
    WorldMap world;
    const std::string text = "WorldMap {\n Scene a { filename a Zone { Map 1 { size { x 1 y 1 } } } }\n"
                             " Scene b { filename b Zone { Map 1 { size { x 2 y 2 } } } }\n}";
    ASSERT_TRUE(world.load(dir.write("twice", text)));
    EXPECT_EQ(world.getMap(1)->getSize(), mivop::Vector2<float>(2.f, 2.f));
}

// A second scene of a file name already held is not kept, and not leaked either.
TEST_F(WorldMapTest, ASecondSceneOfTheSameFileIsDroppedWithItsMaps)
{
    WorldMap world;
    const std::string text = "WorldMap {\n Scene a { filename same Zone { Map 1 { } } }\n"
                             " Scene b { filename same Zone { Map 2 { } } }\n}";
    ASSERT_TRUE(world.load(dir.write("same", text)));
    ASSERT_EQ(world.getScenes().size(), 1u);
    EXPECT_EQ(world.getScenes().at("same")->getName(), "a");
    EXPECT_EQ(world.getMap(2), nullptr);

    const std::string sceneFile = dir.write("extra.scene", "Scene\n{\n\tsceneName extra\n}\n");
    EXPECT_TRUE(world.addSceneFile(sceneFile));
    EXPECT_FALSE(world.addSceneFile(sceneFile));
    EXPECT_EQ(world.getScenes().size(), 2u);
}

TEST_F(WorldMapTest, DamagedFilesLoseItemsButNotTheReader)
{
    const struct
    {
        const char* name;
        const char* text;
        std::size_t maps;
    } cases[] = {
        {"words outside any block", "junk WorldMap { Scene { filename f Zone { Map 1 { } } } }", 1},
        {"unknown words at each level", "WorldMap { odd Scene { odd Zone { odd Map 1 { odd } } } }", 1},
        {"an id that is no number", "WorldMap { Scene { Zone { Map x { } } } }", 1},
        {"a file cut short", "WorldMap { Scene { filename f Zone { Map 2 { size { x 3", 1},
        {"a map without its block", "WorldMap { Scene { Zone { Map 5 } } }", 0},
    };
    for (const auto& entry : cases)
    {
        WorldMap world;
        EXPECT_TRUE(world.load(dir.write("damaged", entry.text))) << entry.name;
        EXPECT_EQ(world.getMaps().size(), entry.maps) << entry.name;
    }
    const std::unique_ptr<WorldMap> copy(WorldMap().clone());
    EXPECT_TRUE(copy->getScenes().empty());
}

TEST_F(WorldMapTest, FailuresAreReportedAndChangeNothing)
{
    WorldMap world;
    testing_support::CaptureReports reports;
    EXPECT_FALSE(world.load(dir.path() + "missing"));
    EXPECT_NE(reports.str().find(" Error while loading file : " + dir.path() + "missing"), std::string::npos);
    EXPECT_FALSE(world.load(dir.path())) << "a folder";
    for (const std::string name : {"../up", "a/b", ".."})
        EXPECT_FALSE(world.save(dir.path(), name)) << name;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "../up"));

    world.dump();
    EXPECT_NE(reports.str().find("WorldMap content : \n0 Scenes\n0 Zones\n0 Maps\n\n"), std::string::npos);
}
