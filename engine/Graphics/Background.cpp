#include "Graphics/Background.h"

namespace mivom
{
    Background* Background::clone() const
    {
        return new Background(*this);
    }
}
