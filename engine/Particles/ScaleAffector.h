#ifndef MIVOM_SCALEAFFECTOR_H
#define MIVOM_SCALEAFFECTOR_H

#include "Geometry/Vector2.h"
#include "Particles/ParticleAffector.h"

namespace mivom
{
    /// Grows particles ("ScaleAffector" blocks, name "Scaler"): every update adds
    /// `scaleRate` × dt to each particle's scale; by default (1, 1) a second.
    class ScaleAffector : public ParticleAffector
    {
    public:
        explicit ScaleAffector(ParticleSystem* owner = nullptr);
        ScaleAffector(const ScaleAffector& other) = default;

        ScaleAffector* clone() const override;

        void apply(ParticleSystem& system, float dt) override;

        void setScaleRate(const mivop::Vector2<float>& rate) { scaleRate = rate; }
        const mivop::Vector2<float>& getScaleRate() const { return scaleRate; }

        /// "scale" ("{ x X y Y }"); other keys are kept.
        void setValue(const std::string& key, const std::string& value) override;

    protected:
        const char* getBlockName() const override { return "ScaleAffector"; }
        void writeKeys(std::ostream& stream) override;

    private:
        mivop::Vector2<float> scaleRate;
    };
}

#endif
