#ifndef MIVOM_ROTATIONAFFECTOR_H
#define MIVOM_ROTATIONAFFECTOR_H

#include "utils/Scriptable.h"

namespace mivom
{
    /// A particle affector ("RotationAffector" blocks). For now a script object that the factory
    /// can clone; its effect on particles comes later.
    class RotationAffector : public tools::Scriptable
    {
    public:
        RotationAffector() = default;
        RotationAffector(const RotationAffector&) = default;
        ~RotationAffector() override = default;

        RotationAffector* clone() const override;
    };
}

#endif
