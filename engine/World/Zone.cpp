#include "World/Zone.h"

namespace mivom
{
    Zone* Zone::clone() const
    {
        return new Zone(*this);
    }
}
