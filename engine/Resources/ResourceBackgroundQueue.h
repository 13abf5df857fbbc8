#ifndef MIVOM_RESOURCEBACKGROUNDQUEUE_H
#define MIVOM_RESOURCEBACKGROUNDQUEUE_H

#include <deque>
#include <map>
#include <string>

#include "Resources/LoadRequest.h"
#include "Resources/LoadResult.h"
#include "Resources/ResourceWorker.h"
#include "Resources/ThreadPool.h"
#include "utils/Mutex.h"

namespace mivom
{
    class Resource;

    /// Loads and unloads images on one worker thread so that the main loop does not stall:
    /// the main thread posts requests, the worker decodes and uploads, and the main thread
    /// takes one finished job per frame (update), publishes or forgets the image in the data
    /// manager and tells the resource's listeners. Requests can be cancelled while they wait
    /// or after they ran; a cancelled job never reaches its listeners.
    ///
    /// Every request gets its id from the queue's 64-bit counter (ids above 1; see
    /// LoadRequest). A background load is found by lookups only once it is complete.
    ///
    /// Threads: everything but popRequest and pushResult is called on the thread that owns
    /// the data manager (the main thread). The worker only pops requests and pushes results;
    /// the data manager's tables are changed on the main thread alone. Locks nest only as
    /// requestsMutex before cancelMutex before processingMutex (cancelMutex released first),
    /// and resultsMutex before processingMutex.
    class ResourceBackgroundQueue
    {
    public:
        /// The singleton, created on first use.
        static ResourceBackgroundQueue* getInstance();

        /// The queue when one exists, else null (for code that must not make one).
        static ResourceBackgroundQueue* getExistingInstance() { return instance; }

        /// Stops the worker and deletes the queue; nothing when there is none.
        static void kill();

        /// Stops the worker first, then frees the queues (jobs still waiting are dropped).
        virtual ~ResourceBackgroundQueue();

        /// Makes the worker pool's array unless it exists (during the configuration step).
        void createWorkers();

        /// Starts every free worker (game start-up); makes the array when needed.
        void startWorkers();

        /// Starts one more worker unless the pool is exhausted.
        void startWorker();

        /// Stops and joins the workers (the pool's shutdown).
        void stopWorkers();

        /// Queues the request under a new id and returns the id; LoadRequest::refused when
        /// nothing was queued: a Load without a resource, of a name that has an image already
        /// or that a live Load is bringing; an Unload of an image the data manager does not
        /// hold (no resource) or that a live Unload is letting go.
        RequestId postRequest(const LoadRequest& request);

        /// Once per frame on the main thread: drops the cancelled requests that are still
        /// waiting, then, when the window exists, takes one finished job: publishes or forgets
        /// its image and tells the resource's listeners unless the job was cancelled.
        void update();

        /// Cancels a live request (waiting, running or finished but not yet delivered); a
        /// later call for the same id replaces the flag. With unload, what the job loaded is
        /// not kept (for an Unload: the unload is still done). Unknown ids are ignored.
        void cancelRequest(RequestId id, bool unload);

        /// Forgets the cancellation of the id; true when there was one.
        bool removeCancellation(RequestId id);

        /// Cancels every waiting request with unload; they stay queued until the next update.
        void cancelAllPending();

        /// Whether requests are waiting for the worker.
        bool hasPendingRequests();

        /// Whether finished jobs are waiting to be delivered.
        bool hasPendingResults();

        /// Whether a request was taken (waiting, running or not yet delivered).
        bool isRequestLive(RequestId id) const { return liveRequests.count(id) != 0; }

        /// The id of the live Load of that name, or 0; resource receives the image it loads.
        RequestId findLiveLoad(const std::string& name, Resource*& resource) const;

        /// The name was unloaded: its live Loads will not be published when they end (their
        /// listeners are told of a failure).
        void supersedeLoads(const std::string& name);

        /// Whether some worker is on a slice of work.
        bool isAnyWorkerBusy();

        /// Whether a request is out with the worker and its result is not back yet.
        bool isProcessing();
        void setProcessing(bool value);

        // Worker thread

        /// Takes the oldest waiting request that is not cancelled (cancelled ones stay for the
        /// main thread to drop); false and an empty request when there is none.
        bool popRequest(LoadRequest& request);

        /// Hands a finished job back.
        void pushResult(const LoadResult& result);

        // Main thread

        /// Takes the oldest finished job; false when there is none.
        bool popResult(LoadResult& result);

        /// When the job was cancelled: drops it (keeps a loaded image only when the
        /// cancellation did not ask to unload), forgets the cancellation and returns true.
        bool consumeCancellation(const LoadResult& result);

        /// Drops every waiting request that was cancelled.
        void purgeCancelledRequests();

    private:
        ResourceBackgroundQueue();
        ResourceBackgroundQueue(const ResourceBackgroundQueue&) = delete;
        ResourceBackgroundQueue& operator=(const ResourceBackgroundQueue&) = delete;

        /// What the main thread remembers of a live request.
        struct LiveRequest
        {
            int kind;
            std::string name;
            Resource* resource;
            bool superseded;
        };

        /// Whether a live request of that kind is on the name (Load) or the resource (Unload).
        bool hasLiveDuplicate(const LoadRequest& request) const;

        /// Takes the cancellation of the id: true and its unload flag when there was one.
        bool takeCancellation(RequestId id, bool& unload);

        /// Drops a job that will not be delivered; `ran` tells whether the worker did it.
        void dropJob(const LoadResult& job, bool unload, bool ran);

        /// The main thread's side of a finished job: the data manager's tables. A load whose
        /// name was unloaded while it was out is not published and becomes a failure.
        void applyResult(LoadResult& result, bool superseded);

        /// Forgets a live request; whether its name was unloaded while it was out.
        bool finishLiveRequest(RequestId id);

        ThreadPool<ResourceWorker> pool;
        std::deque<LoadRequest> requests;
        std::deque<LoadResult> results;
        tools::Mutex requestsMutex;
        tools::Mutex resultsMutex;
        tools::Mutex cancelMutex;
        tools::Mutex processingMutex;
        bool processing;
        std::map<RequestId, bool> cancellations;

        // Main thread only.
        RequestId nextId;
        std::map<RequestId, LiveRequest> liveRequests;

        static ResourceBackgroundQueue* instance;
    };
}

#endif
