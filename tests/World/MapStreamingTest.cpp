/*
 * Builds small square worlds of 100-unit maps, numbered from 1 row by row, and checks which maps
 * the map manager loads, draws and makes current as sprites move through them. A typical test sets
 * the streaming radius and flags, makes a map current and calls the manager's update, which does
 * the streaming. Where jobs go to the map worker, the test must settle before it reads what is
 * loaded. The manager and the background queue are singletons shared by the tests, so they are
 * killed between tests, and between the cases of several tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Core/EngineEventType.h"
#include "Graphics/Sprite.h"
#include "World/Map.h"
#include "World/MapBackgroundQueue.h"
#include "World/MapLayer.h"
#include "World/MapManager.h"
#include "World/Zone.h"
#include "World/ZoneLayerParallax.h"
#include "World/MapGridSupport.h"
#include "support/TempDir.h"

using map_grid::CountingMap;
using map_grid::Grid;
using mivom::Map;
using mivom::MapManager;

// The current map, moves between maps and streaming, on worlds typed by hand. Nothing here
// draws, so no display is needed.

namespace
{
    // The Grid of a test is a local of the test body, so it is already gone when TearDown runs.
    class MapStreamingTest : public ::testing::Test
    {
    protected:
        // Runs even when an ASSERT has cut the test body short, so settings and queued jobs of a
        // failed test do not reach the next one.
        void TearDown() override
        {
            MapManager::kill();
            mivom::MapBackgroundQueue::kill();
        }

        // Asks for the instance at each call instead of keeping a reference: several tests kill
        // the manager between cases, and a kept reference would still name the old one.
        MapManager& manager() { return *MapManager::getInstance(); }

        // The first test makes this the working directory, so the relative file name it looks for
        // at the end is resolved in here.
        testing_support::TempDir dir;
    };

    /// A tour of the 3 x 3 world that crosses each of its twelve inner edges at least once.
    const std::vector<int> tourOfEveryEdge = {1, 2, 3, 6, 9, 8, 7, 4, 5, 6, 5, 8, 5, 2, 1, 4};
}

// The walk of the 3 x 3 world, with the streaming steps done at once and on the map worker:
// each crossing changes the current map and tells the map left; afterwards exactly the new
// map and its four-neighbourhood are loaded, none loaded twice; at the end nothing leaks.
TEST_F(MapStreamingTest, BodyWalkedAcrossEveryEdgeOfA3x3WorldStreamsItsNeighbourhood)
{
    const struct
    {
        const char* name;
        // With 0 the update does the loading and releasing itself; with both bits set the two
        // kinds of job go to the worker.
        int backgroundJobs;
    } cases[] = {
        {"at once", 0},
        {"on the map worker", mivom::MapJobInit | mivom::MapJobDeinit},
    };
    for (const auto& mode : cases)
    {
        SCOPED_TRACE(mode.name);
        // Lives until the end of the case, so the working directory is still the temporary one
        // when the leak file is looked for.
        map_grid::ScopedWorkingDirectory workingDirectory(dir.path());
        Grid grid(manager(), 3, 100.f);
        manager().setStreamingRadius(1);
        manager().setStreamingFlags(mivom::MapStreamingHorizontal | mivom::MapStreamingVertical);
        manager().setBackgroundJobs(mode.backgroundJobs);
        if (mode.backgroundJobs)
            manager().startBackgroundLoading();

        // Handed to map 1 below and never deleted by the test. It starts in the middle of the map,
        // 50 units from each edge.
        mivom::Sprite* body = new mivom::Sprite();
        body->sf::Transformable::setPosition(50.f, 50.f);
        grid.map(1)->setTrackedSprite(body, 0, true);
        manager().setCurrentMap(grid.map(1));
        manager().update();
        // Called in both modes so that the checks are the same; on the worker, reading the loaded
        // maps without it would race with the jobs still out.
        map_grid::settle(manager(), grid);
        EXPECT_EQ(grid.initialisedIds(), grid.neighbourhood(1));

        for (std::size_t step = 1; step < tourOfEveryEdge.size(); ++step)
        {
            const int from = tourOfEveryEdge[step - 1];
            const int to = tourOfEveryEdge[step];
            SCOPED_TRACE("from " + std::to_string(from) + " to " + std::to_string(to));
            // The recorder is a local of one step and watches just the map about to be left, so an
            // event sent to the wrong map leaves its lists empty.
            map_grid::ChangeRecorder left;
            grid.map(from)->addObserver(mivom::MapChanged, &left);

            EXPECT_GT(map_grid::walk(manager(), *body, grid.directionTo(from, to), 10.f), 0);
            // The map holds a pointer to the recorder, so it must be taken off before the recorder
            // goes out of scope.
            grid.map(from)->removeObserver(mivom::MapChanged, &left);
            // An ASSERT, because the next step starts from this map: after one missed crossing the
            // rest of the tour would report nothing useful.
            ASSERT_EQ(manager().getCurrentMap(), grid.map(to));
            EXPECT_EQ(manager().getPreviousMap(), grid.map(from));
            EXPECT_EQ(grid.map(to)->getTrackedSprite(), body);
            // One entry means the crossing was told once. The sender is the manager, although the
            // observer was added to the map.
            EXPECT_EQ(left.senders, std::vector<mivom::EventObservable*>{&manager()});
            EXPECT_EQ(left.entered, std::vector<Map*>{grid.map(to)});

            map_grid::settle(manager(), grid);
            EXPECT_EQ(grid.initialisedIds(), grid.neighbourhood(to));
            const std::vector<int> streamed = manager().getStreamedMapIds();
            // Compared as sets, since the order of the streamed ids does not matter here.
            EXPECT_EQ(std::set<int>(streamed.begin(), streamed.end()), grid.neighbourhood(to));
            // The difference stays right over repeated visits: a map loaded, released and loaded
            // again has 2 inits and 1 deinit, so 1. A map loaded twice without a release would
            // give 2.
            for (const CountingMap* map : grid.maps)
                EXPECT_EQ(map->inits - map->deinits, map->isInitialised() ? 1 : 0) << "map " << map->getId();
        }

        // Releases the maps while the manager still lives; the two checks below need it to answer.
        manager().deinitAll();
        EXPECT_TRUE(manager().getStreamedMapIds().empty());
        EXPECT_TRUE(grid.initialisedIds().empty());
        // The second mode needs a new manager and queue without the settings of the first. The
        // leak file is looked for after both are gone.
        MapManager::kill();
        mivom::MapBackgroundQueue::kill();
        EXPECT_FALSE(std::filesystem::exists("MapStreamingLeak"));
    }
}

// No radius, flag or job is set here, so this pins down what a new manager does by itself:
// neighbours are neither loaded nor drawn.
TEST_F(MapStreamingTest, WithTheConstructionValuesOnlyTheCurrentMapIsLoadedAndDrawn)
{
    Grid grid(manager(), 3, 100.f);
    manager().setCurrentMap(grid.map(5));
    manager().update();
    EXPECT_EQ(grid.initialisedIds(), std::set<int>{5});
    EXPECT_EQ(manager().getDrawnMaps(), std::vector<Map*>{grid.map(5)});
    // The update has dealt with the change made by setCurrentMap, so the flag is down again once
    // it returns.
    EXPECT_FALSE(manager().hasMapChanged());
    manager().deinitAll();
}

// The order matters as well as the content. Around map 5 the neighbours come as up 2, right 6,
// down 8, left 4, leaving out the directions not followed, and the current map comes last, so it
// is drawn over them.
TEST_F(MapStreamingTest, DrawnMapsAreTheFollowedNeighboursThenTheCurrentMap)
{
    Grid grid(manager(), 3, 100.f);
    const struct
    {
        int flags;
        std::vector<int> drawn;
    } cases[] = {
        {mivom::MapStreamingHorizontal, {6, 4, 5}},
        {mivom::MapStreamingVertical, {2, 8, 5}},
        {mivom::MapStreamingHorizontal | mivom::MapStreamingVertical, {2, 6, 8, 4, 5}},
    };
    for (const auto& entry : cases)
    {
        manager().setStreamingFlags(entry.flags);
        manager().setStreamingRadius(1);
        // Each case passes through having no current map, so the list compared below comes from
        // this case's flags and not from the case before.
        manager().setCurrentMap(nullptr);
        manager().update();
        manager().setCurrentMap(grid.map(5));
        manager().update();
        std::vector<int> drawn;
        for (const Map* map : manager().getDrawnMaps())
            drawn.push_back(map->getId());
        EXPECT_EQ(drawn, entry.drawn) << "flags " << entry.flags;
    }
    manager().deinitAll();
}

// Directions are bits, and the split lists the single bits set. With flags 1 it also adds the
// union of two neighbouring bits when both are set: 15 gives 1|2 = 3, 2|4 = 6 and 4|8 = 12, but
// not 8|1 = 9. In 5 and 10 no two set bits are neighbours, so nothing is added.
TEST_F(MapStreamingTest, SplitDirectionsAddsTheUnionOfNeighbouringBitsWhileStreamingFollowsLinks)
{
    const struct
    {
        int flags;
        int directions;
        std::vector<int> split;
    } cases[] = {
        {0, 15, {1, 2, 4, 8}},
        {1, 15, {1, 2, 3, 4, 6, 8, 12}},
        {1, 5, {1, 4}},
        {1, 10, {2, 8}},
        {2, 9, {1, 8}},
        {0, 0, {}},
    };
    for (const auto& entry : cases)
    {
        manager().setStreamingFlags(entry.flags);
        EXPECT_EQ(manager().splitDirections(entry.directions), entry.split) << entry.flags << " " << entry.directions;
    }
    // The complement stays within the four direction bits: 15 - 5 = 10.
    EXPECT_EQ(MapManager::complementDirections(5), 10);
}

// A map queued for a background init counts as streamed from the moment it is queued: a
// second streaming run does not queue it again, and it is loaded exactly once.
TEST_F(MapStreamingTest, MapsQueuedForBackgroundInitAreStreamedOnceAndLoadedOnce)
{
    Grid grid(manager(), 3, 100.f);
    manager().setStreamingRadius(1);
    manager().setStreamingFlags(mivom::MapStreamingHorizontal);
    // The worker is not started yet, so the jobs queued by the next update stay in the queue and
    // can be looked at.
    manager().setBackgroundJobs(mivom::MapJobInit);
    manager().setCurrentMap(grid.map(5));
    manager().update();
    // The current map 5 goes through the queue like its neighbours: it is listed as streamed here,
    // while the check below finds no map initialised.
    EXPECT_EQ(manager().getStreamedMapIds(), (std::vector<int>{4, 5, 6}));
    EXPECT_TRUE(manager().isInFlight(grid.map(4)));
    EXPECT_TRUE(grid.initialisedIds().empty()) << "no worker yet";

    // The same map made current again streams again: nothing is queued twice.
    manager().setCurrentMap(grid.map(5));
    manager().update();
    // Started after both streaming runs, so that the second run met the jobs of the first still
    // waiting. Started earlier, the worker could have finished them and hidden a double queueing.
    manager().startBackgroundLoading();
    map_grid::settle(manager(), grid);
    EXPECT_EQ(grid.initialisedIds(), (std::set<int>{4, 5, 6}));
    for (int id : {4, 5, 6})
        EXPECT_EQ(grid.map(id)->inits, 1) << id;
    manager().deinitAll();
}

// A sprite that keeps its world position is converted to the new map's coordinates: world (130,
// 40) less map 2's place (100, 0) gives (30, 40). A position passed in is taken as local to the
// new map, so (7, 8) stays (7, 8).
TEST_F(MapStreamingTest, MovesPlaceTheSpriteAndOnlyThePlayersChangeTheCurrentMap)
{
    const struct
    {
        const char* name;
        bool player;
        bool withPosition;
        float x, y;         // local position in the new map afterwards
        bool changesCurrent;
    } cases[] = {
        {"player keeps its world position", true, false, 30.f, 40.f, true},
        {"player placed at a position", true, true, 7.f, 8.f, true},
        {"other sprite keeps its world position", false, false, 30.f, 40.f, false},
        {"other sprite placed at a position", false, true, 7.f, 8.f, false},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        Grid grid(manager(), 2, 100.f);
        mivom::Sprite* body = new mivom::Sprite();
        body->sf::Transformable::setPosition(130.f, 40.f); // world (130, 40): inside map 2
        grid.map(1)->setTrackedSprite(body, 0, true);
        mivom::Sprite* other = new mivom::Sprite();
        other->sf::Transformable::setPosition(130.f, 40.f);
        // Layer 3 instead of the player's layer 0, so the check of the layer id can tell that the
        // sprite kept its own layer.
        grid.map(1)->getLayer(3, true)->addSprite(other, true);
        manager().setCurrentMap(grid.map(1));
        map_grid::ChangeRecorder left;
        grid.map(1)->addObserver(mivom::MapChanged, &left);

        mivom::Sprite* moved = entry.player ? body : other;
        const mivop::Vector2<float> position(7.f, 8.f);
        // A null sprite means the tracked one, the player. Layer -1 keeps the layer id the sprite
        // has, and the false asks for the move at once instead of through the layers' queues.
        manager().moveToMap(grid.map(2), mivom::MapDirectionRight, entry.player ? nullptr : other, -1, false,
                            entry.withPosition ? &position : nullptr);
        grid.map(1)->removeObserver(mivom::MapChanged, &left);

        EXPECT_EQ(moved->getParent(), grid.map(2));
        // Must stop the test on failure, because the next line reads through the pointer.
        ASSERT_NE(moved->getLayer(), nullptr);
        EXPECT_EQ(moved->getLayer()->getId(), entry.player ? 0 : 3);
        EXPECT_EQ(moved->sf::Transformable::getPosition(), sf::Vector2f(entry.x, entry.y));
        EXPECT_EQ(manager().getCurrentMap(), entry.changesCurrent ? grid.map(2) : grid.map(1));
        EXPECT_EQ(left.entered.size(), entry.changesCurrent ? 1u : 0u);
        // The new map takes over the tracked sprite when the player moves; another sprite arriving
        // leaves that role alone.
        EXPECT_EQ(grid.map(2)->getTrackedSprite() == body, entry.player);
        // The next case registers maps with the same ids, so it needs a manager that does not know
        // these.
        MapManager::kill();
    }
}

TEST_F(MapStreamingTest, RequestedChangeIsAppliedAtTheEndOfTheNextUpdateEvenWithoutACurrentMap)
{
    Grid grid(manager(), 2, 100.f);
    const mivop::Vector2<float> first(1.f, 2.f);
    // The request is just noted: until an update runs there is still no current map, as checked
    // below.
    manager().requestMapChange(3, &first);
    manager().requestMapChange(4, nullptr); // replaces the first request
    EXPECT_EQ(manager().getCurrentMap(), nullptr);
    manager().update();
    EXPECT_EQ(manager().getCurrentMap(), grid.map(4));
    // The request is applied at the end of the update, so the change is still pending when it
    // returns. A change made before the update, as with setCurrentMap, is already dealt with by
    // then.
    EXPECT_TRUE(manager().hasMapChanged());
    manager().update();
    EXPECT_EQ(manager().getCurrentMap(), grid.map(4)) << "applied once";
    manager().deinitAll();
}

// The last updated map and the drawn list live in the manager: a map that leaves it is in
// neither, so a later map at the same address is not mistaken for it.
TEST_F(MapStreamingTest, UnregisteredOrDeletedMapsLeaveTheDrawnListAndTheCurrentMap)
{
    for (const bool deleteIt : {false, true})
    {
        SCOPED_TRACE(deleteIt ? "deleted" : "unregistered");
        Grid grid(manager(), 2, 100.f);
        manager().setStreamingRadius(1);
        manager().setStreamingFlags(mivom::MapStreamingHorizontal);
        manager().setCurrentMap(grid.map(1));
        manager().update();
        // Map 2, the right-hand neighbour, then map 1. Without map 2 in the list, its removal
        // below would prove nothing.
        ASSERT_EQ(manager().getDrawnMaps().size(), 2u);
        Map* gone = grid.map(2);
        if (deleteIt)
        {
            // No call to unregisterMap in this branch: the deletion alone has to take the map out
            // of the manager.
            gone->deinit();
            delete gone;
        }
        else
        {
            // Unregistering gives the map back without deleting it, so the test releases and
            // deletes it itself.
            manager().unregisterMap(2);
            gone->deinit();
            delete gone;
        }
        // The whole list is emptied, map 1 included, and the next update builds it again from the
        // maps that remain.
        EXPECT_TRUE(manager().getDrawnMaps().empty());
        EXPECT_EQ(manager().getStreamedMapIds(), std::vector<int>{1});
        manager().update();
        EXPECT_EQ(manager().getDrawnMaps(), std::vector<Map*>{grid.map(1)});

        // Unregistering the current map leaves the manager with none.
        manager().unregisterMap(1);
        EXPECT_EQ(manager().getCurrentMap(), nullptr);
        EXPECT_TRUE(manager().getDrawnMaps().empty());
        delete grid.map(1);
        // An update must also work with no current map and with no map left to draw.
        manager().update();
        MapManager::kill();
    }
}

// A body that turns back in the frame after it came in leaves again: the edge it came
// through is armed as it arrives, not only once it has been seen inside.
TEST_F(MapStreamingTest, ABodyThatTurnsBackAtOnceCrossesBack)
{
    Grid grid(manager(), 2, 100.f);
    manager().setStreamingRadius(1);
    manager().setStreamingFlags(mivom::MapStreamingHorizontal);
    mivom::Sprite* body = new mivom::Sprite();
    body->sf::Transformable::setPosition(30.f, 50.f);
    grid.map(1)->setTrackedSprite(body, 0, true);
    manager().setCurrentMap(grid.map(1));
    for (int crossing = 0; crossing < 4; ++crossing)
    {
        // Even crossings go right into map 2, odd ones left back into map 1.
        const int direction = crossing % 2 == 0 ? mivom::MapDirectionRight : mivom::MapDirectionLeft;
        EXPECT_GT(map_grid::walk(manager(), *body, direction, 40.f), 0) << "crossing " << crossing;
        EXPECT_EQ(manager().getCurrentMap(), grid.map(crossing % 2 == 0 ? 2 : 1)) << "crossing " << crossing;
    }
    manager().deinitAll();
}

// A deferred move goes through the layers' queues: the sprite stays where it is until the
// layers update, then stands in the new map, whichever of the two layers updates first.
TEST_F(MapStreamingTest, DeferredMovesLandWhenTheLayersUpdateInEitherOrder)
{
    const struct
    {
        const char* name;
        bool player;
        bool newMapFirst;
        bool withPosition;
        float x, y;
    } cases[] = {
        {"player, old layer first", true, false, false, 30.f, 40.f},
        {"player, new layer first", true, true, false, 30.f, 40.f},
        {"other sprite at a position, new layer first", false, true, true, 7.f, 8.f},
        {"other sprite at a position, old layer first", false, false, true, 7.f, 8.f},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        Grid grid(manager(), 2, 100.f);
        mivom::Sprite* body = new mivom::Sprite();
        body->sf::Transformable::setPosition(130.f, 40.f);
        grid.map(1)->setTrackedSprite(body, 0, true);
        mivom::Sprite* other = new mivom::Sprite();
        other->sf::Transformable::setPosition(130.f, 40.f);
        grid.map(1)->getLayer(0, true)->addSprite(other, true);
        manager().setCurrentMap(grid.map(1));
        // No manager update runs in this test, so nothing streams the two maps in and they are
        // initialised by hand.
        grid.map(1)->init();
        grid.map(2)->init();

        mivom::Sprite* moved = entry.player ? body : other;
        const mivop::Vector2<float> position(7.f, 8.f);
        // The true asks for a deferred move.
        manager().moveToMap(grid.map(2), mivom::MapDirectionRight, entry.player ? nullptr : other, -1, true,
                            entry.withPosition ? &position : nullptr);
        EXPECT_EQ(moved->getLayer(), grid.map(1)->getLayer(0, false)) << "not yet";
        // For the player the current map changes at once, although the sprite itself is still in
        // the old layer.
        EXPECT_EQ(manager().getCurrentMap(), entry.player ? grid.map(2) : grid.map(1));

        // With the new map first, its layer takes the sprite in before the old layer has handled
        // its side of the move; the result must be the same.
        Map* first = entry.newMapFirst ? grid.map(2) : grid.map(1);
        Map* second = entry.newMapFirst ? grid.map(1) : grid.map(2);
        first->update();
        second->update();
        EXPECT_EQ(moved->getLayer(), grid.map(2)->getLayer(0, false));
        EXPECT_EQ(moved->getParent(), grid.map(2));
        EXPECT_EQ(moved->sf::Transformable::getPosition(), sf::Vector2f(entry.x, entry.y));
        // Looked up in both layers, so a sprite left behind as well as a sprite lost would show.
        EXPECT_EQ(grid.map(1)->getLayer(0, false)->findSprite(moved->getId()), nullptr);
        EXPECT_EQ(grid.map(2)->getLayer(0, false)->findSprite(moved->getId()), moved);
        manager().deinitAll();
        MapManager::kill();
    }
}

// The parallax target's movement scrolls the current zone's parallax layers by their ratios;
// a zone left behind gets its offsets back to zero.
TEST_F(MapStreamingTest, TheParallaxTargetScrollsTheCurrentZoneAndAZoneLeftIsReset)
{
    // Declared before the grid, so the zones outlive the maps that are added to them.
    mivom::Zone hills;
    mivom::Zone sea;
    // Makes the setting for layer 0 in a zone that has none yet; findParallax, used for the
    // checks, makes nothing.
    hills.getParallax(0)->setRatio(mivop::Vector2<float>(0.5f, 0.25f));
    sea.getParallax(0)->setRatio(mivop::Vector2<float>(1.f, 1.f));
    Grid grid(manager(), 2, 100.f);
    hills.addMap(grid.map(1));
    sea.addMap(grid.map(2));
    mivom::Sprite target;
    target.sf::Transformable::setPosition(10.f, 10.f);
    manager().setParallaxTarget(&target);
    // The same point as the target's position, so the first update sees no movement and scrolls
    // nothing.
    manager().setParallaxReference(mivop::Vector2<float>(10.f, 10.f));
    manager().setCurrentMap(grid.map(1));
    manager().update();

    target.sf::Transformable::move(20.f, 8.f);
    manager().update();
    // The movement times the ratio: 20 * 0.5 = 10 and 8 * 0.25 = 2.
    EXPECT_EQ(hills.findParallax(0)->getOffset(), mivop::Vector2<float>(10.f, 2.f));
    target.sf::Transformable::move(0.001f, 0.f);
    manager().update();
    EXPECT_EQ(hills.findParallax(0)->getOffset(), mivop::Vector2<float>(10.f, 2.f)) << "too small a move";

    manager().setCurrentMap(grid.map(2));
    manager().update();
    EXPECT_EQ(hills.findParallax(0)->getOffset(), mivop::Vector2<float>(0.f, 0.f));
    target.sf::Transformable::move(4.f, 0.f);
    manager().update();
    // The small move was held back, not lost: 0.001 + 4 = 4.001 at ratio 1. The tolerance of 1e-4
    // is fine enough to tell this from 4.
    EXPECT_NEAR(sea.findParallax(0)->getOffset().getX(), 4.001f, 1e-4f);
    // The target is a local, so the manager must let go of its address; the kill then comes while
    // the zones still exist.
    manager().setParallaxTarget(nullptr);
    MapManager::kill();
}

// The map left is released even when the links streaming follows do not lead back to it:
// moving up with only the horizontal links followed.
TEST_F(MapStreamingTest, TheMapLeftIsReleasedWhenNoFollowedLinkLeadsBackToIt)
{
    Grid grid(manager(), 3, 100.f);
    manager().setStreamingRadius(1);
    manager().setStreamingFlags(mivom::MapStreamingHorizontal);
    mivom::Sprite* body = new mivom::Sprite();
    body->sf::Transformable::setPosition(50.f, 50.f);
    grid.map(5)->setTrackedSprite(body, 0, true);
    manager().setCurrentMap(grid.map(5));
    manager().update();
    EXPECT_EQ(grid.initialisedIds(), (std::set<int>{4, 5, 6}));
    EXPECT_GT(map_grid::walk(manager(), *body, mivom::MapDirectionUp, 20.f), 0);
    ASSERT_EQ(manager().getCurrentMap(), grid.map(2));
    // Needs no settling, since no background job was set and the loading and releasing happen
    // inside the update.
    EXPECT_EQ(grid.initialisedIds(), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(manager().getStreamedMapIds(), (std::vector<int>{1, 2, 3}));
    manager().deinitAll();
}
