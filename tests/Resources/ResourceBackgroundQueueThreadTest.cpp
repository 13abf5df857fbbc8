/*
 * Puts the queue under load with its worker running while the test thread posts, cancels, unloads
 * and updates, and then checks that the books balance. Delivery happens in update(), called from
 * the test thread alone, so listeners and tables are read there without locks. Each case first
 * waits, up to a deadline, until the work it needs is done, because the totals mean nothing while
 * jobs are in flight.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Core/SFMLManager.h"
#include "Resources/DataManager.h"
#include "Resources/Image.h"
#include "Resources/ResourceBackgroundQueue.h"
#include "Resources/ResourceTestSupport.h"
#include "support/Display.h"
#include "support/TempDir.h"

using mivom::DataManager;
using mivom::LoadRequest;
using mivom::LoadResult;
using mivom::RequestId;
using mivom::ResourceBackgroundQueue;

// The background queue with its real worker thread, many jobs in flight: loads, cancellations
// of waiting and finished loads, background unloads and foreground loads beside them. Run it
// under ThreadSanitizer too (the "tsan" build): the worker must touch nothing of the main
// thread's but the queue's guarded data.

namespace
{
    class ResourceBackgroundQueueThreadTest : public testing_support::BackgroundQueueFixture
    {
    };
}

TEST_F(ResourceBackgroundQueueThreadTest, ManyJobsCancellationsAndUnloadsInFlightEndConsistent)
{
    const int pictures = 24;
    std::vector<std::string> names;
    for (int i = 0; i < pictures; ++i)
    {
        names.push_back("p" + std::to_string(i));
        // Gives the pictures varied sizes, from 8 to 64 wide and 8 to 48 high. For i = 5 the width
        // is 8 + 65 % 57 = 16 and the height 8 + 35 % 41 = 43.
        testing_support::writeImage(dir.path() + names.back() + ".png", 8 + (i * 13) % 57, 8 + (i * 7) % 41);
    }
    queue->startWorkers();

    // The fixed seed gives the same stream of numbers in each run. The worker's timing still
    // varies, and with it the steps that use up a number, since a cancellation draws one only for
    // a live id.
    std::mt19937 random(20240601);
    testing_support::RecordingListener listener;
    std::vector<RequestId> loads;
    std::set<RequestId> cancelled;
    for (int step = 0; step < 1000; ++step)
    {
        const std::string& name = names[random() % names.size()];
        const std::string path = dir.path() + name + ".png";
        switch (random() % 6)
        {
        case 0:
        case 1:
        {
            const RequestId id = data->loadImage(name, path, &listener, true, "Level");
            // An id that is not above completed belongs to no job and will never be told, so it
            // must stay out of the final count. A load that joins one already out returns that id
            // again; the repeat does no harm, as ids are checked one by one.
            if (id > LoadRequest::completed)
                loads.push_back(id);
            break;
        }
        case 2:
            if (!loads.empty())
            {
                const RequestId id = loads[random() % loads.size()];
                // An id that was already delivered must not enter the cancelled set, or it would
                // count twice below. Nothing can be delivered between this test and the
                // cancellation, because both run on the thread that calls update().
                if (queue->isRequestLive(id))
                {
                    queue->cancelRequest(id, random() % 2 == 0);
                    cancelled.insert(id);
                }
            }
            break;
        case 3:
            data->unloadImage(name, nullptr, true);
            break;
        case 4:
            data->loadImage(name, path, nullptr, false, "Level");
            break;
        default:
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 800));
            break;
        }
        queue->update();
    }

    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // A job passes from waiting to processing to finished, so all three states are asked. Without
    // isProcessing the loop could end while the worker holds a job that is in neither list.
    while ((queue->hasPendingRequests() || queue->isProcessing() || queue->hasPendingResults()) &&
           std::chrono::steady_clock::now() < giveUp)
    {
        queue->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(queue->hasPendingRequests() || queue->isProcessing() || queue->hasPendingResults());

    // Every job was told at most once, and none that was cancelled.
    std::map<RequestId, int> toldCount;
    for (const LoadResult& result : listener.results)
    {
        // A new key starts at 0, so the first telling gives 1 and a second one gives 2 and fails.
        EXPECT_EQ(++toldCount[result.id], 1) << result.id;
        EXPECT_EQ(cancelled.count(result.id), 0u) << result.id;
    }
    // Each count is 0 or 1, so a sum of 1 means that the load was either told or cancelled, never
    // both and never neither. A load whose name was unloaded on the way still counts as told, with
    // a failure.
    for (RequestId id : loads)
        EXPECT_EQ(toldCount.count(id) + cancelled.count(id), 1u) << id;

    // What is loaded is what is recorded, and every image has its texture.
    std::set<std::string> loaded, recorded;
    for (const auto& image : data->getImages())
    {
        loaded.insert(image.first);
        ASSERT_NE(image.second.getImage(), nullptr);
        EXPECT_GT(image.second.getImage()->getSize().x, 0u) << image.first;
    }
    for (const auto& entry : data->getInvGroupMapping())
        recorded.insert(entry.first);
    EXPECT_EQ(loaded, recorded);
}

TEST_F(ResourceBackgroundQueueThreadTest, CancellingEverythingPendingThenFlushingLeavesNothingBehind)
{
    const int pictures = 30;
    for (int i = 0; i < pictures; ++i)
        testing_support::writeImage(dir.path() + "q" + std::to_string(i) + ".png", 256, 256);
    testing_support::RecordingListener listener;
    queue->startWorkers();
    for (int i = 0; i < pictures; ++i)
    {
        const std::string name = "q" + std::to_string(i);
        data->loadImage(name, dir.path() + name + ".png", &listener, true, "Level");
    }
    // The way map streaming flushes: cancel, then update until the worker has nothing left.
    queue->cancelAllPending();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((queue->hasPendingRequests() || queue->isAnyWorkerBusy() || queue->isProcessing() ||
            queue->hasPendingResults()) &&
           std::chrono::steady_clock::now() < giveUp)
    {
        queue->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    queue->update();
    EXPECT_FALSE(queue->hasPendingRequests() || queue->isProcessing() || queue->hasPendingResults());

    // What the worker had finished or taken before the cancellation is delivered; the rest is
    // dropped without a trace.
    std::set<std::string> told;
    for (const LoadResult& result : listener.results)
    {
        EXPECT_EQ(result.status, mivom::LoadStatus::Loaded);
        // insert reports false for a name that is already in the set, so a second delivery of the
        // same image fails here.
        EXPECT_TRUE(told.insert(result.name).second) << result.name;
    }
    std::set<std::string> loaded, recorded;
    for (const auto& image : data->getImages())
        loaded.insert(image.first);
    for (const auto& entry : data->getInvGroupMapping())
        recorded.insert(entry.first);
    // Group records are made at posting, so a dropped load has one to take back. All three sets
    // being equal shows that neither an image nor a record survives from a load nobody was told
    // about.
    EXPECT_EQ(loaded, told);
    EXPECT_EQ(recorded, told);
}

TEST_F(ResourceBackgroundQueueThreadTest, MainThreadReadsThePathOfAnImageTheWorkerLoads)
{
    // The path is stored before the job is queued: the worker only reads it.
    for (int i = 0; i < 8; ++i)
        testing_support::writeImage(dir.path() + "w" + std::to_string(i) + ".png", 300, 200);
    queue->startWorkers();
    testing_support::RecordingListener listener;
    for (int i = 0; i < 8; ++i)
    {
        const std::string name = "w" + std::to_string(i);
        data->loadImage(name, dir.path() + name + ".png", &listener, true, "General");
    }
    std::set<std::string> paths;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (listener.results.size() < 8 && std::chrono::steady_clock::now() < giveUp)
    {
        for (int i = 0; i < 8; ++i)
        {
            mivom::Resource* loading = nullptr;
            // Once a load has been delivered it is no longer live, and nothing is read for it. The
            // pointer is used before the next update() on this same thread, so the load cannot be
            // delivered in between.
            if (queue->findLiveLoad("w" + std::to_string(i), loading) && loading)
                paths.insert(loading->getPath());
        }
        queue->update();
    }
    EXPECT_EQ(listener.results.size(), 8u);
    for (const std::string& path : paths)
        EXPECT_EQ(path.rfind(dir.path(), 0), 0u) << path;
}
