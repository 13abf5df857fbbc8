#ifndef MIVOM_POINTEMITTER_H
#define MIVOM_POINTEMITTER_H

#include "Particles/ParticleEmitter.h"

namespace mivom
{
    /// Emits every particle at its own position ("PointEmitter" blocks, factory name
    /// "Point").
    class PointEmitter : public ParticleEmitter
    {
    public:
        PointEmitter();
        explicit PointEmitter(ParticleSystem* owner);
        PointEmitter(const PointEmitter& other) = default;

        PointEmitter* clone() const override;

        /// The shared start at the emitter's position, then colour, spread and speed, and
        /// life.
        void initParticle(Particle& particle) override;

    protected:
        const char* getBlockName() const override { return "PointEmitter"; }
    };
}

#endif
