#ifndef MIVOM_ZONE_H
#define MIVOM_ZONE_H

#include "utils/Scriptable.h"

namespace mivom
{
    /// A zone of a scene, holding maps ("Zone" blocks). For now a script object that the
    /// factory can clone; the zone itself comes later.
    class Zone : public tools::Scriptable
    {
    public:
        Zone() = default;
        Zone(const Zone&) = default;
        ~Zone() override = default;

        Zone* clone() const override;
    };
}

#endif
