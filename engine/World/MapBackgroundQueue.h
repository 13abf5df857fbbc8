#ifndef MIVOM_MAPBACKGROUNDQUEUE_H
#define MIVOM_MAPBACKGROUNDQUEUE_H

namespace mivom
{
    /// Loads neighbouring maps in the background on the map worker. For now only its place
    /// in the engine's shut-down; the worker comes later.
    class MapBackgroundQueue
    {
    public:
        static MapBackgroundQueue* getInstance();

        /// Stops the map worker when one runs and deletes the queue; nothing when there is none.
        static void kill();

        virtual ~MapBackgroundQueue() = default;

    private:
        MapBackgroundQueue() = default;
        MapBackgroundQueue(const MapBackgroundQueue&) = delete;
        MapBackgroundQueue& operator=(const MapBackgroundQueue&) = delete;

        static MapBackgroundQueue* instance;
    };
}

#endif
