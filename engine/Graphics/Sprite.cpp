#include "Graphics/Sprite.h"

namespace mivom
{
    Sprite* Sprite::clone() const
    {
        return new Sprite(*this);
    }
}
