/*
 * Starts a particle at a random point of a disc by drawing points of the enclosing square until
 * one falls inside.
 */
#include "Particles/CircleEmitter.h"

#include "Particles/Particle.h"
#include "Particles/ParticleRandom.h"
#include "utils/Random.h"

namespace mivom
{
    CircleEmitter::CircleEmitter() : CircleEmitter(nullptr) {}

    CircleEmitter::CircleEmitter(ParticleSystem* owner) : AreaEmitter(owner, makeCircleArea(), "Circle") {}

    CircleEmitter* CircleEmitter::clone() const
    {
        return new CircleEmitter(*this);
    }

    void CircleEmitter::initParticle(Particle& particle)
    {
        ParticleEmitter::initParticle(particle);
        float width = 0.f;
        float height = 0.f;
        getAreaSize(width, height);
        float u = 0.f;
        float v = 0.f;
        // The test works in units of the radius: (0.6, 0.9) gives 1.17 and is drawn again, while
        // (0.6, 0.5) gives 0.61 and lands 60 and 50 from the centre at radius 100.
        do
        {
            u = signedUnitDraw();
            v = signedUnitDraw();
            tools::random();
        } while (u * u + v * v > 1.f);
        particle.position.set(position.getX() + u * width, position.getY() + v * height, position.getZ());
        drawMotion(particle);
    }
}
