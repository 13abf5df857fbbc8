#include "Particles/ParticleSystem.h"

namespace mivom
{
    ParticleSystem* ParticleSystem::clone() const
    {
        return new ParticleSystem(*this);
    }
}
