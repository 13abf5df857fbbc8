/*
 * Runs a polling thread that takes map jobs from a queue, does their worker steps and pushes them
 * back as results. The loop needs both a queue and the in-use flag when the thread starts, or it
 * ends at once; clearing the flag lets the current pass finish first.
 */
#include "World/MapWorker.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "World/MapBackgroundQueue.h"
#include "utils/Handler.h"
#include "utils/ScopedLock.h"
#include "utils/Timer.h"

namespace mivom
{
    namespace
    {
        /// A pass of the worker is a 60 Hz frame; a job longer than half of it earns a rest.
        const double passMilliseconds = 16.0;
        const double restAfterMilliseconds = 8.0;

        void sleepMilliseconds(double milliseconds)
        {
            // Rounded up, so a wait of 0.3 ms becomes 1 ms instead of none.
            std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(std::ceil(milliseconds))));
        }
    }

    MapWorker::MapWorker() : busy(false), queue(nullptr)
    {
        setHandler(new tools::Handler<MapWorker>(this, &MapWorker::run));
    }

    MapWorker::~MapWorker()
    {
        // The thread reads this object: it must end before the members go.
        setInUse(false);
        wait();
    }

    void MapWorker::run(void*)
    {
        setRunning(true);
        Timer pass;
        while (isInUse() && queue)
        {
            pass.start();
            // Set before the queue is asked, so a job is never taken while the worker still reads
            // as idle.
            setBusy(true);
            MapLoadRequest job;
            if (!queue->popRequest(job))
            {
                setBusy(false);
                const double elapsed = pass.getElapsedMilliseconds();
                sleepMilliseconds(elapsed < passMilliseconds ? passMilliseconds - elapsed : 1.0);
                continue;
            }
            MapBackgroundQueue::runWorkerSteps(job);
            queue->pushResult(job);
            // A 5 ms job goes straight on to the next, a 10 ms job is followed by a 6 ms sleep,
            // and a 20 ms job by a 1 ms one.
            const double elapsed = pass.getElapsedMilliseconds();
            if (elapsed > passMilliseconds)
                sleepMilliseconds(1.0);
            else if (elapsed > restAfterMilliseconds)
                sleepMilliseconds(passMilliseconds - elapsed);
        }
        setBusy(false);
        setRunning(false);
    }

    bool MapWorker::isBusy()
    {
        tools::ScopedLock lock(busyMutex);
        return busy;
    }

    void MapWorker::setBusy(bool value)
    {
        tools::ScopedLock lock(busyMutex);
        busy = value;
    }
}
