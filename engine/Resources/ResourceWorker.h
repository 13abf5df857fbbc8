#ifndef MIVOM_RESOURCEWORKER_H
#define MIVOM_RESOURCEWORKER_H

#include "Resources/LoadResult.h"
#include "Resources/PoolElement.h"
#include "utils/Mutex.h"
#include "utils/Thread.h"

namespace sf
{
    class Context;
}

namespace mivom
{
    class ResourceBackgroundQueue;

    /// The resource worker thread: takes requests from its queue, decodes and uploads images
    /// through an OpenGL context of its own (shared with the window's) and hands the results
    /// back. It changes none of the data manager's tables: the main thread does that when it
    /// takes the results. The thread runs while the worker is in use in its pool.
    class ResourceWorker : public PoolElement, public tools::Thread
    {
    public:
        /// A worker whose thread will run `run`.
        ResourceWorker();
        ~ResourceWorker() override;

        /// The queue the worker serves; set before the thread starts.
        void setQueue(ResourceBackgroundQueue* served) { queue = served; }

        /// The thread's body: loops while the worker is in use, clears the running flag last.
        void run(void* argument);

        /// Whether the worker is on a slice of work (under its own lock).
        bool isBusy();

        /// Does one job and returns its result: a Load decodes and uploads the image with the
        /// throttled decoder, an Unload has nothing to do here (the main thread forgets the
        /// image when it takes the result). The context, when given, is active meanwhile.
        static LoadResult runJob(const LoadRequest& request, sf::Context* context);

    private:
        void setBusy(bool value);

        tools::Mutex busyMutex;
        bool busy;
        ResourceBackgroundQueue* queue;
    };
}

#endif
