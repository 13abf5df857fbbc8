#include "World/EntityGroup.h"

namespace mivom
{
    EntityGroup* EntityGroup::clone() const
    {
        return new EntityGroup(*this);
    }
}
