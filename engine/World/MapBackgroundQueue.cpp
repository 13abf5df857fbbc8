#include "World/MapBackgroundQueue.h"

namespace mivom
{
    MapBackgroundQueue* MapBackgroundQueue::instance = nullptr;

    MapBackgroundQueue* MapBackgroundQueue::getInstance()
    {
        if (!instance)
            instance = new MapBackgroundQueue();
        return instance;
    }

    void MapBackgroundQueue::kill()
    {
        delete instance;
        instance = nullptr;
    }
}
