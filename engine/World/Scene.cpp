#include "World/Scene.h"

namespace mivom
{
    Scene* Scene::clone() const
    {
        return new Scene(*this);
    }
}
