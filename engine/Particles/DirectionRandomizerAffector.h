#ifndef MIVOM_DIRECTIONRANDOMIZERAFFECTOR_H
#define MIVOM_DIRECTIONRANDOMIZERAFFECTOR_H

#include "Particles/ParticleAffector.h"

namespace mivom
{
    /// Shakes the direction of particles ("DirectionRandomizerAffector" blocks, name
    /// "DirectionRandomizer").
    ///
    /// Each update, for each particle: g = random() % 1001 picks it when g × 0.001 is below
    /// `scope` (1 takes every particle); a particle slower than 0.01 is left alone; then
    /// x, y and z each grow by a random value from −`randomness` to `randomness` in steps
    /// of 0.01, times dt × 100 (one number per axis). With `keepVelocity` the new velocity
    /// is scaled back to the old speed, so only its direction changes.
    class DirectionRandomizerAffector : public ParticleAffector
    {
    public:
        explicit DirectionRandomizerAffector(ParticleSystem* owner = nullptr);
        DirectionRandomizerAffector(const DirectionRandomizerAffector& other) = default;

        DirectionRandomizerAffector* clone() const override;

        void apply(ParticleSystem& system, float dt) override;

        void setRandomness(float value) { randomness = value; }
        float getRandomness() const { return randomness; }
        void setScope(float value) { scope = value; }
        float getScope() const { return scope; }
        void setKeepVelocity(bool keep) { keepVelocity = keep; }
        bool getKeepVelocity() const { return keepVelocity; }

        /// "randomness", "scope", "keepVelocity" ("1" keeps); other keys are kept.
        void setValue(const std::string& key, const std::string& value) override;

    protected:
        const char* getBlockName() const override { return "DirectionRandomizerAffector"; }
        void writeKeys(std::ostream& stream) override;

    private:
        float randomness;
        float scope;
        bool keepVelocity;
    };
}

#endif
