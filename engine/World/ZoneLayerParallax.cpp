#include "World/ZoneLayerParallax.h"

namespace mivom
{
    ZoneLayerParallax* ZoneLayerParallax::clone() const
    {
        return new ZoneLayerParallax(*this);
    }
}
