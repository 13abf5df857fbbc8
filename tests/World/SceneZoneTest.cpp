/*
 * Loads scenes from script text written to a temporary directory, then checks their zones, the
 * maps those zones load, the parallax settings and what is written back on saving. A scene owns
 * its zones but not the maps in them, so the fixture collects the maps of each loaded scene and
 * deletes them after the test. Messages are captured and compared word for word, which also shows
 * that a good load reports nothing more than the creation of the scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Graphics/DrawingSupport.h"
#include "Physics/PhysicsWorld.h"
#include "World/WorldSupport.h"
#include "support/CaptureReports.h"

using mivom::Map;
using mivom::Scene;
using mivom::Zone;
using mivom::ZoneLayerParallax;
using physics_test::vec;
using world_test::WorldTest;

namespace
{
    class SceneZoneTest : public WorldTest
    {
    protected:
        // The loaded scenes are locals of the tests, so they and their zones are gone before the
        // maps are deleted here. The base class cleans up last.
        void TearDown() override
        {
            for (Map* map : maps)
                delete map;
            WorldTest::TearDown();
        }

        /// The scene of a scene file through the script factory; the maps its zones loaded are
        /// deleted after the test, as the map manager would.
        std::unique_ptr<Scene> loadScene(const std::string& text)
        {
            tools::Scriptable* loaded = tools::ScriptFactory::getInstance()->loadScriptFile(dir.write("world.scene", text));
            // Null both when nothing was loaded and when the root is another type. Another type is
            // deleted below, and deleting a null pointer does nothing.
            Scene* scene = dynamic_cast<Scene*>(loaded);
            if (!scene)
                delete loaded;
            else
                for (Zone* zone : scene->getZones())
                    for (Map* map : zone->getMaps())
                        maps.push_back(map);
            // May hold null, so callers check it before use.
            return std::unique_ptr<Scene>(scene);
        }

        // Gathers the maps of every scene a test loads, not just the last one.
        std::vector<Map*> maps;
    };

    /// A scene of one zone with a parallax setting, the map line given and, unless left
    /// out, a nested map block.
    std::string worldScene(const std::string& mapLine, bool nestedMap = true)
    {
        // The groups are named out of alphabetical order and resetOffset is not at its default of
        // 1, so a test can tell values read from the text from values merely left alone.
        return "Scene forest\n{\n"
               "\tsceneName forest\n"
               "\tresourceGroup trees\n"
               "\tresourceGroup birds\n"
               "\tmood calm\n"
               "\tZone\n\t{\n"
               "\t\tzoneName hills\n"
               "\t\tZoneLayerParallax\n\t\t{\n\t\t\tlayer 1\n\t\t\tratio { x 0.5 y 0.5 }\n\t\t\tresetOffset 0\n\t\t}\n"
               "\t\t" + mapLine + "\n"
               + (nestedMap ? "\t\tMap inner\n\t\t{\n\t\t\tid 4\n\t\t}\n" : "") +
               "\t}\n"
               "}\n";
    }
}

TEST_F(SceneZoneTest, AScenesZonesListTheMapsTheyLoad)
{
    const std::string path = dir.write("maps/m1", "Map first\n{\nid 2\nsize { x 100 y 50 }\n}\n");
    // Starts before the load, so the comparison below covers the whole of it.
    testing_support::CaptureReports reports;
    std::unique_ptr<Scene> scene = loadScene(worldScene("Map m1 " + path));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(reports.str(), "Create Scene object forest\n");

    EXPECT_EQ(scene->getName(), "forest");
    // Kept as a sorted set: trees comes first in the text, birds here.
    EXPECT_EQ(scene->getResourceGroups(), (std::set<std::string>{"birds", "trees"}));
    EXPECT_TRUE(scene->areGroupsLoaded()) << "loaded as they were read";
    ASSERT_EQ(scene->getZones().size(), 1u);
    Zone* zone = scene->getZones()[0];
    EXPECT_EQ(zone->getName(), "hills");
    EXPECT_EQ(zone->getScene(), scene.get());

    ASSERT_EQ(zone->getMaps().size(), 2u);
    Map* loaded = zone->getMaps()[0];
    EXPECT_EQ(loaded->getName(), "first");
    EXPECT_EQ(loaded->getFilePath(), path);
    EXPECT_EQ(loaded->getZone(), zone);
    // The map file names no warp zones; the four are added when the zone loads the map.
    EXPECT_EQ(loaded->getWarpZones().size(), 4u) << "its edges";
    // Maps keep the order of the text: the map line first, the nested block second.
    EXPECT_EQ(zone->getMaps()[1]->getId(), 4) << "a nested map block";
    EXPECT_EQ(zone->getMaps()[1]->getZone(), zone);

    ZoneLayerParallax* parallax = zone->findParallax(1);
    ASSERT_NE(parallax, nullptr);
    EXPECT_EQ(parallax->getRatio(), vec(0.5f, 0.5f));
    EXPECT_FALSE(parallax->isResetOffset());
    EXPECT_EQ(zone->findParallax(2), nullptr);

    // Turned off before the second load, so its groups are read but stay unloaded until they are
    // asked for.
    mivom::MapManager::getInstance()->setAutoResourceLoading(false);
    std::unique_ptr<Scene> quiet = loadScene(worldScene("Map m1 " + path));
    ASSERT_NE(quiet, nullptr);
    EXPECT_FALSE(quiet->areGroupsLoaded());
    quiet->loadResourceGroups();
    EXPECT_TRUE(quiet->areGroupsLoaded());
}

TEST_F(SceneZoneTest, AMapLineThatGivesNoMapIsReportedAndSkipped)
{
    // A valid script file, so loading it succeeds and it is the type of the root that makes the
    // zone refuse it.
    const std::string notAMap = dir.write("scene.txt", "Scene\n{\nsceneName other\n}\n");
    const std::string spaced = dir.write("my maps/m2", "Map spaced\n{\n}\n");
    struct Case
    {
        const char* name;
        std::string line;
        // The nested map block counts too: 1 means the map line gave nothing but reading went on
        // to the block after it, 2 means both gave a map.
        std::size_t maps;
        std::string report;
    };
    const Case cases[] = {
        {"a missing file", "Map m9 " + dir.path() + "none", 1,
         "Error while loading script file " + dir.path() + "none\nFailed to load map \"" + dir.path() + "none\"\n"},
        {"one word", "Map m9", 1, "Failed to load map \"\"\n"},
        {"a file whose root is no map", "Map s " + notAMap, 1, "Failed to load map \"" + notAMap + "\"\n"},
        {"a quoted path with a blank", "Map m2 \"" + spaced + "\"", 2, ""},
    };
    for (const Case& c : cases)
    {
        testing_support::CaptureReports reports;
        std::unique_ptr<Scene> scene = loadScene(worldScene(c.line));
        ASSERT_NE(scene, nullptr) << c.name;
        EXPECT_EQ(scene->getZones()[0]->getMaps().size(), c.maps) << c.name;
        EXPECT_EQ(reports.str(), "Create Scene object forest\n" + c.report) << c.name;
    }
}

TEST_F(SceneZoneTest, ParallaxOffsetsFollowTheCameraAndMoveTheirLayers)
{
    Zone zone;
    ZoneLayerParallax* far = zone.getParallax(1);
    far->setRatio(vec(0.5f, 0.5f));
    Map map;
    zone.addMap(&map);
    // The id must match the layer of the parallax setting, 1, for the offset to reach this layer.
    mivom::MapLayer* layer = map.createLayer(1);
    // A square of 2 by 2 pixels with its corner at (4, 4), which gives the 4 lit pixels counted
    // below.
    layer->addSprite(world_test::solidSprite(sf::Color::Red, 4.f, 4.f, 2), true);
    map.init();

    struct Case
    {
        mivop::Vector2<float> camera;
        mivop::Vector2<float> offset;
        unsigned x, y;
    };
    // The camera moves from (0, 0) to each position in turn; the layer takes half of it.
    const Case cases[] = {
        {vec(10.f, 0.f), vec(5.f, 0.f), 9, 4},
        {vec(30.f, 20.f), vec(15.f, 10.f), 19, 14},
    };
    mivop::Vector2<float> camera;
    for (const Case& c : cases)
    {
        // Takes the movement since the last call, not the camera's position. In the second case
        // that is (30, 20) - (10, 0) = (20, 20); half of it is added to (5, 0), which gives (15,
        // 10).
        zone.scrollParallax(c.camera - camera);
        camera = c.camera;
        EXPECT_EQ(far->getOffset(), c.offset);
        const sf::Image shot = drawing::render(32, 32, [&](sf::RenderTexture& target) { world_test::drawMap(map, target); });
        // The sprite's corner plus the offset: 4 + 5 = 9 across in the first case, 4 + 15 = 19 and
        // 4 + 10 = 14 in the second.
        EXPECT_TRUE(drawing::pixelIs(shot, c.x, c.y, sf::Color::Red)) << c.x << ", " << c.y;
        // Still 4 pixels, so the square was moved whole and drawn once.
        EXPECT_EQ(drawing::countLit(shot, 0, 0, 32, 32), 4);
    }
    zone.resetAllParallax();
    EXPECT_EQ(far->getOffset(), vec(0.f, 0.f));
    map.deinit();
}

TEST_F(SceneZoneTest, AZoneWritesLinesThatLoadTheSameFiles)
{
    struct Case
    {
        const char* name;
        std::string path;
        const char* mapName;
        std::string line;
    };
    // The line holds a name and then the path as it was given. The name is the last part of the
    // path, except that with a backslash in it the cut falls after the backslash and maps/m1
    // remains. Without a file the map's own name stands in both places, and a path with a blank is
    // put in quotes so that it reads back as one word.
    const Case cases[] = {
        {"a directory and a file", "data/maps/m1", "town", "Map m1 data/maps/m1\n"},
        {"a backslash before a slash", "data\\maps/m1", "town", "Map maps/m1 data\\maps/m1\n"},
        {"a file alone", "m1.map", "town", "Map m1.map m1.map\n"},
        {"no file", "", "town", "Map town town\n"},
        {"a blank in the path", "my maps/m1", "town", "Map m1 \"my maps/m1\"\n"},
    };
    for (const Case& c : cases)
    {
        Zone zone;
        zone.setName("z");
        Map map;
        map.setName(c.mapName);
        map.setFilePath(c.path);
        zone.addMap(&map);
        EXPECT_EQ(world_test::written(zone), "\tzoneName z\n" + c.line) << c.name;
    }

    // Two settings of one layer: the second stays.
    Zone zone;
    // The last brace closes the zone itself, whose opening brace is not part of the body.
    std::istringstream input("ZoneLayerParallax\n{\nlayer 2\nratio { x 1 y 0 }\n}\n"
                             "ZoneLayerParallax\n{\nlayer 2\nratio { x 0 y 1 }\n}\n}\n");
    zone.readBody(input);
    ASSERT_NE(zone.findParallax(2), nullptr);
    EXPECT_EQ(zone.findParallax(2)->getRatio(), vec(0.f, 1.f));
    // One block is written, so the second setting replaced the first instead of joining it as a
    // duplicate. resetOffset was not in the input and is written with its default, 1.
    EXPECT_EQ(world_test::written(zone), "\tzoneName \n\tZoneLayerParallax\n\t{\n\t\tlayer 2\n\t\tratio { x 0 y 1 }\n"
                                         "\t\tresetOffset 1\n\t}\n");
}

TEST_F(SceneZoneTest, ASavedSceneReadsBackToTheSameText)
{
    // A nested map block has no file to name: its line would not load it again.
    const std::string path = dir.write("maps/m1", "Map first\n{\nid 2\n}\n");
    std::unique_ptr<Scene> scene = loadScene(worldScene("Map m1 " + path, false));
    ASSERT_NE(scene, nullptr);
    // The directory out is not made beforehand; saving has to create it.
    ASSERT_TRUE(scene->save(dir.path() + "out", "forest.scene"));
    const std::string first = testing_support::TempDir::read(dir.path() + "out/forest.scene");
    // Found at position 0, so the file must begin with this text. The groups come out sorted, and
    // the mood line is kept and written after them.
    EXPECT_EQ(first.find("//_______________________________________________________________\n//|\n//|\n//|\t\t\tMivom Scene"
                         " from Editor\n//|\n//|\n//|_______________________________________________________________\n\n"
                         "Scene\n{\n\tsceneName forest\n\tresourceGroup birds\n\tresourceGroup trees\n\tmood calm\n"),
              0u)
        << first;
    EXPECT_NE(first.find("\t\tMap m1 " + path + "\n"), std::string::npos) << first;

    // Reads the saved text itself as a scene. The map line holds the path the file was written to,
    // so the map is found again.
    std::unique_ptr<Scene> reread = loadScene(first);
    ASSERT_NE(reread, nullptr);
    ASSERT_TRUE(reread->save(dir.path() + "out", "again.scene"));
    // Saving what was saved must change nothing, or a scene would drift a little with each round
    // of loading and saving.
    EXPECT_EQ(testing_support::TempDir::read(dir.path() + "out/again.scene"), first);
}

// With no file name given, the scene takes the last part of the file it came from, or its own name
// if there is none. A result that is empty or holds a path separator is refused.
TEST_F(SceneZoneTest, ASceneSavedUnderItsOwnNamesStaysInsideItsDirectory)
{
    struct Case
    {
        const char* name;
        std::string fileName, sceneName;
        // Empty when the save must be refused.
        std::string written;
    };
    const Case cases[] = {
        {"the scene name", "", "forest", "forest"},
        {"the last part of the file it came from", "data/scenes/world.scene", "forest", "world.scene"},
        {"a scene name that climbs", "", "../up", ""},
        {"a scene name with a separator", "", "a/b", ""},
        {"no name at all", "", "", ""},
    };
    for (const Case& c : cases)
    {
        // A directory for each case, so the files found below come from this save alone.
        testing_support::TempDir out;
        Scene scene;
        scene.setFileName(c.fileName);
        scene.setName(c.sceneName);
        testing_support::CaptureReports reports;
        EXPECT_EQ(scene.save(out.path() + "scenes", ""), !c.written.empty()) << c.name;
        std::vector<std::string> files;
        // Searches from the parent of the target directory: a scene named ../up would land beside
        // scenes, not in it, and is found this way.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(out.path()))
            files.push_back(entry.path().filename().string());
        // The directory is listed before the file in it. For a refused name the list is empty, so
        // not even the directory may have been made.
        const std::vector<std::string> expected =
            c.written.empty() ? std::vector<std::string>() : std::vector<std::string>({"scenes", c.written});
        EXPECT_EQ(files, expected) << c.name;
        if (c.written.empty())
        {
            EXPECT_NE(reports.str().find(" is not a plain file name\n"), std::string::npos) << c.name;
        }
    }
}

TEST_F(SceneZoneTest, ASceneDeletesItsZonesButNotTheirMapsAndCopiesOnlyWhenEmpty)
{
    const std::string path = dir.write("maps/m1", "Map first\n{\n}\n");
    std::unique_ptr<Scene> scene = loadScene(worldScene("Map m1 " + path));
    ASSERT_NE(scene, nullptr);
    // Taken before the scene is deleted; the map line comes first in the text, so this is the map
    // from the file.
    Map* map = maps.at(0);

    // Starts after the load, so the message about creating the scene is not part of the
    // comparison.
    testing_support::CaptureReports reports;
    EXPECT_EQ(scene->clone(), nullptr) << "a copy would share the zones";
    EXPECT_EQ(reports.str(), "Error while copying Scene forest : a scene that holds zones cannot be copied\n");
    // A scene without zones has nothing to share, so it can be copied; the copy belongs to the
    // caller.
    Scene empty;
    empty.setName("empty");
    std::unique_ptr<Scene> copy(empty.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getName(), "empty");

    // Deletes the scene and its zones. The map is read afterwards and is deleted later by
    // TearDown, so a scene that deleted it too would free it twice.
    scene.reset();
    EXPECT_EQ(map->getName(), "first") << "the map lives on";
}
