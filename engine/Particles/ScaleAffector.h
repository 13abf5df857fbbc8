#ifndef MIVOM_SCALEAFFECTOR_H
#define MIVOM_SCALEAFFECTOR_H

#include "utils/Scriptable.h"

namespace mivom
{
    /// A particle affector ("ScaleAffector" blocks). For now a script object that the factory
    /// can clone; its effect on particles comes later.
    class ScaleAffector : public tools::Scriptable
    {
    public:
        ScaleAffector() = default;
        ScaleAffector(const ScaleAffector&) = default;
        ~ScaleAffector() override = default;

        ScaleAffector* clone() const override;
    };
}

#endif
