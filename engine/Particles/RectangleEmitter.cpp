#include "Particles/RectangleEmitter.h"

namespace mivom
{
    RectangleEmitter* RectangleEmitter::clone() const
    {
        return new RectangleEmitter(*this);
    }
}
