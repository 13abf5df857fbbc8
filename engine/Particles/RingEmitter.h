#ifndef MIVOM_RINGEMITTER_H
#define MIVOM_RINGEMITTER_H

#include "Particles/AreaEmitter.h"

namespace mivom
{
    /// Emits particles on a ring around its position ("RingEmitter" blocks, factory name
    /// "Ring"): between the inner size and 1 times the area's radius on each axis, with a
    /// random height of up to one unit. The area starts as a circle of radius 100, the
    /// inner sizes at 0.5.
    class RingEmitter : public AreaEmitter
    {
    public:
        RingEmitter();
        explicit RingEmitter(ParticleSystem* owner);
        RingEmitter(const RingEmitter& other) = default;

        RingEmitter* clone() const override;

        /// The shared start, then an angle θ = (random() % 36001) / 100 degrees, fractions
        /// fx and fy drawn in hundredths from the inner sizes to 1 and a signed unit draw u:
        /// (x + r·sin θ·fx, y + r·cos θ·fy, z + u); then colour, spread and speed, and life.
        void initParticle(Particle& particle) override;

        /// Stores both only when each lies strictly between 0 and 1.
        void setInnerSize(float x, float y);
        void setInnerSizeX(float x) { innerSizeX = x; }
        void setInnerSizeY(float y) { innerSizeY = y; }
        float getInnerSizeX() const { return innerSizeX; }
        float getInnerSizeY() const { return innerSizeY; }

        /// "innerSizeX" and "innerSizeY", stored without the range check; other keys go to
        /// the area emitter.
        void setValue(const std::string& key, const std::string& value) override;

    protected:
        const char* getBlockName() const override { return "RingEmitter"; }
        void writeKindKeys(std::ostream& stream) override;

    private:
        float innerSizeX;
        float innerSizeY;
    };
}

#endif
