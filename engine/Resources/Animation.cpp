#include "Resources/Animation.h"

namespace mivom
{
    Animation* Animation::clone() const
    {
        return new Animation(*this);
    }
}
