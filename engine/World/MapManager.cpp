#include "World/MapManager.h"

#include "World/Map.h"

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

    void MapManager::registerMap(Map* map)
    {
        if (map)
            mapsById.insert(std::make_pair(map->getId(), map));
    }

    void MapManager::unregisterMap(int id)
    {
        const auto found = mapsById.find(id);
        if (found == mapsById.end())
            return;
        if (currentMap == found->second)
            currentMap = nullptr;
        if (previousMap == found->second)
            previousMap = nullptr;
        mapsById.erase(found);
    }

    Map* MapManager::getMap(int id) const
    {
        const auto found = mapsById.find(id);
        return found == mapsById.end() ? nullptr : found->second;
    }

    void MapManager::setCurrentMap(Map* map)
    {
        previousMap = map ? currentMap : nullptr;
        currentMap = map;
    }
}
