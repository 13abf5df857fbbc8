#include "World/MapLayer.h"

namespace mivom
{
    MapLayer* MapLayer::clone() const
    {
        return new MapLayer(*this);
    }
}
