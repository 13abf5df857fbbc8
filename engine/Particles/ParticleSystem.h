#ifndef MIVOM_PARTICLESYSTEM_H
#define MIVOM_PARTICLESYSTEM_H

#include "utils/Scriptable.h"

namespace mivom
{
    /// A particle system ("ParticleSystem" blocks). For now an inactive script object that
    /// the factory can clone; particles, emitters and affectors come later.
    class ParticleSystem : public tools::Scriptable
    {
    public:
        ParticleSystem() = default;
        ParticleSystem(const ParticleSystem&) = default;
        ~ParticleSystem() override = default;

        ParticleSystem* clone() const override;
    };
}

#endif
