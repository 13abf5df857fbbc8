#ifndef MIVOM_RESOURCEBACKGROUNDQUEUE_H
#define MIVOM_RESOURCEBACKGROUNDQUEUE_H

namespace mivom
{
    /// Loads images in the background on the resource worker and hands the results to
    /// their listeners, one per frame. For now the steps of the engine's life that drive it;
    /// the worker and its queues come later.
    class ResourceBackgroundQueue
    {
    public:
        static ResourceBackgroundQueue* getInstance();

        /// Stops the worker and deletes the queue; nothing when there is none.
        static void kill();

        virtual ~ResourceBackgroundQueue() = default;

        /// Makes the worker pool (during the configuration step).
        void createWorkers() {}

        /// Starts the workers (game start-up).
        void startWorkers() {}

        /// Hands at most one finished load to its listener (every frame).
        void update() {}

    private:
        ResourceBackgroundQueue() = default;
        ResourceBackgroundQueue(const ResourceBackgroundQueue&) = delete;
        ResourceBackgroundQueue& operator=(const ResourceBackgroundQueue&) = delete;

        static ResourceBackgroundQueue* instance;
    };
}

#endif
