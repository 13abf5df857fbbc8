#ifndef MIVOM_DYNAMICAFFECTOR_H
#define MIVOM_DYNAMICAFFECTOR_H

#include "Particles/ParticleAffector.h"

namespace mivom
{
    /// Hands particles to the physics world (name "Physicalize"; made by its factory only,
    /// it has no block and is not written).
    ///
    /// With a group id of 0 or more, a freshly emitted particle's body joins that physics
    /// group, with the particle's speed (at most 1,000,000) as its maximum speed, its
    /// velocity times 100 and its position; from then on the physics world moves it, and
    /// every update copies the body's position back to the particle (z = 0). With the
    /// default id −1 it does nothing.
    class DynamicAffector : public ParticleAffector
    {
    public:
        explicit DynamicAffector(ParticleSystem* owner = nullptr);
        DynamicAffector(const DynamicAffector& other) = default;

        DynamicAffector* clone() const override;

        void initParticle(Particle& particle) override;
        void apply(ParticleSystem& system, float dt) override;

        void setGroupId(int id) { groupId = id; }
        int getGroupId() const { return groupId; }

    protected:
        const char* getBlockName() const override { return nullptr; }
        void writeKeys(std::ostream&) override {}

    private:
        int groupId;
    };
}

#endif
