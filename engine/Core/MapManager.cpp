/*
 * Builds the one map manager on demand; after kill, the next getInstance makes a fresh one.
 */
#include "Core/MapManager.h"

namespace mivom
{
    MapManager* MapManager::instance = nullptr;

    MapManager* MapManager::getInstance()
    {
        if (!instance)
            instance = new MapManager();
        return instance;
    }

    void MapManager::kill()
    {
        delete instance;
        instance = nullptr;
    }
}
