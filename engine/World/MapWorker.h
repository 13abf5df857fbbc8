#ifndef MIVOM_MAPWORKER_H
#define MIVOM_MAPWORKER_H

#include "Resources/PoolElement.h"
#include "utils/Mutex.h"
#include "utils/Thread.h"

namespace mivom
{
    class MapBackgroundQueue;

    /// The map worker thread: takes jobs from its queue, does their worker half and hands
    /// them back, in passes of a 60 Hz frame: an idle worker sleeps the rest of its 16 ms
    /// pass, and one whose job took more than 8 ms gives the processor up before the next.
    /// It runs while the worker is in use in its pool.
    class MapWorker : public PoolElement, public tools::Thread
    {
    public:
        MapWorker();
        ~MapWorker() override;

        /// The queue the worker serves; set before the thread starts.
        void setQueue(MapBackgroundQueue* served) { queue = served; }

        /// The thread's body.
        void run(void* argument);

        /// Whether the worker is on a job (under its own lock).
        bool isBusy();

    private:
        void setBusy(bool value);

        tools::Mutex busyMutex;
        bool busy;
        MapBackgroundQueue* queue;
    };
}

#endif
