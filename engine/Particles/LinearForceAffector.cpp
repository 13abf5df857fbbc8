/*
 * Changes the velocity of a system's particles by one constant vector. For each update, apply
 * first asks takePulses how many pulses are due, then picks for each particle between the fixed
 * number of updates, the continuous push and the pulses. Besides the settings, only the fraction
 * of a pulse carries over, so apply should run once per update with that update's dt.
 */
#include "Particles/LinearForceAffector.h"

#include <cmath>

#include "Particles/ParticleBlock.h"
#include "Particles/ParticleIterator.h"
#include "Particles/ParticleSystem.h"
#include "utils/StringTools.h"

namespace mivom
{
    namespace
    {
        const int addForce = 1;

        /// Beyond this many averaging pulses in one update the velocity is the force anyway.
        const int maxPulses = 64;
    }

    // The two values of −1 together select the continuous push: no limit on updates and no pulses.
    LinearForceAffector::LinearForceAffector(ParticleSystem* owner)
        : ParticleAffector("LinearForce", owner),
          fixTime(-1),
          rateRemainder(0.f),
          applicationRate(-1.f),
          force(0.f, -10.f, 0.f),
          forceApplication(addForce)
    {
    }

    LinearForceAffector* LinearForceAffector::clone() const
    {
        return new LinearForceAffector(*this);
    }

    // At 10 pulses a second and dt 0.25, 2.5 are due: 2 are returned and 0.5 is kept, so the next
    // such update has 3.0 due and returns 3.
    int LinearForceAffector::takePulses(float dt)
    {
        if (applicationRate <= 0.f)
            return 0;
        const float due = applicationRate * dt + rateRemainder;
        // An infinite or not-a-number remainder would spoil every later sum, so it is dropped.
        if (!std::isfinite(due) || due <= 0.f)
        {
            rateRemainder = 0.f;
            return 0;
        }
        const float whole = std::trunc(due);
        rateRemainder = due - whole;
        // Compared as floats before the cast, because converting a float too large for int is
        // undefined.
        return whole < static_cast<float>(maxPulses) ? static_cast<int>(whole) : maxPulses;
    }

    void LinearForceAffector::apply(ParticleSystem& particles, float dt)
    {
        const bool adding = forceApplication == addForce;
        const mivop::Vector3<float> step = force * dt;
        // Taken once for the whole pass: a call per particle would use up the remainder again each
        // time.
        const int pulses = takePulses(dt);
        const mivop::Vector3<float> pulseStep =
            pulses > 0 ? force * (static_cast<float>(pulses) / applicationRate) : mivop::Vector3<float>();

        for (ParticleIterator it = particles.getParticleIterator(); !it.isAtEnd();)
        {
            Particle& particle = *it.next();
            // How many times the force applies to this particle now, and whether as pulses.
            int times = 0;
            bool pulsed = false;
            if (fixTime >= 0)
                times = particle.updateCount <= fixTime ? 1 : 0;
            else if (particle.fresh || applicationRate < 0.f)
                times = 1;
            else
            {
                times = pulses;
                pulsed = true;
            }
            if (times == 0)
                continue;

            // Adding ignores the count because pulseStep already holds all pulses: 2 pulses at
            // rate 10 give force × 0.2. Averaging must loop: from 0 with force −10, three pulses
            // give −5, −7.5 and −8.75.
            if (adding)
                particle.velocity += pulsed ? pulseStep : step;
            else
                for (int i = 0; i < times; ++i)
                    particle.velocity = (particle.velocity + force) * 0.5f;
        }
    }

    void LinearForceAffector::setValue(const std::string& key, const std::string& value)
    {
        if (key == "force")
            force = readVector3(value, force);
        else if (key == "forceApplication")
            forceApplication = value == "add" ? addForce : 0;
        else if (key == "fixTime")
            tools::fromString(fixTime, value);
        else if (key == "applicationRate")
            tools::fromString(applicationRate, value);
        else if (key == "target")
            target = readVector3(value, target);
        else
            ParticleAffector::setValue(key, value);
    }

    void LinearForceAffector::writeKeys(std::ostream& stream)
    {
        writeKey(stream, nestedKeyIndent, "force", force);
        writeKey(stream, nestedKeyIndent, "forceApplication", forceApplication == addForce ? "add" : "average");
        writeKey(stream, nestedKeyIndent, "fixTime", fixTime);
        writeKey(stream, nestedKeyIndent, "applicationRate", applicationRate);
        writeKey(stream, nestedKeyIndent, "target", target);
    }
}
