#include "Particles/CircleEmitter.h"

namespace mivom
{
    CircleEmitter* CircleEmitter::clone() const
    {
        return new CircleEmitter(*this);
    }
}
