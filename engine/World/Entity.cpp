#include "World/Entity.h"

namespace mivom
{
    Entity* Entity::clone() const
    {
        return new Entity(*this);
    }
}
