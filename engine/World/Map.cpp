#include "World/Map.h"

#include "Core/SFMLManager.h"
#include "World/MapManager.h"

namespace mivom
{
    Map::WarpZone* Map::WarpZone::clone() const
    {
        return new WarpZone(*this);
    }

    Map::Map() : Map(0) {}

    Map::Map(int id) : id(id), zone(nullptr)
    {
        const SFMLManager* sfml = SFMLManager::getInstance();
        size.set(static_cast<float>(sfml->getWidth()), static_cast<float>(sfml->getHeight()));
    }

    Map* Map::clone() const
    {
        return new Map(*this);
    }

    Map* Map::getNeighbour(int direction) const
    {
        const auto found = neighbours.find(direction);
        if (found == neighbours.end())
            return nullptr;
        return MapManager::getInstance()->getMap(found->second);
    }
}
