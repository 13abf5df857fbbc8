#include "Resources/ResourceBackgroundQueue.h"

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
        delete instance;
        instance = nullptr;
    }
}
