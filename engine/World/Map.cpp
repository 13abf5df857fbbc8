#include "World/Map.h"

namespace mivom
{
    Map::WarpZone* Map::WarpZone::clone() const
    {
        return new WarpZone(*this);
    }

    Map* Map::clone() const
    {
        return new Map(*this);
    }
}
