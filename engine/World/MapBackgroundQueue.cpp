/*
 * Carries map jobs between the main thread and a worker, so that making, preparing and releasing
 * maps does not hold up a frame. enqueue puts a job into requests, popRequest hands it to the
 * worker, runWorkerSteps does its flagged steps, pushResult moves it to results, and update
 * finishes one result per call and tells its listener. requestMutex guards requests and
 * runningKey, resultMutex guards results, cancelMutex guards the cancelled keys. Where two locks
 * are held together, requestMutex is taken first; keep that order, or two threads can block each
 * other.
 */
#include "World/MapBackgroundQueue.h"

#include <chrono>
#include <thread>
#include <utility>

#include "Core/SFMLManager.h"
#include "Physics/PhysicManager.h"
#include "World/Map.h"
#include "utils/Logger.h"
#include "utils/ScopedLock.h"
#include "utils/ScriptFactory.h"
#include "utils/Timer.h"

namespace mivom
{
    MapBackgroundQueue* MapBackgroundQueue::instance = nullptr;

    MapBackgroundQueue* MapBackgroundQueue::getInstance()
    {
        if (!instance)
            instance = new MapBackgroundQueue();
        return instance;
    }

    // Pointers got from getInstance earlier are dead afterwards; the next getInstance makes an
    // empty queue whose worker has to be started again.
    void MapBackgroundQueue::kill()
    {
        delete instance;
        instance = nullptr;
    }

    // A runningKey of -1 means no job is running; enqueue accepts only keys above 0, so it cannot
    // be mistaken for a job. There is room for one key, which fits a single worker.
    MapBackgroundQueue::MapBackgroundQueue() : workers(1), runningKey(-1)
    {
    }

    MapBackgroundQueue::~MapBackgroundQueue()
    {
        // The loops below take no lock, so the workers are shut down before them.
        workers.shutdown();
        for (MapLoadRequest& job : requests)
            dropJob(job, false);
        for (MapLoadRequest& job : results)
            dropJob(job, false);
    }

    void MapBackgroundQueue::startWorker()
    {
        // A map made on the worker reads the window's size: the manager exists before.
        SFMLManager::getInstance();
        workers.allocate();
        MapWorker* worker = workers.acquire();
        if (!worker)
            return;
        // The queue is set before the start, so the thread has it from its first step.
        worker->setQueue(this);
        worker->start(worker);
    }

    void MapBackgroundQueue::stopWorkers()
    {
        workers.shutdown();
    }

    bool MapBackgroundQueue::isWorkerStarted()
    {
        for (int i = 0; i < workers.getCount(); ++i)
            if (MapWorker* worker = workers.getElement(i))
                if (worker->isInUse())
                    return true;
        return false;
    }

    // Requests

    int MapBackgroundQueue::enqueue(const MapLoadRequest& request)
    {
        // Keys below 1 are refused because -1 marks an idle worker and update passes over results
        // with such keys.
        if (request.key <= 0)
            return -1;
        // The worker's half of init and deinit uses the physics world's locked queues: the
        // world exists before the worker asks for it.
        mivop::PhysicManager::getInstance();
        {
            // A new request lifts an earlier cancellation of its key; otherwise the next update
            // would drop it. Older jobs of the key that are still waiting are revived too.
            tools::ScopedLock lock(cancelMutex);
            cancelled.erase(request.key);
        }
        tools::ScopedLock lock(requestMutex);
        // Only waiting jobs are compared, not the running one or the results. For key 5, a second
        // MapJobInit request is refused with -1 while the first waits, but a MapJobDeinit request
        // is queued behind it.
        for (const MapLoadRequest& queued : requests)
            if (queued.flags == request.flags && queued.key == request.key)
                return -1;
        requests.push_back(request);
        return request.key;
    }

    // Only marks the key; the jobs are dropped in a later update. deleteMap decides the fate of a
    // map the caller handed in, and a second cancel of the key replaces the first choice.
    void MapBackgroundQueue::cancel(int key, bool deleteMap)
    {
        tools::ScopedLock lock(cancelMutex);
        cancelled[key] = deleteMap;
    }

    bool MapBackgroundQueue::uncancel(int key)
    {
        tools::ScopedLock lock(cancelMutex);
        return cancelled.erase(key) != 0;
    }

    // Marks the keys of waiting requests only. A running job or a waiting result goes on to its
    // listener unless its key also has a request here.
    void MapBackgroundQueue::cancelAll()
    {
        tools::ScopedLock requestLock(requestMutex);
        for (const MapLoadRequest& queued : requests)
        {
            tools::ScopedLock cancelLock(cancelMutex);
            cancelled[queued.key] = false;
        }
    }

    void MapBackgroundQueue::purgeCancelled()
    {
        std::deque<MapLoadRequest> taken;
        {
            tools::ScopedLock lock(requestMutex);
            // The swap lets jobs be dropped without holding requestMutex, since deinit and delete
            // may take long. Until the kept jobs are put back, the worker finds only newly posted
            // ones.
            taken.swap(requests);
        }
        std::deque<MapLoadRequest> kept;
        std::map<int, Map*> droppedMaps;
        for (MapLoadRequest& job : taken)
        {
            bool drop = false;
            {
                tools::ScopedLock lock(cancelMutex);
                drop = cancelled.count(job.key) != 0;
            }
            if (!drop)
            {
                kept.push_back(job);
                continue;
            }
            // A map the job made goes with it in dropJob. A map handed in may still be used by
            // another job of the key, so it is noted here, before dropJob clears the pointer, and
            // dealt with after the loop.
            const bool made = (job.done & (MapJobCreate | MapJobFetchPrototype)) != 0;
            if (!made)
                droppedMaps[job.key] = job.map;
            dropJob(job, false);
        }
        // Requests posted meanwhile stay ahead of the kept ones.
        {
            tools::ScopedLock lock(requestMutex);
            requests.insert(requests.end(), kept.begin(), kept.end());
        }
        // A key whose every job is gone is done with; one the worker is still on (or whose
        // result waits) is finished when its result is taken.
        for (const auto& dropped : droppedMaps)
            if (!keyHasWork(dropped.first))
                finishCancellation(dropped.first, dropped.second);
    }

    bool MapBackgroundQueue::keyHasWork(int key)
    {
        // Both locks are held to the end, so a job on its way from requests to the worker to
        // results shows up in at least one place.
        tools::ScopedLock requestLock(requestMutex);
        if (runningKey == key)
            return true;
        for (const MapLoadRequest& queued : requests)
            if (queued.key == key)
                return true;
        tools::ScopedLock resultLock(resultMutex);
        for (const MapLoadRequest& finished : results)
            if (finished.key == key)
                return true;
        return false;
    }

    void MapBackgroundQueue::finishCancellation(int key, Map* map)
    {
        bool deleteMap = false;
        {
            tools::ScopedLock lock(cancelMutex);
            const auto found = cancelled.find(key);
            if (found == cancelled.end())
                return;
            deleteMap = found->second;
            // The mark goes first and the map is deleted after the lock is released. If uncancel
            // removed the mark meanwhile, the map is left alone.
            cancelled.erase(found);
        }
        if (deleteMap && map)
        {
            map->deinit();
            delete map;
        }
    }

    // Blocks until no job of the key is left, without telling listeners; maps handed in stay with
    // the caller. The order matters: emptying requests stops the worker from starting another job
    // of the key, and results are searched only after the wait because the running job ends up
    // there. Calling it from the worker's own job would wait forever.
    void MapBackgroundQueue::withdraw(int key)
    {
        std::deque<MapLoadRequest> dropped;
        {
            tools::ScopedLock lock(requestMutex);
            for (auto job = requests.begin(); job != requests.end();)
            {
                if (job->key != key)
                {
                    ++job;
                    continue;
                }
                dropped.push_back(*job);
                job = requests.erase(job);
            }
        }
        // The worker may be on a job of the key: it ends within the job.
        for (;;)
        {
            {
                tools::ScopedLock lock(requestMutex);
                if (runningKey != key)
                    break;
            }
            // The lock is free during the sleep, so pushResult can take it and clear runningKey.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        {
            tools::ScopedLock lock(resultMutex);
            for (auto job = results.begin(); job != results.end();)
            {
                if (job->key != key)
                {
                    ++job;
                    continue;
                }
                dropped.push_back(*job);
                job = results.erase(job);
            }
        }
        {
            tools::ScopedLock lock(cancelMutex);
            cancelled.erase(key);
        }
        for (MapLoadRequest& job : dropped)
            dropJob(job, false);
    }

    // Same order as withdraw, for every key: requests, the running job, results, then the
    // cancellation marks.
    void MapBackgroundQueue::withdrawAll()
    {
        std::deque<MapLoadRequest> dropped;
        {
            tools::ScopedLock lock(requestMutex);
            dropped.swap(requests);
        }
        for (;;)
        {
            {
                tools::ScopedLock lock(requestMutex);
                if (runningKey == -1)
                    break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        {
            tools::ScopedLock lock(resultMutex);
            dropped.insert(dropped.end(), results.begin(), results.end());
            results.clear();
        }
        {
            tools::ScopedLock lock(cancelMutex);
            cancelled.clear();
        }
        for (MapLoadRequest& job : dropped)
            dropJob(job, false);
    }

    void MapBackgroundQueue::dropJob(MapLoadRequest& job, bool deleteMap)
    {
        // Nobody else knows a map that the job made.
        const bool made = (job.done & (MapJobCreate | MapJobFetchPrototype)) != 0;
        // A made map belongs to its job until the result is delivered; with deleteMap false, a map
        // handed in is only forgotten.
        if (job.map && (deleteMap || made))
        {
            job.map->deinit();
            delete job.map;
        }
        job.map = nullptr;
    }

    bool MapBackgroundQueue::hasPendingWork()
    {
        tools::ScopedLock requestLock(requestMutex);
        tools::ScopedLock resultLock(resultMutex);
        return !requests.empty() || !results.empty() || runningKey != -1;
    }

    bool MapBackgroundQueue::isAnyWorkerBusy()
    {
        for (int i = 0; i < workers.getCount(); ++i)
            if (MapWorker* worker = workers.getElement(i))
                if (worker->isBusy())
                    return true;
        return false;
    }

    // Worker thread

    bool MapBackgroundQueue::popRequest(MapLoadRequest& request)
    {
        tools::ScopedLock lock(requestMutex);
        if (requests.empty())
            return false;
        request = requests.front();
        requests.pop_front();
        // Set under the same lock as the removal, so keyHasWork cannot miss the job between the
        // two.
        runningKey = request.key;
        return true;
    }

    void MapBackgroundQueue::pushResult(const MapLoadRequest& finished)
    {
        {
            // The result is stored before runningKey is cleared. In the reverse order, withdraw
            // could stop waiting and search results before the job arrived there.
            tools::ScopedLock lock(resultMutex);
            results.push_back(finished);
        }
        tools::ScopedLock lock(requestMutex);
        runningKey = -1;
    }

    void MapBackgroundQueue::runWorkerSteps(MapLoadRequest& job)
    {
        if (job.flags & MapJobCreate)
        {
            // Cleared so that a job sent round again by finishJob does not replace its fetched map
            // with an empty one.
            job.flags &= ~MapJobCreate;
            job.map = new Map(job.mapId);
            job.done |= MapJobCreate;
        }
        if (job.flags & MapJobFetchPrototype)
        {
            // The text only: the script factory is the main thread's.
            tools::ScriptFactory::readScriptFileText(job.name, job.text);
            // The fetch flag stays set, which tells finishJob to parse the text. With fetch and
            // init both set, this pass only reads; finishJob parses and queues the job again, and
            // the second pass prepares the map.
            return;
        }
        Map* map = job.map;
        if (!map)
            return;
        if (job.flags & MapJobInit)
        {
            tools::Logger::print("Init map\"", map->getName(), "\"\n");
            Timer timer;
            timer.start();
            map->prepare();
            timer.print("Map Init done in : ");
            tools::Logger::print("\n");
            job.done |= MapJobInit;
        }
        if (job.flags & MapJobDeinit)
        {
            tools::Logger::print("Deinit map\"", map->getName(), "\"\n");
            Timer timer;
            timer.start();
            map->release();
            timer.print("Map Deinit done in : ");
            tools::Logger::print("\n");
            job.done |= MapJobDeinit;
        }
    }

    // Main thread

    bool MapBackgroundQueue::popResult(MapLoadRequest& finished)
    {
        tools::ScopedLock lock(resultMutex);
        if (results.empty())
            return false;
        finished = results.front();
        results.pop_front();
        return true;
    }

    bool MapBackgroundQueue::consumeCancellation(MapLoadRequest& finished)
    {
        {
            tools::ScopedLock lock(cancelMutex);
            if (cancelled.count(finished.key) == 0)
                return false;
        }
        const bool made = (finished.done & (MapJobCreate | MapJobFetchPrototype)) != 0;
        Map* map = made ? nullptr : finished.map;
        // Done after cancelMutex is released: keyHasWork takes requestMutex, which comes before
        // cancelMutex in the lock order, and finishCancellation locks cancelMutex itself.
        dropJob(finished, false);
        if (!keyHasWork(finished.key))
            finishCancellation(finished.key, map);
        return true;
    }

    // Returns false when the job goes back to the worker, so that the listener hears of it once,
    // after the last pass.
    bool MapBackgroundQueue::finishJob(MapLoadRequest& job)
    {
        if (job.flags & MapJobFetchPrototype)
        {
            job.flags &= ~MapJobFetchPrototype;
            tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
            tools::Scriptable* root = job.text.empty() ? nullptr : factory->loadScriptText(std::move(job.text), job.name);
            job.text.clear();
            Map* fetched = dynamic_cast<Map*>(root);
            if (!fetched && root)
                delete factory->takeObject(root);
            // A map the job made before is replaced by the one read.
            if (job.done & MapJobCreate)
                delete job.map;
            // A map handed in by the caller is replaced here but not deleted.
            job.map = fetched;
            // The map made earlier is gone, so its bit goes too; the listener then gets a null map
            // and neither bit.
            if (!fetched)
                job.done &= ~MapJobCreate;
            else
            {
                job.done |= MapJobFetchPrototype;
                fetched->setFilePath(job.name);
            }
            if (fetched && (job.flags & (MapJobInit | MapJobDeinit)))
            {
                // Queued directly, because enqueue would lift a cancellation made meanwhile. A
                // delete flag stays set and is handled after the second pass.
                tools::ScopedLock lock(requestMutex);
                requests.push_back(job);
                return false;
            }
        }
        Map* map = job.map;
        // The worker ran only prepare or release; init and deinit complete the main thread's
        // share.
        if (map && (job.done & MapJobInit))
            map->init();
        if (map && (job.done & MapJobDeinit))
            map->deinit();
        // Comes last, so one job can deinitialise and delete; the listener then gets a null map
        // with MapJobDelete in done.
        if (map && (job.flags & MapJobDelete))
        {
            map->deinit();
            delete map;
            job.map = nullptr;
            job.done |= MapJobDelete;
        }
        return true;
    }

    void MapBackgroundQueue::update()
    {
        // Purging first keeps cancelled jobs from reaching the worker and clears their marks
        // before a result is looked at.
        purgeCancelled();
        MapLoadRequest finished;
        if (!popResult(finished) || finished.key <= 0)
            return;
        if (consumeCancellation(finished))
            return;
        if (!finishJob(finished))
            return;
        if (finished.listener)
        {
            MapLoadResult result;
            result.key = finished.key;
            result.mapId = finished.mapId;
            result.map = finished.map;
            result.done = finished.done;
            // No lock of the queue is held here, so the listener may call enqueue, cancel or
            // withdraw.
            finished.listener->onMapJobDone(result);
        }
    }
}
