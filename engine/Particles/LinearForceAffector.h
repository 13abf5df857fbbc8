#ifndef MIVOM_LINEARFORCEAFFECTOR_H
#define MIVOM_LINEARFORCEAFFECTOR_H

#include "utils/Scriptable.h"

namespace mivom
{
    /// A particle affector ("LinearForceAffector" blocks). For now a script object that the factory
    /// can clone; its effect on particles comes later.
    class LinearForceAffector : public tools::Scriptable
    {
    public:
        LinearForceAffector() = default;
        LinearForceAffector(const LinearForceAffector&) = default;
        ~LinearForceAffector() override = default;

        LinearForceAffector* clone() const override;
    };
}

#endif
