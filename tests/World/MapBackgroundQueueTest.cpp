#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "World/MapBackgroundQueue.h"
#include "World/MapGridSupport.h"
#include "World/WorldSupport.h"

using map_grid::CountingMap;
using mivom::Map;
using mivom::MapBackgroundQueue;
using mivom::MapLoadRequest;
using mivom::MapLoadResult;
using world_test::WorldTest;

// The map queue's jobs, cancellations and results. Most cases stand in for the worker with
// the queue's own worker steps, one job at a time, so that each step is seen; the last runs
// the real worker.

namespace
{
    /// Keeps every result it hears of.
    class RecordingListener : public mivom::MapJobListener
    {
    public:
        void onMapJobDone(const MapLoadResult& result) override { results.push_back(result); }
        std::vector<MapLoadResult> results;
    };

    class MapBackgroundQueueTest : public WorldTest
    {
    protected:
        void TearDown() override
        {
            forgetResults();
            MapBackgroundQueue::kill();
            WorldTest::TearDown();
        }

        /// Deletes the maps the jobs made and forgets the results.
        void forgetResults()
        {
            for (const MapLoadResult& result : listener.results)
                if (result.map && (result.done & (mivom::MapJobCreate | mivom::MapJobFetchPrototype)))
                {
                    result.map->deinit();
                    delete result.map;
                }
            listener.results.clear();
        }

        /// The worker's part of the oldest job, as the worker does it; false when none waits.
        bool workOne()
        {
            MapLoadRequest job;
            if (!queue->popRequest(job))
                return false;
            MapBackgroundQueue::runWorkerSteps(job);
            queue->pushResult(job);
            return true;
        }

        /// Works and delivers until nothing is left.
        void drain()
        {
            for (int round = 0; round < 100 && queue->hasPendingWork(); ++round)
            {
                workOne();
                queue->update();
            }
        }

        MapBackgroundQueue* queue = MapBackgroundQueue::getInstance();
        RecordingListener listener;
    };
}

TEST_F(MapBackgroundQueueTest, AnIdenticalRequestIsRefusedAndOtherFlagsAreQueued)
{
    Map map(1);
    EXPECT_EQ(queue->enqueue(MapLoadRequest(mivom::MapJobInit, 7, 1, "", &map)), 7);
    EXPECT_EQ(queue->enqueue(MapLoadRequest(mivom::MapJobInit, 7, 1, "", &map)), -1);
    EXPECT_EQ(queue->enqueue(MapLoadRequest(mivom::MapJobDeinit, 7, 1, "", &map)), 7);
    EXPECT_EQ(queue->enqueue(MapLoadRequest(mivom::MapJobInit, 0, 1, "", &map)), -1) << "no key";

    // With no worker, cancelling everything and one update leaves nothing to wait for.
    queue->cancelAll();
    queue->update();
    EXPECT_FALSE(queue->hasPendingWork());
    EXPECT_FALSE(map.isPrepared());
}

TEST_F(MapBackgroundQueueTest, JobsRunTheirStepsAndReachTheirListener)
{
    const std::string file = dir.write("town.map", "Map town\n{\n\tid 4\n\tsize { x 64 y 48 }\n}\n");
    const struct
    {
        const char* name;
        int flags;
        std::string path;
        bool mapAfter;
        int done;
        bool initialised;
    } cases[] = {
        {"make, init, deinit and delete", 1 | 4 | 8 | 16, "", false, 29, false},
        {"make and init", 1 | 4, "", true, 5, true},
        {"read", 2, file, true, 2, false},
        {"make, read and init", 1 | 2 | 4, file, true, 7, true},
        {"read a file that is missing", 2 | 4, dir.path() + "missing.map", false, 0, false},
    };
    int key = 1;
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        forgetResults();
        ASSERT_GT(queue->enqueue(MapLoadRequest(entry.flags, key, 4, entry.path, nullptr, &listener)), 0);
        drain();
        ASSERT_EQ(listener.results.size(), 1u);
        const MapLoadResult& result = listener.results.front();
        EXPECT_EQ(result.key, key);
        EXPECT_EQ(result.mapId, 4);
        EXPECT_EQ(result.done, entry.done);
        ASSERT_EQ(result.map != nullptr, entry.mapAfter);
        if (result.map)
        {
            EXPECT_EQ(result.map->getId(), 4);
            EXPECT_EQ(result.map->isInitialised(), entry.initialised);
            if (!entry.path.empty())
            {
                EXPECT_EQ(result.map->getName(), "town");
                EXPECT_EQ(result.map->getFilePath(), entry.path);
            }
        }
        ++key;
    }
}

// A cancelled job never reaches its listener; its map goes when the cancellation says so,
// and always when the job made it (nobody else could ever have it).
TEST_F(MapBackgroundQueueTest, CancelledJobsAreDroppedAndTheMapsTheyMadeDeleted)
{
    const struct
    {
        const char* name;
        bool ranFirst;
        bool deleteMap;
    } cases[] = {
        {"while queued", false, false},
        {"while queued, with its map", false, true},
        {"after it ran", true, false},
        {"after it ran, with its map", true, true},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        // The leak checker sees a map that is kept by nobody; ASan a map deleted twice.
        CountingMap* own = entry.deleteMap ? new CountingMap(2) : nullptr;
        CountingMap kept(3);
        Map* given = entry.deleteMap ? static_cast<Map*>(own) : &kept;
        queue->enqueue(MapLoadRequest(mivom::MapJobInit, 10, 2, "", given, &listener));
        queue->enqueue(MapLoadRequest(mivom::MapJobCreate | mivom::MapJobInit, 11, 5, "", nullptr, &listener));
        if (entry.ranFirst)
        {
            workOne();
            workOne();
        }
        queue->cancel(10, entry.deleteMap);
        queue->cancel(11, false);
        queue->update();
        queue->update();
        EXPECT_TRUE(listener.results.empty());
        EXPECT_FALSE(queue->hasPendingWork());
        if (!entry.deleteMap)
        {
            EXPECT_EQ(kept.isPrepared(), entry.ranFirst);
            kept.deinit();
        }
    }
}

TEST_F(MapBackgroundQueueTest, APostedKeyRevivesItsCancellation)
{
    Map map(1);
    queue->cancel(3, false);
    queue->enqueue(MapLoadRequest(mivom::MapJobInit, 3, 1, "", &map, &listener));
    drain();
    ASSERT_EQ(listener.results.size(), 1u);
    EXPECT_TRUE(map.isInitialised());
    listener.results.clear();
    EXPECT_FALSE(queue->uncancel(3));
    map.deinit();
}

// Withdrawing takes a job back wherever it stands: waiting, or done by the worker and not
// yet delivered.
TEST_F(MapBackgroundQueueTest, AWithdrawnJobIsNeverDelivered)
{
    Map waiting(1);
    Map done(2);
    queue->enqueue(MapLoadRequest(mivom::MapJobInit, 1, 1, "", &waiting, &listener));
    queue->enqueue(MapLoadRequest(mivom::MapJobInit, 2, 2, "", &done, &listener));
    queue->enqueue(MapLoadRequest(mivom::MapJobCreate, 3, 3, "", nullptr, &listener));
    MapLoadRequest first;
    ASSERT_TRUE(queue->popRequest(first));
    queue->enqueue(first); // back at the end: the job of map 2 is next
    workOne();
    workOne();
    queue->withdraw(2);
    queue->withdraw(3);
    queue->withdraw(1);
    EXPECT_FALSE(queue->hasPendingWork());
    queue->update();
    EXPECT_TRUE(listener.results.empty());
    EXPECT_TRUE(done.isPrepared()) << "what the worker did stays done";
    done.deinit();
}

TEST_F(MapBackgroundQueueTest, TheWorkerRunsManyJobsAndEachIsDeliveredOnce)
{
    std::vector<CountingMap*> maps;
    for (int id = 1; id <= 20; ++id)
        maps.push_back(new CountingMap(id));
    queue->startWorker();
    EXPECT_TRUE(queue->isWorkerStarted());
    for (CountingMap* map : maps)
        queue->enqueue(MapLoadRequest(mivom::MapJobInit, map->getId(), map->getId(), "", map, &listener));
    for (int frame = 0; frame < 20000 && listener.results.size() < maps.size(); ++frame)
    {
        queue->update();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_EQ(listener.results.size(), maps.size());
    for (std::size_t i = 0; i < maps.size(); ++i)
    {
        EXPECT_EQ(listener.results[i].map, maps[i]) << "in the order posted";
        EXPECT_EQ(maps[i]->inits, 1);
        EXPECT_TRUE(maps[i]->isInitialised());
    }
    queue->stopWorkers();
    EXPECT_FALSE(queue->isWorkerStarted());
    listener.results.clear();
    for (CountingMap* map : maps)
    {
        map->deinit();
        delete map;
    }
}
