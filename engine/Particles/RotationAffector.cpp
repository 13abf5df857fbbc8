#include "Particles/RotationAffector.h"

namespace mivom
{
    RotationAffector* RotationAffector::clone() const
    {
        return new RotationAffector(*this);
    }
}
