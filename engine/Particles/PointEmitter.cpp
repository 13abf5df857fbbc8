#include "Particles/PointEmitter.h"

namespace mivom
{
    PointEmitter* PointEmitter::clone() const
    {
        return new PointEmitter(*this);
    }
}
