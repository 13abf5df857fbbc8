#include "Resources/Image.h"

namespace mivom
{
    Image* Image::clone() const
    {
        return new Image(*this);
    }
}
