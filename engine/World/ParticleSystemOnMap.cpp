// The particle system's side that faces the world: where the map of its layer stands. It
// lives with the maps, so that the particles know a layer by name only.
#include "Particles/ParticleSystem.h"

#include "World/Map.h"
#include "World/MapLayer.h"

namespace mivom
{
    sf::Vector2f ParticleSystem::getDrawOffset() const
    {
        if (!layer || !layer->getMap())
            return sf::Vector2f();
        return layer->getMap()->getPosition();
    }
}
