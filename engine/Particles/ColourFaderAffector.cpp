#include "Particles/ColourFaderAffector.h"

namespace mivom
{
    ColourFaderAffector* ColourFaderAffector::clone() const
    {
        return new ColourFaderAffector(*this);
    }
}
