#include "Particles/RingEmitter.h"

namespace mivom
{
    RingEmitter* RingEmitter::clone() const
    {
        return new RingEmitter(*this);
    }
}
