/*
 * Shakes particle velocities by random steps on each axis. On each update a particle must first
 * pass a random pick against scope and then a minimum speed; those that pass get their components
 * changed and, if asked, are scaled back to their old speed.
 */
#include "Particles/DirectionRandomizerAffector.h"

#include <cstdlib>

#include "Particles/ParticleBlock.h"
#include "Particles/ParticleIterator.h"
#include "Particles/ParticleRandom.h"
#include "Particles/ParticleSystem.h"
#include "utils/StringTools.h"

namespace mivom
{
    namespace
    {
        const long long scopeSteps = 1000;
        const float scopeStep = 0.001f;
        const float hundredth = 0.01f;
        const float stepsPerUnit = 100.f;

        /// Below this squared speed a particle has no direction to shake.
        const float stillSquaredSpeed = 0.0001f;
    }

    DirectionRandomizerAffector::DirectionRandomizerAffector(ParticleSystem* owner)
        : ParticleAffector("DirectionRandomizer", owner), randomness(1.f), scope(1.f), keepVelocity(true)
    {
    }

    DirectionRandomizerAffector* DirectionRandomizerAffector::clone() const
    {
        return new DirectionRandomizerAffector(*this);
    }

    void DirectionRandomizerAffector::apply(ParticleSystem& particles, float dt)
    {
        // The largest shake in whole hundredths: randomness 1 gives 100. The absolute value makes
        // a negative randomness act like a positive one, and anything smaller than 0.01 truncates
        // to 0.
        const long long range = std::llabs(static_cast<long long>(truncateToInt(stepsPerUnit * randomness)));
        for (ParticleIterator it = particles.getParticleIterator(); !it.isAtEnd();)
        {
            mivop::Vector3<float>& velocity = it.next()->velocity;
            // The pick is drawn before the speed test, so slow particles use up a random number
            // too.
            if (!(static_cast<float>(drawUpTo(scopeSteps)) * scopeStep < scope))
                continue;
            if (velocity.getSquaredLength() < stillSquaredSpeed)
                continue;
            // Must be read before the components change, as it is the speed to restore.
            const float speed = keepVelocity ? velocity.getLength() : 0.f;

            float components[3] = {velocity.getX(), velocity.getY(), velocity.getZ()};
            // With range 100, a draw of 150 from 0 to 200 becomes 50 and then 0.5; at dt = 0.02
            // the component grows by 1.
            for (float& component : components)
                component += static_cast<float>(drawUpTo(2 * range) - range) * hundredth * dt * stepsPerUnit;
            velocity.set(components[0], components[1], components[2]);

            const float newSpeed = velocity.getLength();
            // A shake can cancel the velocity completely, and the test avoids dividing by zero. If
            // speed 5 grew to 10, the factor is 0.5.
            if (keepVelocity && newSpeed > 0.f)
                velocity *= speed / newSpeed;
        }
    }

    void DirectionRandomizerAffector::setValue(const std::string& key, const std::string& value)
    {
        if (key == "randomness")
            tools::fromString(randomness, value);
        else if (key == "scope")
            tools::fromString(scope, value);
        else if (key == "keepVelocity")
            keepVelocity = value == "1";
        else
            ParticleAffector::setValue(key, value);
    }

    void DirectionRandomizerAffector::writeKeys(std::ostream& stream)
    {
        writeKey(stream, nestedKeyIndent, "randomness", randomness);
        writeKey(stream, nestedKeyIndent, "scope", scope);
        writeKey(stream, nestedKeyIndent, "keepVelocity", keepVelocity ? 1 : 0);
    }
}
