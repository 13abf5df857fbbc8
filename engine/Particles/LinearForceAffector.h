#ifndef MIVOM_LINEARFORCEAFFECTOR_H
#define MIVOM_LINEARFORCEAFFECTOR_H

#include "Geometry/Vector3.h"
#include "Particles/ParticleAffector.h"

namespace mivom
{
    /// Pushes particles with a constant force ("LinearForceAffector" blocks, name
    /// "LinearForce"): by default (0, −10, 0) added to every particle's velocity per second.
    ///
    /// When the force applies: with `fixTime` 0 or more, during a particle's first
    /// `fixTime` updates (the first affector pass sees an update count of 1, so 0 never
    /// applies); otherwise to every particle in its first pass, and after that always
    /// (application rate below 0), never (rate 0), or in pulses, `applicationRate` a
    /// second (rate above 0): an update gives every particle past its first pass the
    /// pulses that fell due since the last update, each adding force / rate, so that a
    /// second of pulses adds the same as the continuous force does; the fraction of a pulse
    /// carries over to the next update.
    ///
    /// How it applies: adding (velocity += force × dt, "add") or averaging (velocity =
    /// (velocity + force) / 2 whatever dt is, once per application). `target` is kept and
    /// written, not used.
    class LinearForceAffector : public ParticleAffector
    {
    public:
        explicit LinearForceAffector(ParticleSystem* owner = nullptr);
        LinearForceAffector(const LinearForceAffector& other) = default;

        LinearForceAffector* clone() const override;

        void apply(ParticleSystem& system, float dt) override;

        void setApplicationRate(float rate) { applicationRate = rate; }
        float getApplicationRate() const { return applicationRate; }
        void setFixTime(int updates) { fixTime = updates; }
        int getFixTime() const { return fixTime; }
        void setTarget(const mivop::Vector3<float>& point) { target = point; }
        const mivop::Vector3<float>& getTarget() const { return target; }
        void setForce(const mivop::Vector3<float>& vector) { force = vector; }
        const mivop::Vector3<float>& getForce() const { return force; }

        /// 1 adds, 0 averages.
        void setForceApplication(int mode) { forceApplication = mode; }
        int getForceApplication() const { return forceApplication; }

        /// "force", "forceApplication" ("add" or another word for averaging), "fixTime",
        /// "applicationRate", "target"; other keys are kept.
        void setValue(const std::string& key, const std::string& value) override;

    protected:
        const char* getBlockName() const override { return "LinearForceAffector"; }
        void writeKeys(std::ostream& stream) override;

    private:
        /// The whole pulses due in an update of dt seconds; the fraction is carried.
        int takePulses(float dt);

        int fixTime;
        float rateRemainder;
        float applicationRate;
        mivop::Vector3<float> target;
        mivop::Vector3<float> force;
        int forceApplication;
    };
}

#endif
