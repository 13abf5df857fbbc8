/*
 * Hands the movement of particles to physics bodies. A new particle passes its velocity and
 * position to its body, and each update then copies the body's position back. Both steps need a
 * group id of 0 or more and a particle that has a body.
 */
#include "Particles/DynamicAffector.h"

#include "Particles/ParticleIterator.h"
#include "Particles/ParticleSystem.h"
#include "Physics/DynamicObject.h"

namespace mivom
{
    namespace
    {
        const float speedLimit = 1000000.f;
        const float bodyUnitsPerParticleUnit = 100.f;
    }

    // The starting id of -1 leaves the affector inactive until a group is set.
    DynamicAffector::DynamicAffector(ParticleSystem* owner) : ParticleAffector("Physicalize", owner), groupId(-1) {}

    DynamicAffector* DynamicAffector::clone() const
    {
        return new DynamicAffector(*this);
    }

    void DynamicAffector::initParticle(Particle& particle)
    {
        mivop::DynamicObject* body = particle.physicObject;
        if (groupId < 0 || !body)
            return;
        particle.joinPhysicsGroup(groupId);
        const float speed = particle.velocity.getLength();
        body->setMaxSpeed(speed < speedLimit ? speed : speedLimit);
        // Velocity is scaled, so (3, 4) becomes (300, 400), but the position below is passed
        // unscaled, just as apply reads it back.
        body->setLinearVelocity(mivop::Vector2<float>(particle.velocity.getX() * bodyUnitsPerParticleUnit,
                                                      particle.velocity.getY() * bodyUnitsPerParticleUnit));
        body->setPosition(mivop::Vector2<float>(particle.position.getX(), particle.position.getY()), true);
    }

    void DynamicAffector::apply(ParticleSystem& particles, float)
    {
        if (groupId < 0)
            return;
        for (ParticleIterator it = particles.getParticleIterator(); !it.isAtEnd();)
        {
            Particle& particle = *it.next();
            if (!particle.physicObject)
                continue;
            const mivop::Vector2<float> position = particle.physicObject->getPosition();
            // Bodies are two-dimensional, so z is reset to 0 on every update.
            particle.position.set(position.getX(), position.getY(), 0.f);
        }
    }
}
