/*
 * Starts a particle with the shared emitter set-up and then draws its motion, with no position
 * step between them as the rectangle and ring emitters have.
 */
#include "Particles/PointEmitter.h"

namespace mivom
{
    PointEmitter::PointEmitter() : PointEmitter(nullptr) {}

    PointEmitter::PointEmitter(ParticleSystem* owner) : ParticleEmitter(owner)
    {
        typeName = "Point";
    }

    PointEmitter* PointEmitter::clone() const
    {
        return new PointEmitter(*this);
    }

    void PointEmitter::initParticle(Particle& particle)
    {
        ParticleEmitter::initParticle(particle);
        drawMotion(particle);
    }
}
