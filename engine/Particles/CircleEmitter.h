#ifndef MIVOM_CIRCLEEMITTER_H
#define MIVOM_CIRCLEEMITTER_H

#include "Particles/AreaEmitter.h"

namespace mivom
{
    /// Emits particles anywhere on the disc of the area's radius around its position
    /// ("CircleEmitter" blocks, factory name "Circle"). The area starts as a circle of
    /// radius 100.
    class CircleEmitter : public AreaEmitter
    {
    public:
        CircleEmitter();
        explicit CircleEmitter(ParticleSystem* owner);
        CircleEmitter(const CircleEmitter& other) = default;

        CircleEmitter* clone() const override;

        /// The shared start, then a point of the disc: signed unit draws u and v (and a third
        /// number, unused) until u² + v² ≤ 1, placed at (x + u·r, y + v·r, z); then colour,
        /// spread and speed, and life.
        void initParticle(Particle& particle) override;

    protected:
        const char* getBlockName() const override { return "CircleEmitter"; }
    };
}

#endif
