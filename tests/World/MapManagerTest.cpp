/*
 * Exercises the MapManager singleton with GoogleTest, checking what stays registered, streamed,
 * current or on disk after each operation. Maps and scenes come either from small text files
 * written through dir and read back by the manager, or from objects built in memory, such as a
 * Grid of linked maps. The singleton is the state that all steps of a test share, so who owns a
 * map and when the manager is killed matter throughout. Killing it with maps still streamed writes
 * a report into the working directory, which is why many tests end with deinitAll.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Core/EngineEventType.h"
#include "Core/SFMLManager.h"
#include "Graphics/DrawingSupport.h"
#include "World/MapBackgroundQueue.h"
#include "World/WorldMap.h"
#include "World/MapGridSupport.h"
#include "World/WorldSupport.h"
#include "support/CaptureReports.h"

using map_grid::CountingMap;
using map_grid::Grid;
using mivom::Map;
using mivom::MapManager;
using mivom::Scene;
using mivom::WorldMap;
using mivom::Zone;
using world_test::WorldTest;

// The map manager's registry, scenes, preparation, reload, editor files and leak report.

namespace
{
    class MapManagerTest : public WorldTest
    {
    protected:
        // Runs after the test's own locals are gone. Some tests have already killed the manager by
        // then, so kill has to accept a second call. The base fixture's TearDown comes last, once
        // both singletons are down.
        void TearDown() override
        {
            MapManager::kill();
            mivom::MapBackgroundQueue::kill();
            WorldTest::TearDown();
        }

        // Asks for the instance on each call instead of keeping a reference: tests kill the
        // singleton midway, and a stored reference would dangle.
        MapManager& manager() { return *MapManager::getInstance(); }

        /// A map file of that name and id, 100 x 100, with one layer.
        std::string writeMap(const std::string& name, int id)
        {
            return dir.write(name + ".map", "Map " + name + "\n{\n\tid " + std::to_string(id) +
                                                "\n\tsize { x 100 y 100 }\n\tlayers\n\t{\n\t\tMapLayer 0\n\t\t{\n\t\t}\n\t}\n}\n");
        }

        /// A scene file of that name with one zone holding the maps' files.
        std::string writeScene(const std::string& name, const std::vector<std::string>& mapFiles)
        {
            // Entry names count up from n0 and restart in each scene, so they are not the maps'
            // names; the tests find the maps by the ids in their own files. With "forest" and two
            // paths, zone zforest gets "Map n0" and "Map n1", each followed by its path.
            std::string text = "Scene\n{\n\tsceneName " + name + "\n\tZone\n\t{\n\t\tzoneName z" + name + "\n";
            for (std::size_t i = 0; i < mapFiles.size(); ++i)
                text += "\t\tMap n" + std::to_string(i) + " " + mapFiles[i] + "\n";
            text += "\t}\n}\n";
            return dir.write(name + ".scene", text);
        }

        /// A map file of 100 x 100 at (x, 0), its neighbours on the right and left as given
        /// (0 for none).
        std::string writeLinkedMap(const std::string& name, int id, float x, int right, int left)
        {
            // The neighbour's id names the WarpZone, and its side is written as direction 2 for
            // right and 8 for left. For id 1 at x 0 with right 2 and left 0, the file has the
            // single entry WarpZone 2 with direction 2. The cast drops any fraction of x.
            std::string text = "Map " + name + "\n{\n\tid " + std::to_string(id) + "\n\tsize { x 100 y 100 }\n";
            text += "\tadjacencyInfos\n\t{\n";
            if (right)
                text += "\t\tWarpZone " + std::to_string(right) + "\n\t\t{\n\t\t\tdirection 2\n\t\t}\n";
            if (left)
                text += "\t\tWarpZone " + std::to_string(left) + "\n\t\t{\n\t\t\tdirection 8\n\t\t}\n";
            text += "\t}\n\tposition { x " + std::to_string(static_cast<int>(x)) + " y 0 }\n}\n";
            return dir.write(name + ".map", text);
        }

        // A file that cannot be opened gives an empty vector, so callers assert the size before
        // they index the lines.
        static std::vector<std::string> linesOf(const std::string& path)
        {
            std::ifstream file(path);
            std::vector<std::string> lines;
            for (std::string line; std::getline(file, line);)
                lines.push_back(line);
            return lines;
        }
    };
}

TEST_F(MapManagerTest, TheFirstMapOfAnIdOrANameKeepsItsEntry)
{
    Map* first = new Map(1);
    first->setName("town");
    Map* sameId = new Map(1);
    sameId->setName("other");
    Map* sameName = new Map(2);
    sameName->setName("town");
    // Id and name are claimed separately, in list order. sameId loses id 1 to first but still gets
    // the name "other"; sameName gets id 2 but loses "town" to first.
    manager().registerMaps({first, sameId, sameName});
    EXPECT_EQ(manager().getMap(1), first);
    EXPECT_EQ(manager().getMap(2), sameName);
    EXPECT_EQ(manager().getMapsByName().at("town"), first);
    EXPECT_EQ(manager().getMapsByName().count("other"), 1u) << "the name is free";

    // Unregistering leaves the map to its caller, and forgets only that map's name.
    manager().unregisterMap(2);
    EXPECT_EQ(manager().getMap(2), nullptr);
    EXPECT_EQ(manager().getMapsByName().at("town"), first);
    // An id that nobody holds is accepted and changes nothing.
    manager().unregisterMap(99);
    delete sameName;
    // By pointer, the entry may go only if it holds this very map. Comparing ids alone would drop
    // first, which also has id 1.
    manager().unregisterMap(sameId);
    EXPECT_EQ(manager().getMap(1), first) << "sameId was never the map of id 1";
    manager().unregisterMap(1);
    delete first;
    delete sameId;
}

// Every registered map and scene is the manager's: its destructor deinitialises and deletes
// them (the leak checker sees any it forgets, and the physics world any body left in it).
TEST_F(MapManagerTest, TheManagerDestroysEveryMapAndSceneItHolds)
{
    ASSERT_TRUE(manager().loadScene(writeScene("forest", {writeMap("a", 1), writeMap("b", 2)})));
    // Belongs to no scene, so only the map registry can lead the destructor to it. With map 1
    // prepared, map 2 never initialised and this one initialised directly, the kill meets maps in
    // different states.
    Map* loose = new Map(5);
    manager().registerMap(loose);
    manager().prepareMap(1, false, false, true);
    loose->init();
    ASSERT_NE(manager().getScene("forest"), nullptr);
    EXPECT_TRUE(manager().getMap(1)->isInitialised());
    MapManager::kill();
}

TEST_F(MapManagerTest, ASceneWithoutZonesIsNotRegistered)
{
    const std::string path = dir.write("empty.scene", "Scene\n{\n\tsceneName empty\n}\n");
    // True means the file was read as a scene, not that a scene was registered. A caller that
    // needs the scene must still look it up.
    EXPECT_TRUE(manager().loadScene(path));
    EXPECT_EQ(manager().getScene("empty"), nullptr);
    // A readable file whose root is a Map fails just as a missing file does.
    EXPECT_FALSE(manager().loadScene(writeMap("notAScene", 4)));
    EXPECT_FALSE(manager().loadScene(dir.path() + "missing.scene"));
}

TEST_F(MapManagerTest, UnloadingTheSceneOfTheCurrentMapDeinitialisesEveryMapFirst)
{
    ASSERT_TRUE(manager().loadScene(writeScene("forest", {writeMap("a", 1), writeMap("b", 2)})));
    ASSERT_TRUE(manager().loadScene(writeScene("hills", {writeMap("c", 3)})));
    // Map 3 lies in the other scene and is initialised beforehand, to show how far the unload
    // reaches: it is deinitialised with the rest but stays registered.
    manager().prepareMap(3, false, false, true);
    manager().setCurrentMap(manager().getMap(1));
    manager().prepareMap(1, false, false, true);
    Map* other = manager().getMap(3);

    manager().unloadScene("forest");
    EXPECT_EQ(manager().getCurrentMap(), nullptr);
    EXPECT_EQ(manager().getMap(1), nullptr);
    EXPECT_EQ(manager().getMap(2), nullptr);
    EXPECT_EQ(manager().getScene("forest"), nullptr);
    EXPECT_TRUE(manager().getStreamedMapIds().empty());
    EXPECT_FALSE(other->isInitialised()) << "deinitAll ran";
    EXPECT_EQ(manager().getMap(3), other);
    manager().unloadScene("nothing");

    // A scene that is not the current map's takes its maps' streamed entries with it.
    manager().prepareMap(3, false, false, true);
    // Here no map is current, so the streamed list can become empty only through the removal of
    // map 3's own entry.
    manager().unloadScene("hills");
    EXPECT_TRUE(manager().getStreamedMapIds().empty());
}

TEST_F(MapManagerTest, PrepareMapWithBothFlagsOffOnlyClearsTheChangeFlag)
{
    Grid grid(manager(), 2, 100.f);
    manager().setCurrentMap(grid.map(1));
    // setCurrentMap raised the flag; the next call must lower it without initialising a map.
    ASSERT_TRUE(manager().hasMapChanged());
    manager().prepareMap(1, true, false, false);
    EXPECT_FALSE(manager().hasMapChanged());
    EXPECT_TRUE(grid.initialisedIds().empty());
    // The same call with the last flag on initialises map 1 and its direct neighbours, 2 on the
    // right and 3 below. Map 4 touches map 1 only at a corner and stays out.
    manager().prepareMap(1, true, false, true);
    EXPECT_EQ(grid.initialisedIds(), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(manager().getStreamedMapIds(), (std::vector<int>{1, 2, 3}));
    manager().deinitAll();
}

// A map that is deinitialised, unregistered or deleted leaves the streamed maps: nothing
// reads it afterwards (deinitAll, the leak report).
TEST_F(MapManagerTest, DeinitialisedUnregisteredOrDeletedMapsLeaveTheStreamedMaps)
{
    enum Action { Deinit, Unregister, Delete };
    const struct
    {
        const char* name;
        Action action;
    } cases[] = {{"deinit", Deinit}, {"unregister", Unregister}, {"delete", Delete}};
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        // The leak report is looked up by a relative name, so the working directory must be dir
        // both when the manager is killed and when the file is checked.
        map_grid::ScopedWorkingDirectory workingDirectory(dir.path());
        Grid grid(manager(), 2, 100.f);
        manager().prepareMap(1, true, false, true);
        ASSERT_EQ(manager().getStreamedMapIds(), (std::vector<int>{1, 2, 3}));
        CountingMap* map = grid.map(2);
        switch (entry.action)
        {
        case Deinit:
            map->deinit();
            break;
        case Unregister:
            manager().unregisterMap(2);
            break;
        case Delete:
            // The map is deleted without being unregistered first. Its entry must still vanish, or
            // deinitAll below would follow a dangling pointer.
            map->deinit();
            delete map;
            break;
        }
        EXPECT_EQ(manager().getStreamedMapIds(), (std::vector<int>{1, 3}));
        manager().deinitAll();
        // Once unregistered, the map is the test's to deinitialise and delete; the kill below no
        // longer does it.
        if (entry.action == Unregister)
        {
            map->deinit();
            delete map;
        }
        // The report is written while the manager is destroyed, so the check has to follow the
        // kill. The next case also needs an empty registry, as its grid uses the same ids again.
        MapManager::kill();
        EXPECT_FALSE(std::filesystem::exists("MapStreamingLeak"));
    }
}

// Queued jobs of a map that goes are taken back: the worker never sees it, nobody is told.
TEST_F(MapManagerTest, DeletingAMapWithAQueuedJobWithdrawsTheJob)
{
    Grid grid(manager(), 3, 100.f);
    manager().setStreamingRadius(1);
    manager().setStreamingFlags(mivom::MapStreamingHorizontal);
    manager().setBackgroundJobs(mivom::MapJobInit | mivom::MapJobDeinit);
    manager().setCurrentMap(grid.map(5));
    // Queues jobs for maps 4, 5 and 6, the middle row of the grid. The worker is not started yet,
    // so map 6 is certain to be in flight when it is deleted; starting it earlier would make this
    // a race.
    manager().update();
    ASSERT_TRUE(manager().isInFlight(grid.map(6)));
    delete grid.map(6);
    // Slot 5 holds map 6, as ids start at 1. It is cleared so that the grid keeps no pointer to
    // the deleted map.
    grid.maps[5] = nullptr;
    EXPECT_EQ(manager().getStreamedMapIds(), (std::vector<int>{4, 5}));

    manager().startBackgroundLoading();
    // The wait is bounded: 20000 turns of at least 500 microseconds are about ten seconds. A job
    // that never ends then shows up as a failed expectation, not as a hang.
    for (int frame = 0; frame < 20000 && (manager().isInFlight(grid.map(4)) || manager().isInFlight(grid.map(5))); ++frame)
    {
        manager().update();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    EXPECT_TRUE(grid.map(4)->isInitialised());
    EXPECT_TRUE(grid.map(5)->isInitialised());
    manager().deinitAll();
}

TEST_F(MapManagerTest, TheLeakReportListsEachMapStillStreamedAtTheEnd)
{
    map_grid::ScopedWorkingDirectory workingDirectory(dir.path());
    Grid grid(manager(), 2, 100.f);
    // Prepared before there is a current map, so the report gives "default" as its origin. Map 2
    // is streamed later by the update, with m1 current, and is listed as coming from m1.
    manager().prepareMap(1, false, false, true);
    manager().setStreamingRadius(1);
    manager().setStreamingFlags(mivom::MapStreamingHorizontal);
    manager().setCurrentMap(grid.map(1));
    manager().update();
    // Deliberately without deinitAll: both maps must still be streamed for the report to be
    // written.
    MapManager::kill();
    const std::vector<std::string> lines = linesOf("MapStreamingLeak");
    ASSERT_EQ(lines.size(), 2u);
    // rfind from position 0 can match only at the start, so this tests a prefix and leaves the
    // varying rest of the line open.
    EXPECT_EQ(lines[0].rfind("default > m1 ( -1 ) , in ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("m1 > m2 ( 2 ) , in ", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(" at "), std::string::npos);
}

// A reload reads into a new map and swaps it in only on success.
TEST_F(MapManagerTest, AReloadSwapsTheNewMapInOnlyWhenItsFileGivesOne)
{
    ASSERT_TRUE(manager().loadScene(writeScene("forest", {writeMap("a", 1)})));
    Map* old = manager().getMap(1);
    Zone* zone = old->getZone();
    mivom::Sprite* body = new mivom::Sprite();
    old->setTrackedSprite(body, 0, true);
    manager().setCurrentMap(old);
    manager().prepareMap(1, false, false, true);

    {
        testing_support::CaptureReports reports;
        // Two ways to fail: a known id with no file, then a good file with an id nobody holds.
        // Both return null, and the old map must stay registered and initialised.
        EXPECT_EQ(manager().reloadMap(dir.path() + "missing.map", 1), nullptr);
        EXPECT_EQ(manager().reloadMap(dir.path() + "a.map", 42), nullptr) << "unknown id";
    }
    EXPECT_EQ(manager().getMap(1), old);
    EXPECT_TRUE(old->isInitialised());

    const std::string changed = dir.write("a2.map", "Map renamed\n{\n\tid 1\n\tsize { x 300 y 200 }\n}\n");
    // From here on old must not be used, since a successful reload removes that map. The new one
    // takes over its current status, tracked sprite and place in the zone, but is not streamed
    // until it is prepared.
    Map* fresh = manager().reloadMap(changed, 1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(manager().getMap(1), fresh);
    EXPECT_EQ(fresh->getName(), "renamed");
    EXPECT_EQ(fresh->getSize(), mivop::Vector2<float>(300.f, 200.f));
    EXPECT_EQ(manager().getCurrentMap(), fresh);
    EXPECT_EQ(fresh->getTrackedSprite(), body);
    EXPECT_EQ(fresh->getZone(), zone);
    EXPECT_EQ(zone->getMaps(), std::vector<Map*>{fresh});
    EXPECT_TRUE(manager().getStreamedMapIds().empty()) << "the old map went with its entry";
}

TEST_F(MapManagerTest, APackListsTheMapsWithAFileAndLeavesOutNamesThatCannotBeReadBack)
{
    // A pack line is a name, a space and a path. A space inside the name would shift the path, and
    // names or paths with separators, "..", or an absolute root are left out as well. Only "town"
    // and "wood" remain.
    const struct
    {
        std::string name;
        std::string file;
        bool listed;
    } maps[] = {
        {"town", "maps/town.map", true},
        {"noFile", "", false},
        {"a/b", "maps/ab.map", false},
        {"..", "maps/up.map", false},
        {"up", "../outside.map", false},
        {"abs", "/etc/abs.map", false},
        {"two words", "maps/two.map", false},
        {"wood", "wood.map", true},
    };
    int id = 1;
    for (const auto& entry : maps)
    {
        Map* map = new Map(id++);
        map->setName(entry.name);
        map->setFilePath(entry.file);
        manager().registerMap(map);
    }
    const std::string path = dir.path() + "world.pack";
    {
        testing_support::CaptureReports reports;
        // Leaving entries out does not count as failure; only a pack that cannot be written
        // returns false, as the last call shows.
        EXPECT_TRUE(manager().savePack(path, "text"));
    }
    const std::vector<std::string> lines = linesOf(path);
    // Five header lines, "Node Root", the two braces and the two listed maps make ten.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "// " + std::string(91, '_'));
    EXPECT_EQ(lines[2], "//|" + std::string(8, '\t') + "Scene File");
    EXPECT_EQ(lines[5], "Node Root");
    EXPECT_EQ(lines[6], "{");
    EXPECT_EQ(lines[7], "\ttown maps/town.map");
    EXPECT_EQ(lines[8], "\twood wood.map");
    EXPECT_EQ(lines[9], "}");

    testing_support::CaptureReports reports;
    EXPECT_FALSE(manager().savePack(dir.path() + "no/such/dir/world.pack", "binary"));
    EXPECT_NE(reports.str().find("Unable to load pack file : "), std::string::npos);
}

// Scene names come from the files: one that is no plain file name is refused, and the
// others are still written.
TEST_F(MapManagerTest, SavingScenesRefusesNamesThatLeaveTheDirectory)
{
    // One level below dir, so "../escape" would land at dir's escape.scene, exactly where the
    // check below looks.
    const std::string out = dir.path() + "out/";
    std::filesystem::create_directory(out);
    for (const std::string& name : {std::string("../escape"), std::string("fine")})
    {
        Scene* scene = new Scene();
        scene->setName(name);
        Zone* zone = new Zone();
        zone->addMap(new Map(name == "fine" ? 1 : 2));
        scene->addZone(zone);
        manager().registerScene(scene);
    }
    testing_support::CaptureReports reports;
    // One refused scene makes the whole result false, even though fine.scene is written.
    EXPECT_FALSE(manager().saveScenes(out));
    EXPECT_TRUE(std::filesystem::exists(out + "fine.scene"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "escape.scene"));
    EXPECT_NE(reports.str().find("../escape"), std::string::npos);
}

namespace
{
    /// Records the transition events the manager sends, with their two scene names.
    class TransitionRecorder : public mivom::EventObserver
    {
    public:
        // Reads the event's data as two adjacent strings, the scene left and the scene entered.
        // That holds for the two transition events, so the recorder must not be registered for
        // types with other data. The text is copied, so the record does not depend on the event
        // afterwards.
        void onEvent(mivom::Event* event) override
        {
            const std::string* names = static_cast<const std::string*>(event->data);
            events.push_back(std::to_string(event->getType()) + " " + names[0] + " > " + names[1]);
        }
        std::vector<std::string> events;
    };
}

// The player walks off the last map of a scene into a map of another scene that is not
// loaded: the world map names the scene's file, which is loaded, and the scene left goes.
TEST_F(MapManagerTest, WarpingIntoAMapThatIsNotLoadedCrossesToItsSceneThroughTheWorldMap)
{
    manager().setAutoResourceLoading(false);
    const std::string forest = writeScene("forest", {writeLinkedMap("west", 1, 0.f, 2, 0)});
    const std::string hills = writeScene("hills", {writeLinkedMap("east", 2, 100.f, 0, 1)});
    WorldMap world;
    ASSERT_TRUE(world.load(dir.write("worldMap", "WorldMap {\n Scene forest { filename " + forest +
                                                     " Zone { Map 1 { } } }\n Scene hills { filename " + hills +
                                                     " Zone { Map 2 { } } }\n}")));
    manager().setWorldMap(&world);
    // Only forest is loaded. Map 1 names map 2 as its right neighbour, but just the world map
    // knows which file holds it.
    ASSERT_TRUE(manager().loadScene(forest));
    TransitionRecorder transitions;
    manager().addObserver(mivom::MapTransitionStarted, &transitions);
    manager().addObserver(mivom::MapTransitionFinished, &transitions);

    mivom::Sprite* body = new mivom::Sprite();
    body->sf::Transformable::setPosition(80.f, 50.f);
    manager().getMap(1)->setTrackedSprite(body, 0, true);
    manager().setCurrentMap(manager().getMap(1));
    manager().update();
    const int frames = map_grid::walk(manager(), *body, mivom::MapDirectionRight, 10.f);
    EXPECT_GT(frames, 0);

    Map* east = manager().getCurrentMap();
    ASSERT_NE(east, nullptr);
    EXPECT_EQ(east->getId(), 2);
    EXPECT_EQ(east->getTrackedSprite(), body);
    // East begins at x 100, yet the sprite is not moved to local coordinates: after 3 frames, say,
    // x would be 80 + 30 = 110.
    EXPECT_EQ(body->getPosition(0), mivop::Vector2<float>(80.f + 10.f * frames, 50.f)) << "the world position is kept";
    EXPECT_EQ(manager().getScene("forest"), nullptr);
    EXPECT_NE(manager().getScene("hills"), nullptr);
    EXPECT_EQ(manager().getMap(1), nullptr);
    EXPECT_EQ(manager().getPreviousMap(), nullptr) << "it went with its scene";
    EXPECT_EQ(transitions.events, (std::vector<std::string>{"180 forest > hills", "181 forest > hills"}));

    // And back through a change of map by id.
    manager().changeMap(1, nullptr, -1, false, nullptr);
    ASSERT_NE(manager().getCurrentMap(), nullptr);
    EXPECT_EQ(manager().getCurrentMap()->getId(), 1);
    EXPECT_EQ(manager().getCurrentMap()->getTrackedSprite(), body);
    EXPECT_EQ(manager().getScene("hills"), nullptr);
    EXPECT_EQ(transitions.events.size(), 4u);
    // The recorder is a local and the manager lives until TearDown, so it must be removed before
    // the test returns.
    manager().removeObserver(mivom::MapTransitionStarted, &transitions);
    manager().removeObserver(mivom::MapTransitionFinished, &transitions);
    manager().deinitAll();
}

// The frame's draw goes layer id by layer id across every drawn map, not map by map: a
// front layer of a neighbour covers a back layer of the current map.
TEST_F(MapManagerTest, TheUpdateDrawsTheLayersOfAllDrawnMapsByDescendingId)
{
    mivom::SFMLManager* sfml = mivom::SFMLManager::getInstance();
    sfml->setVideoMode(200, 100, false, 32);
    sfml->setFramerateLimit(0);
    sfml->createWindow();
    Grid grid(manager(), 2, 100.f);
    // Red covers x 90 to 110 on layer 1 of map 1. Green starts at the left edge of map 2, so it
    // covers x 100 to 120 on layer 0. They overlap from 100 to 110, and pixel 105 there shows
    // which was drawn last.
    grid.map(1)->getLayer(1, true)->addSprite(world_test::solidSprite(sf::Color::Red, 90.f, 40.f, 20), true);
    grid.map(2)->getLayer(0, true)->addSprite(world_test::solidSprite(sf::Color::Green, 0.f, 40.f, 20), true);
    manager().setStreamingRadius(1);
    manager().setStreamingFlags(mivom::MapStreamingHorizontal);
    manager().setCurrentMap(grid.map(1));
    manager().update();
    sf::RenderTexture* target = sfml->getRenderTexture();
    // The first update brought the neighbour in; clearing wipes what it drew, so the picture comes
    // from the second update alone.
    target->clear(sf::Color::Black);
    manager().update();
    // SFML needs display before the texture of a render target can be read.
    target->display();
    const sf::Image shot = target->getTexture().copyToImage();
    EXPECT_TRUE(drawing::pixelIs(shot, 95, 50, sf::Color::Red));
    EXPECT_TRUE(drawing::pixelIs(shot, 105, 50, sf::Color::Green)) << "layer 0 of map 2 in front";
    EXPECT_TRUE(drawing::pixelIs(shot, 115, 50, sf::Color::Green));
    manager().deinitAll();
    // Killed here rather than in TearDown, so that the manager is gone before the window and the
    // SFML singleton are.
    MapManager::kill();
    sfml->destroyWindow();
    mivom::SFMLManager::kill();
}
