#ifndef MIVOM_COLOURFADERAFFECTOR_H
#define MIVOM_COLOURFADERAFFECTOR_H

#include "utils/Scriptable.h"

namespace mivom
{
    /// A particle affector ("ColourFaderAffector" blocks). For now a script object that the factory
    /// can clone; its effect on particles comes later.
    class ColourFaderAffector : public tools::Scriptable
    {
    public:
        ColourFaderAffector() = default;
        ColourFaderAffector(const ColourFaderAffector&) = default;
        ~ColourFaderAffector() override = default;

        ColourFaderAffector* clone() const override;
    };
}

#endif
