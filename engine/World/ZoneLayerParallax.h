#ifndef MIVOM_ZONELAYERPARALLAX_H
#define MIVOM_ZONELAYERPARALLAX_H

#include "utils/Scriptable.h"

namespace mivom
{
    /// A parallax layer of a zone ("ZoneLayerParallax" blocks). For now a script
    /// object that the factory can clone; the layer itself comes later.
    class ZoneLayerParallax : public tools::Scriptable
    {
    public:
        ZoneLayerParallax() = default;
        ZoneLayerParallax(const ZoneLayerParallax&) = default;
        ~ZoneLayerParallax() override = default;

        ZoneLayerParallax* clone() const override;
    };
}

#endif
