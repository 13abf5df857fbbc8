#include "Particles/DirectionRandomizerAffector.h"

namespace mivom
{
    DirectionRandomizerAffector* DirectionRandomizerAffector::clone() const
    {
        return new DirectionRandomizerAffector(*this);
    }
}
