/*
 * Gives each new particle a random rotation and rotation speed, then advances the rotation by that
 * speed at every update. If a centre is set, particles hold a plain pointer to the vector this
 * object owns. Therefore every path that replaces or deletes the centre, or moves the affector to
 * another system, first goes through the system's particles and redirects those pointers.
 */
#include "Particles/RotationAffector.h"

#include "Particles/ParticleBlock.h"
#include "Particles/ParticleIterator.h"
#include "Particles/ParticleRandom.h"
#include "Particles/ParticleSystem.h"
#include "utils/StringTools.h"

namespace mivom
{
    namespace
    {
        // The fractions are applied as these factors, in single precision, as they always
        // have been.
        const float hundredth = 0.01f;
        const float tenth = 0.1f;
        // These step counts belong with the factors used in initParticle: 1000 × 0.01 × 0.1 and
        // 100 × 0.1 × 0.1 both come to about 1, so the highest draw reaches the range's end.
        // Change a count and its factors together.
        const long long rotationSteps = 1000;
        const long long speedSteps = 100;
        const float defaultRange = 0.001f;
    }

    RotationAffector::RotationAffector(ParticleSystem* owner)
        : ParticleAffector("Rotator", owner),
          centre(nullptr),
          rotationSpeedRangeStart(defaultRange),
          rotationSpeedRangeEnd(defaultRange),
          rotationRangeStart(defaultRange),
          rotationRangeEnd(defaultRange)
    {
    }

    // The copy needs its own centre because each destructor deletes the one it holds. Particles
    // already orbiting the original's centre stay with the original.
    RotationAffector::RotationAffector(const RotationAffector& other)
        : ParticleAffector(other),
          centre(other.centre ? new mivop::Vector3<float>(*other.centre) : nullptr),
          rotationSpeedRangeStart(other.rotationSpeedRangeStart),
          rotationSpeedRangeEnd(other.rotationSpeedRangeEnd),
          rotationRangeStart(other.rotationRangeStart),
          rotationRangeEnd(other.rotationRangeEnd)
    {
    }

    RotationAffector::~RotationAffector()
    {
        // Must come before the delete, while the address still identifies the particles to
        // release. The system is walked here, so it must be null or still alive.
        repointParticles(system, centre, nullptr);
        delete centre;
    }

    RotationAffector* RotationAffector::clone() const
    {
        return new RotationAffector(*this);
    }

    void RotationAffector::initParticle(Particle& particle)
    {
        // A draw of 500 gives a fraction of 0.5, so a range of 0 to 90 yields 45. The start may
        // exceed the end; the difference is then negative and the result still lies between them.
        const float k = static_cast<float>(drawUpTo(rotationSteps));
        particle.rotation = rotationRangeStart + k * hundredth * tenth * (rotationRangeEnd - rotationRangeStart);
        const float s = static_cast<float>(drawUpTo(speedSteps));
        particle.rotationSpeed =
            rotationSpeedRangeStart + s * tenth * tenth * (rotationSpeedRangeEnd - rotationSpeedRangeStart);
        // Without a centre the particle's pointer is left as it is, not cleared.
        if (centre)
            particle.rotationCentre = centre;
    }

    void RotationAffector::apply(ParticleSystem& particles, float dt)
    {
        for (ParticleIterator it = particles.getParticleIterator(); !it.isAtEnd();)
        {
            // The call to next also advances the loop, so it must run exactly once per pass.
            Particle& particle = *it.next();
            particle.rotation += particle.rotationSpeed * dt;
        }
    }

    void RotationAffector::setSystem(ParticleSystem* newSystem)
    {
        // Done before the base call, while system still names the old owner. Setting the same
        // system again leaves its particles orbiting.
        if (system != newSystem)
            repointParticles(system, centre, nullptr);
        ParticleAffector::setSystem(newSystem);
    }

    void RotationAffector::setCentre(const mivop::Vector3<float>& point)
    {
        // The old centre is deleted last: particles are matched by its address, and the point
        // passed in may be the current centre itself. If there was no centre before, living
        // particles are not changed; only those initialised later orbit the new one.
        mivop::Vector3<float>* old = centre;
        centre = new mivop::Vector3<float>(point);
        repointParticles(system, old, centre);
        delete old;
    }

    void RotationAffector::repointParticles(ParticleSystem* owner, const mivop::Vector3<float>* oldCentre,
                                            const mivop::Vector3<float>* newCentre)
    {
        // A null old centre must stop here, or it would match every particle that has no centre
        // and make it orbit the new one.
        if (!owner || !oldCentre)
            return;
        for (ParticleIterator it = owner->getParticleIterator(); !it.isAtEnd();)
        {
            Particle& particle = *it.next();
            // Compares addresses, not coordinates, so particles that follow another affector's
            // centre are left alone even if both points are equal.
            if (particle.rotationCentre == oldCentre)
                particle.rotationCentre = newCentre;
        }
    }

    void RotationAffector::setValue(const std::string& key, const std::string& value)
    {
        if (key == "axe")
            setCentre(readVector3(value));
        else if (key == "rotationSpeedRangeStart")
            tools::fromString(rotationSpeedRangeStart, value);
        else if (key == "rotationSpeedRangeEnd")
            tools::fromString(rotationSpeedRangeEnd, value);
        else if (key == "rotationRangeStart")
            tools::fromString(rotationRangeStart, value);
        else if (key == "rotationRangeEnd")
            tools::fromString(rotationRangeEnd, value);
        else
            ParticleAffector::setValue(key, value);
    }

    void RotationAffector::writeKeys(std::ostream& stream)
    {
        // The key is left out when there is no centre, since reading it back would create one.
        if (centre)
            writeKey(stream, nestedKeyIndent, "axe", *centre);
        writeKey(stream, nestedKeyIndent, "rotationSpeedRangeStart", rotationSpeedRangeStart);
        writeKey(stream, nestedKeyIndent, "rotationSpeedRangeEnd", rotationSpeedRangeEnd);
        writeKey(stream, nestedKeyIndent, "rotationRangeStart", rotationRangeStart);
        writeKey(stream, nestedKeyIndent, "rotationRangeEnd", rotationRangeEnd);
    }
}
