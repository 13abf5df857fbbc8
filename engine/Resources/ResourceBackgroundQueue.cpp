/*
 * Carries load and unload jobs to a single worker and brings their results back. postRequest
 * queues a job, popRequest hands it out, pushResult takes the answer, and update finishes at most
 * one result per call by applying it to the data manager and telling listeners. liveRequests
 * follows a job from post to delivery and has no lock, so the methods that use it belong on one
 * thread. Where locks nest, requestsMutex is taken before cancelMutex or processingMutex, and
 * resultsMutex before processingMutex.
 */
#include "Resources/ResourceBackgroundQueue.h"

#include "Core/SFMLManager.h"
#include "Resources/DataManager.h"
#include "Resources/Resource.h"
#include "utils/ScopedLock.h"

namespace mivom
{
    ResourceBackgroundQueue* ResourceBackgroundQueue::instance = nullptr;

    ResourceBackgroundQueue* ResourceBackgroundQueue::getInstance()
    {
        if (!instance)
            instance = new ResourceBackgroundQueue();
        return instance;
    }

    void ResourceBackgroundQueue::kill()
    {
        // The destructor shuts the pool down before the pointer is cleared. A later getInstance
        // makes a new queue whose ids start again at 2.
        delete instance;
        instance = nullptr;
    }

    // Ids 0, -1 and 1 have meanings of their own (see LoadRequest); counting starts above.
    ResourceBackgroundQueue::ResourceBackgroundQueue() : pool(1), processing(false), nextId(LoadRequest::completed + 1)
    {
    }

    ResourceBackgroundQueue::~ResourceBackgroundQueue()
    {
        // The destructor body runs before the members are destroyed, so the pool is shut down
        // while the mutexes and lists still exist.
        pool.shutdown();
    }

    void ResourceBackgroundQueue::createWorkers()
    {
        pool.allocate();
    }

    void ResourceBackgroundQueue::startWorkers()
    {
        createWorkers();
        // The flag rises only when acquire finds nothing free. With one free element the first
        // pass starts the worker, and the second gets null and ends the loop.
        while (!pool.isExhausted())
            startWorker();
    }

    void ResourceBackgroundQueue::startWorker()
    {
        // The worker uses the data manager: make it here, on the main thread, before it runs.
        DataManager::getInstance();
        ResourceWorker* worker = pool.acquire();
        if (!worker)
            return;
        worker->setQueue(this);
        worker->start(worker);
    }

    void ResourceBackgroundQueue::stopWorkers()
    {
        pool.shutdown();
    }

    RequestId ResourceBackgroundQueue::postRequest(const LoadRequest& request)
    {
        // The checks come before any change, so a refused post uses up no id and leaves no live
        // entry.
        if (!request.resource.get() || hasLiveDuplicate(request))
            return LoadRequest::refused;
        if (request.kind == LoadRequestKind::Load)
        {
            const std::map<std::string, DataManager::ImageHandle>& images = DataManager::getInstance()->getImages();
            if (images.find(request.name) != images.end())
                return LoadRequest::refused;
        }
        else if (request.kind != LoadRequestKind::Unload)
            return LoadRequest::refused;

        LoadRequest queued = request;
        queued.id = nextId++;
        // The live entry holds a plain pointer; the handle in the queued request is what keeps the
        // object alive. It is entered before the push because a worker may take the request as
        // soon as the lock opens.
        liveRequests[queued.id] = LiveRequest{queued.kind, queued.name, queued.resource.get(), false};
        tools::ScopedLock lock(requestsMutex);
        requests.push_back(queued);
        return queued.id;
    }

    bool ResourceBackgroundQueue::hasLiveDuplicate(const LoadRequest& request) const
    {
        for (const auto& live : liveRequests)
        {
            if (live.second.kind != request.kind)
                continue;
            // Loads clash by name, since a name has one place in the image table. Unloads clash by
            // object, so two different images of the same name can both be waiting to go.
            if (request.kind == LoadRequestKind::Load && live.second.name == request.name)
                return true;
            if (request.kind == LoadRequestKind::Unload && live.second.resource == request.resource.get())
                return true;
        }
        return false;
    }

    // A superseded load is still found, because it stays live until finishLiveRequest removes it.
    // The 0 for no match cannot be mistaken for a drawn id.
    RequestId ResourceBackgroundQueue::findLiveLoad(const std::string& name, Resource*& resource) const
    {
        for (const auto& live : liveRequests)
        {
            if (live.second.kind == LoadRequestKind::Load && live.second.name == name)
            {
                resource = live.second.resource;
                return live.first;
            }
        }
        resource = nullptr;
        return 0;
    }

    // Only marks the loads, since a worker may already be running them. If load 5 is marked and
    // still ends as Loaded, update reads the mark and the image is not published.
    void ResourceBackgroundQueue::supersedeLoads(const std::string& name)
    {
        for (auto& live : liveRequests)
            if (live.second.kind == LoadRequestKind::Load && live.second.name == name)
                live.second.superseded = true;
    }

    bool ResourceBackgroundQueue::finishLiveRequest(RequestId id)
    {
        const auto found = liveRequests.find(id);
        if (found == liveRequests.end())
            return false;
        const bool superseded = found->second.superseded;
        liveRequests.erase(found);
        return superseded;
    }

    void ResourceBackgroundQueue::update()
    {
        // This runs even without a window, so cancelled requests are cleared out, while finished
        // results stay queued until there is a window.
        purgeCancelledRequests();
        if (!SFMLManager::getInstance()->getWindow())
            return;

        LoadResult result;
        if (!popResult(result))
            return;
        // The live entry goes before listeners are told, so one that posts the job again from its
        // callback is not refused as a duplicate.
        const bool superseded = finishLiveRequest(result.id);
        bool unload = false;
        if (takeCancellation(result.id, unload))
        {
            // Listeners are not told of a cancelled job. A superseded load is dropped as if its
            // canceller had asked for the unload, which keeps it from being published.
            dropJob(result, unload || superseded, true);
            return;
        }
        applyResult(result, superseded);
        if (result.resource.get())
            result.resource->notifyListeners(result);
    }

    void ResourceBackgroundQueue::applyResult(LoadResult& result, bool superseded)
    {
        DataManager* data = DataManager::getInstance();
        if (result.kind == LoadRequestKind::Unload)
        {
            LoadRequest request(LoadRequestKind::Unload, result.name, result.path, result.resource);
            data->unloadImageNow(request);
            return;
        }
        // The result is changed through the reference, so the listeners that update tells next
        // also see LoadFailed.
        if (superseded)
            result.status = LoadStatus::LoadFailed;
        if (result.status != LoadStatus::Loaded || !data->publishImage(result))
            data->forgetUnpublishedImage(result.name);
    }

    // The unload flag is the canceller's wish; ran is true for a job that came back as a result
    // and false for one taken off the waiting list.
    void ResourceBackgroundQueue::dropJob(const LoadResult& job, bool unload, bool ran)
    {
        DataManager* data = DataManager::getInstance();
        if (job.kind == LoadRequestKind::Unload)
        {
            // A cancelled unload that asks for it is still done.
            if (unload)
            {
                LoadResult done = job;
                applyResult(done, false);
            }
            return;
        }
        // A finished load whose canceller keeps it is published without telling anyone;
        // anything else of a load is forgotten.
        if (ran && !unload && job.status == LoadStatus::Loaded)
            data->publishImage(job);
        else
            data->forgetUnpublishedImage(job.name);
    }

    void ResourceBackgroundQueue::cancelRequest(RequestId id, bool unload)
    {
        // An entry for a finished id would stay in the map, as no request or result would come to
        // take it.
        if (!isRequestLive(id))
            return;
        tools::ScopedLock lock(cancelMutex);
        cancellations[id] = unload;
    }

    bool ResourceBackgroundQueue::removeCancellation(RequestId id)
    {
        tools::ScopedLock lock(cancelMutex);
        return cancellations.erase(id) != 0;
    }

    bool ResourceBackgroundQueue::takeCancellation(RequestId id, bool& unload)
    {
        tools::ScopedLock lock(cancelMutex);
        const auto found = cancellations.find(id);
        if (found == cancellations.end())
            return false;
        unload = found->second;
        cancellations.erase(found);
        return true;
    }

    void ResourceBackgroundQueue::cancelAllPending()
    {
        tools::ScopedLock requestsLock(requestsMutex);
        // Same order as in popRequest and purgeCancelledRequests; taking the two locks the other
        // way round could deadlock. Jobs already popped are not in the list and run on.
        tools::ScopedLock cancelLock(cancelMutex);
        for (const LoadRequest& request : requests)
            cancellations[request.id] = true;
    }

    bool ResourceBackgroundQueue::hasPendingRequests()
    {
        tools::ScopedLock lock(requestsMutex);
        return !requests.empty();
    }

    bool ResourceBackgroundQueue::hasPendingResults()
    {
        tools::ScopedLock lock(resultsMutex);
        return !results.empty();
    }

    bool ResourceBackgroundQueue::isAnyWorkerBusy()
    {
        for (int i = 0; i < pool.getCount(); ++i)
        {
            ResourceWorker* worker = pool.getElement(i);
            if (worker && worker->isBusy())
                return true;
        }
        return false;
    }

    bool ResourceBackgroundQueue::isProcessing()
    {
        tools::ScopedLock lock(processingMutex);
        return processing;
    }

    void ResourceBackgroundQueue::setProcessing(bool value)
    {
        tools::ScopedLock lock(processingMutex);
        processing = value;
    }

    bool ResourceBackgroundQueue::popRequest(LoadRequest& request)
    {
        request = LoadRequest();
        tools::ScopedLock requestsLock(requestsMutex);
        for (auto waiting = requests.begin(); waiting != requests.end(); ++waiting)
        {
            bool cancelled = false;
            {
                tools::ScopedLock cancelLock(cancelMutex);
                cancelled = cancellations.count(waiting->id) != 0;
            }
            // A cancelled request stays in the list for purgeCancelledRequests, which also settles
            // the data manager's side. With 5 cancelled and 6 waiting, 6 is handed out and 5
            // remains.
            if (cancelled)
                continue;
            // Set while the list is still locked, so whoever finds the list empty after this job
            // left it does not then read a flag that is not yet raised.
            setProcessing(true);
            request = *waiting;
            requests.erase(waiting);
            return true;
        }
        return false;
    }

    void ResourceBackgroundQueue::pushResult(const LoadResult& result)
    {
        tools::ScopedLock lock(resultsMutex);
        results.push_back(result);
        // Cleared only after the result is queued, so a caller that sees processing end can
        // already find the result.
        setProcessing(false);
    }

    bool ResourceBackgroundQueue::popResult(LoadResult& result)
    {
        tools::ScopedLock lock(resultsMutex);
        if (results.empty())
            return false;
        result = results.front();
        results.pop_front();
        return true;
    }

    bool ResourceBackgroundQueue::consumeCancellation(const LoadResult& result)
    {
        bool unload = false;
        if (!takeCancellation(result.id, unload))
            return false;
        const auto live = liveRequests.find(result.id);
        const bool superseded = live != liveRequests.end() && live->second.superseded;
        dropJob(result, unload || superseded, true);
        return true;
    }

    void ResourceBackgroundQueue::purgeCancelledRequests()
    {
        std::deque<LoadRequest> cancelled;
        std::deque<bool> unloads;
        {
            tools::ScopedLock requestsLock(requestsMutex);
            for (auto waiting = requests.begin(); waiting != requests.end();)
            {
                bool unload = false;
                if (!takeCancellation(waiting->id, unload))
                {
                    ++waiting;
                    continue;
                }
                // The copy's handle outlives the erase, so if it is the last one, the image is
                // destroyed only after the locks are released.
                cancelled.push_back(*waiting);
                unloads.push_back(unload);
                waiting = requests.erase(waiting);
            }
        }
        // The data manager's tables are changed with no queue lock held.
        for (std::size_t i = 0; i < cancelled.size(); ++i)
        {
            // The superseded answer is not needed here: with ran false, a load is forgotten either
            // way.
            finishLiveRequest(cancelled[i].id);
            dropJob(LoadResult(cancelled[i], LoadStatus::LoadFailed), unloads[i], false);
        }
    }
}
