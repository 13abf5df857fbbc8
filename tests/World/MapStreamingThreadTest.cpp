#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <chrono>
#include <vector>

#include "Graphics/Sprite.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicsWorld.h"
#include "World/MapBackgroundQueue.h"
#include "World/MapGridSupport.h"
#include "World/MapLayer.h"
#include "World/MapManager.h"
#include "support/TempDir.h"

using map_grid::CountingMap;
using map_grid::Grid;
using mivom::MapManager;

// A world of 4 x 4 maps with sprites and bodies, walked with the map worker on: the worker
// prepares and releases maps (their items, their bodies through the physics world's locked
// queues) while the main thread plays the current map and steps the physics world. Run it
// under ThreadSanitizer too (the "tsan" build): the worker must touch nothing of the main
// thread's but the queues' guarded data.

namespace
{
    const int bodiesPerMap = 5;

    class MapStreamingThreadTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            mivop::PhysicManager::kill();
            mivop::PhysicManager::getInstance()->update(0.f);
        }

        void TearDown() override
        {
            MapManager::kill();
            mivom::MapBackgroundQueue::kill();
            mivop::PhysicManager::kill();
        }

        /// Each map gets 30 sprites and a physics group of its own with a few bodies.
        static void furnish(const Grid& grid)
        {
            for (CountingMap* map : grid.maps)
            {
                mivom::MapLayer* layer = map->getLayer(0, true);
                for (int i = 0; i < 30; ++i)
                {
                    mivom::Sprite* sprite = new mivom::Sprite();
                    sprite->sf::Transformable::setPosition(static_cast<float>(i * 3), static_cast<float>(i * 2));
                    sprite->setDepth(i % 4);
                    layer->addSprite(sprite, true);
                }
                mivop::PhysicGroup* group = new mivop::PhysicGroup(100 + map->getId());
                for (int i = 0; i < bodiesPerMap; ++i)
                    group->addObject(physics_test::ballAt(2.f, 10.f + 15.f * i, 50.f));
                layer->addPhysicGroup(group);
            }
        }

        /// One frame: the body moves (unless its map is still with the worker, as a game
        /// would wait), the world steps, the manager updates.
        static void frame(MapManager& manager, mivom::Sprite& body, float dx, float dy)
        {
            if (!manager.isInFlight(manager.getCurrentMap()))
                body.sf::Transformable::move(dx, dy);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            mivop::PhysicManager::getInstance()->update(0.02f);
            manager.update();
        }

        /// The number of bodies the physics world holds in the maps' groups.
        static std::size_t bodiesInWorld(const Grid& grid)
        {
            mivop::PhysicManager* world = mivop::PhysicManager::getInstance();
            world->flushPending();
            std::size_t count = 0;
            for (const CountingMap* map : grid.maps)
                if (const mivop::PhysicGroup* group = world->getGroup(100 + map->getId()))
                    count += group->getObjects().size();
            return count;
        }

        testing_support::TempDir dir;
    };
}

TEST_F(MapStreamingThreadTest, AWalkWithTheMapWorkerOnLoadsAndReleasesTheNeighbourhood)
{
    map_grid::ScopedWorkingDirectory workingDirectory(dir.path());
    MapManager& manager = *MapManager::getInstance();
    Grid grid(manager, 4, 100.f);
    furnish(grid);
    manager.setStreamingRadius(1);
    manager.setStreamingFlags(mivom::MapStreamingHorizontal | mivom::MapStreamingVertical);
    manager.setBackgroundJobs(mivom::MapJobInit | mivom::MapJobDeinit);
    manager.startBackgroundLoading();

    mivom::Sprite* body = new mivom::Sprite();
    body->sf::Transformable::setPosition(50.f, 50.f);
    grid.map(1)->setTrackedSprite(body, 0, true);
    manager.setCurrentMap(grid.map(1));
    manager.update();

    // A snake through every row, without waiting for the worker between crossings.
    const std::vector<int> tour = {1, 2, 3, 4, 8, 7, 6, 5, 9, 10, 11, 12, 16, 15, 14, 13};
    for (std::size_t step = 1; step < tour.size(); ++step)
    {
        const int direction = grid.directionTo(tour[step - 1], tour[step]);
        const float dx = direction == mivom::MapDirectionRight ? 20.f : direction == mivom::MapDirectionLeft ? -20.f : 0.f;
        const float dy = direction == mivom::MapDirectionDown ? 20.f : 0.f;
        for (int f = 0; f < 20000 && manager.getCurrentMap() != grid.map(tour[step]); ++f)
            frame(manager, *body, dx, dy);
        ASSERT_EQ(manager.getCurrentMap(), grid.map(tour[step])) << "step " << step;
    }

    // Back and forth across one edge, faster than the worker: jobs are taken back and
    // replaced while they are out.
    for (int turn = 0; turn < 6; ++turn)
    {
        const float dx = turn % 2 == 0 ? 20.f : -20.f;
        const mivom::Map* start = manager.getCurrentMap();
        for (int f = 0; f < 20000 && manager.getCurrentMap() == start; ++f)
            frame(manager, *body, dx, 0.f);
        ASSERT_NE(manager.getCurrentMap(), start) << "turn " << turn;
    }

    map_grid::settle(manager, grid);
    const int current = manager.getCurrentMap()->getId();
    EXPECT_EQ(grid.initialisedIds(), grid.neighbourhood(current));
    EXPECT_EQ(bodiesInWorld(grid), grid.neighbourhood(current).size() * bodiesPerMap);
    for (const CountingMap* map : grid.maps)
        EXPECT_EQ(map->inits - map->deinits, map->isInitialised() ? 1 : 0) << "map " << map->getId();

    manager.deinitAll();
    EXPECT_TRUE(grid.initialisedIds().empty());
    EXPECT_EQ(bodiesInWorld(grid), 0u);
    MapManager::kill();
    EXPECT_FALSE(std::filesystem::exists("MapStreamingLeak"));
}
