#include "Resources/ResourceWorker.h"

#include <chrono>
#include <thread>

#include <SFML/Window/Context.hpp>

#include "Core/GLFlushLock.h"
#include "Resources/DataManager.h"
#include "Resources/ResourceBackgroundQueue.h"
#include "utils/Handler.h"
#include "utils/Logger.h"
#include "utils/ScopedLock.h"
#include "utils/Timer.h"

namespace mivom
{
    namespace
    {
        /// The throttled decoder's budget and slot: about half of a 33 ms slot.
        const float decodeBudget = 0.0167f;
        const float decodeSlot = 0.033f;

        /// After this much work in a row the worker gives the processor up for 1 ms.
        const double workMillisecondsBeforeRest = 16.0;

        void restOneMillisecond()
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ResourceWorker::ResourceWorker() : busy(false), queue(nullptr)
    {
        setHandler(new tools::Handler<ResourceWorker>(this, &ResourceWorker::run));
    }

    ResourceWorker::~ResourceWorker()
    {
        // The thread reads this object: it must end before the members go.
        setInUse(false);
        wait();
    }

    void ResourceWorker::run(void*)
    {
        sf::Context context;
        context.setActive(false);
        setRunning(true);

        Timer slice;
        double workedMilliseconds = 0.0;
        while (isInUse() && queue)
        {
            slice.start();
            setBusy(true);
            LoadRequest request;
            if (!queue->popRequest(request))
            {
                setBusy(false);
                restOneMillisecond();
                workedMilliseconds = 0.0;
                continue;
            }
            queue->pushResult(runJob(request, &context));

            workedMilliseconds += slice.getElapsedMilliseconds();
            if (workedMilliseconds > workMillisecondsBeforeRest)
            {
                restOneMillisecond();
                workedMilliseconds = 0.0;
            }
        }
        setBusy(false);
        setRunning(false);
    }

    LoadResult ResourceWorker::runJob(const LoadRequest& request, sf::Context* context)
    {
        if (request.kind != LoadRequestKind::Load)
        {
            // The main thread forgets the image when it takes the result; the job only lets
            // the other contexts see what was freed so far.
            if (context)
                context->setActive(true);
            GLFlushLock::shared().flush();
            if (context)
                context->setActive(false);
            return LoadResult(request, LoadStatus::Unloaded);
        }

        tools::Logger::print("Load image threaded\"", request.path, "\"\n");
        Timer job;
        job.start();
        if (context)
            context->setActive(true);
        DataManager* data = DataManager::getExistingInstance();
        const bool loaded = data && data->loadImageThrottled(request, decodeBudget, decodeSlot).get();
        // The window's context sees the new texture only once this one is flushed.
        GLFlushLock::shared().flush();
        if (context)
            context->setActive(false);
        job.print("Image loaded in : ");
        tools::Logger::print("\n");
        return LoadResult(request, loaded ? LoadStatus::Loaded : LoadStatus::LoadFailed);
    }

    bool ResourceWorker::isBusy()
    {
        tools::ScopedLock lock(busyMutex);
        return busy;
    }

    void ResourceWorker::setBusy(bool value)
    {
        tools::ScopedLock lock(busyMutex);
        busy = value;
    }
}
