#include "Particles/ScaleAffector.h"

namespace mivom
{
    ScaleAffector* ScaleAffector::clone() const
    {
        return new ScaleAffector(*this);
    }
}
