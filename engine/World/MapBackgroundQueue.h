#ifndef MIVOM_MAPBACKGROUNDQUEUE_H
#define MIVOM_MAPBACKGROUNDQUEUE_H

#include <deque>
#include <map>

#include "Resources/ThreadPool.h"
#include "World/MapLoadRequest.h"
#include "World/MapWorker.h"
#include "utils/Mutex.h"

namespace mivom
{
    /// Runs map jobs (make, read, initialise, deinitialise, delete) with the map worker, so
    /// that streaming prepares and releases maps without stalling the main loop.
    ///
    /// The work of a job is split as the resource queue splits an image load: the worker
    /// does what touches only the map itself (making it, reading its file's text, the half of
    /// init and deinit that works on the map's own items and the physics world's locked
    /// queues, see Map::prepare and Map::release); the main thread does the rest when it
    /// takes the result in update (parsing the text with the script factory, the backgrounds,
    /// which go through the data manager, the map's hooks, deleting it) and then tells the
    /// request's listener. A map is the queue's from its post until its listener is told:
    /// nobody else may touch it meanwhile.
    ///
    /// A job with MapJobFetchPrototype and later steps comes back to the main thread after
    /// the read, is parsed there and goes back to the worker for the rest.
    ///
    /// Threads: the worker only pops requests and pushes results; everything else is the
    /// main thread's. Locks nest only as requestMutex before resultMutex or cancelMutex;
    /// resultMutex and cancelMutex are never held together.
    class MapBackgroundQueue
    {
    public:
        /// The singleton, created on first use.
        static MapBackgroundQueue* getInstance();

        /// The queue when one exists, else null.
        static MapBackgroundQueue* getExistingInstance() { return instance; }

        /// Stops the map worker when one runs and deletes the queue; nothing when there is none.
        static void kill();

        /// Stops the worker, then drops what is still queued; maps that jobs made and nobody
        /// received are deleted, the others are left alone.
        virtual ~MapBackgroundQueue();

        /// Makes the worker when needed and starts it unless it runs.
        void startWorker();

        /// Stops and joins the worker.
        void stopWorkers();

        /// Whether a worker runs.
        bool isWorkerStarted();

        /// Queues the request (its key positive) and returns the key; -1, nothing queued,
        /// when a request of the same flags and key is queued already or the key is not
        /// positive. A cancelled key is revived.
        int enqueue(const MapLoadRequest& request);

        /// Marks the key cancelled: its jobs are dropped, not delivered; with deleteMap their
        /// map is deleted once the last of them is gone.
        void cancel(int key, bool deleteMap);

        /// Forgets the cancellation of the key; true when there was one.
        bool uncancel(int key);

        /// Cancels every queued request without deleting its map.
        void cancelAll();

        /// Drops every queued request that was cancelled.
        void purgeCancelled();

        /// Takes every job of the key out of the queue, waiting for the worker when it is on
        /// one: afterwards the key's maps are nobody's but the caller's, and no listener will
        /// hear of them. A map a job of the key made is deleted.
        void withdraw(int key);

        /// withdraw for every key.
        void withdrawAll();

        /// Main thread, once a frame: drops the cancelled requests, then takes one finished
        /// job, does its main-thread half and tells its listener (or drops it when it was
        /// cancelled).
        void update();

        /// Whether requests or results are waiting.
        bool hasPendingWork();

        /// Whether the worker is on a job.
        bool isAnyWorkerBusy();

        // Worker thread

        /// Takes the oldest request; false when there is none.
        bool popRequest(MapLoadRequest& request);

        /// Hands a job back after the worker's steps.
        void pushResult(const MapLoadRequest& finished);

        /// The worker's half of a job's steps (see the class comment).
        static void runWorkerSteps(MapLoadRequest& job);

    private:
        MapBackgroundQueue();
        MapBackgroundQueue(const MapBackgroundQueue&) = delete;
        MapBackgroundQueue& operator=(const MapBackgroundQueue&) = delete;

        /// Takes the oldest finished job; false when there is none.
        bool popResult(MapLoadRequest& finished);

        /// When the job was cancelled: drops it (deleting a map the job made) and returns
        /// true; the last job of the key also finishes the cancellation.
        bool consumeCancellation(MapLoadRequest& finished);

        /// Whether a job of the key is queued, with the worker or waiting to be taken.
        bool keyHasWork(int key);

        /// Forgets the key's cancellation, deleting the map when it said so; a key's map is
        /// deleted once, when its last job is gone.
        void finishCancellation(int key, Map* map);

        /// The main thread's half of a finished job; true when the job is complete (false
        /// when it went back to the worker).
        bool finishJob(MapLoadRequest& job);

        /// Deletes the map of a job that will not be delivered when the job made it.
        static void dropJob(MapLoadRequest& job, bool deleteMap);

        ThreadPool<MapWorker> workers;
        std::deque<MapLoadRequest> requests;
        std::deque<MapLoadRequest> results;
        tools::Mutex requestMutex;
        tools::Mutex resultMutex;
        tools::Mutex cancelMutex;
        std::map<int, bool> cancelled;

        /// The key of the job the worker is on, or -1 (under requestMutex).
        int runningKey;

        static MapBackgroundQueue* instance;
    };
}

#endif
