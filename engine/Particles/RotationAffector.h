#ifndef MIVOM_ROTATIONAFFECTOR_H
#define MIVOM_ROTATIONAFFECTOR_H

#include "Geometry/Vector3.h"
#include "Particles/ParticleAffector.h"

namespace mivom
{
    /// Turns particles ("RotationAffector" blocks, name "Rotator").
    ///
    /// At emission a particle gets a rotation drawn between the rotation range's ends
    /// (random() % 1001 in thousandths) and a rotation speed drawn between the speed
    /// range's ends (random() % 101 in hundredths); both numbers are taken even when the
    /// ends are equal. Every update adds speed × dt to the rotation. Without a centre the
    /// rotation turns the particle's picture (degrees); with a centre ("axe") the particle
    /// orbits the centre instead, by speed × dt radians an update.
    ///
    /// The rotator owns its centre and particles point to it while they live: when the
    /// centre is replaced they follow the new one, and when the rotator leaves its system
    /// or is deleted no particle keeps pointing to it.
    class RotationAffector : public ParticleAffector
    {
    public:
        explicit RotationAffector(ParticleSystem* owner = nullptr);

        /// Every field, with a copy of the centre of its own.
        RotationAffector(const RotationAffector& other);

        /// Lets go of the system's particles, then deletes the centre.
        ~RotationAffector() override;

        RotationAffector* clone() const override;

        void initParticle(Particle& particle) override;
        void apply(ParticleSystem& system, float dt) override;

        /// Lets go of the old system's particles before leaving it.
        void setSystem(ParticleSystem* newSystem) override;

        void setRotationSpeedRangeStart(float value) { rotationSpeedRangeStart = value; }
        void setRotationSpeedRangeEnd(float value) { rotationSpeedRangeEnd = value; }
        void setRotationRangeStart(float value) { rotationRangeStart = value; }
        void setRotationRangeEnd(float value) { rotationRangeEnd = value; }
        float getRotationSpeedRangeStart() const { return rotationSpeedRangeStart; }
        float getRotationSpeedRangeEnd() const { return rotationSpeedRangeEnd; }
        float getRotationRangeStart() const { return rotationRangeStart; }
        float getRotationRangeEnd() const { return rotationRangeEnd; }

        /// A copy of the point becomes the centre; the old one is deleted.
        void setCentre(const mivop::Vector3<float>& point);

        /// The centre, or null.
        const mivop::Vector3<float>* getCentre() const { return centre; }

        /// "axe" (the centre), "rotationSpeedRangeStart", "rotationSpeedRangeEnd",
        /// "rotationRangeStart", "rotationRangeEnd"; other keys are kept.
        void setValue(const std::string& key, const std::string& value) override;

    protected:
        const char* getBlockName() const override { return "RotationAffector"; }
        void writeKeys(std::ostream& stream) override;

    private:
        RotationAffector& operator=(const RotationAffector&) = delete;

        /// Points the system's particles that orbit the old centre to another one (or none).
        void repointParticles(ParticleSystem* owner, const mivop::Vector3<float>* oldCentre,
                              const mivop::Vector3<float>* newCentre);

        mivop::Vector3<float>* centre;
        float rotationSpeedRangeStart;
        float rotationSpeedRangeEnd;
        float rotationRangeStart;
        float rotationRangeEnd;
    };
}

#endif
