#include "Particles/LinearForceAffector.h"

namespace mivom
{
    LinearForceAffector* LinearForceAffector::clone() const
    {
        return new LinearForceAffector(*this);
    }
}
