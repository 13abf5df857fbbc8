#ifndef MIVOM_DIRECTIONRANDOMIZERAFFECTOR_H
#define MIVOM_DIRECTIONRANDOMIZERAFFECTOR_H

#include "utils/Scriptable.h"

namespace mivom
{
    /// A particle affector ("DirectionRandomizerAffector" blocks). For now a script object that the factory
    /// can clone; its effect on particles comes later.
    class DirectionRandomizerAffector : public tools::Scriptable
    {
    public:
        DirectionRandomizerAffector() = default;
        DirectionRandomizerAffector(const DirectionRandomizerAffector&) = default;
        ~DirectionRandomizerAffector() override = default;

        DirectionRandomizerAffector* clone() const override;
    };
}

#endif
