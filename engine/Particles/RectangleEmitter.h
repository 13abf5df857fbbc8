#ifndef MIVOM_RECTANGLEEMITTER_H
#define MIVOM_RECTANGLEEMITTER_H

#include "Particles/AreaEmitter.h"

namespace mivom
{
    /// Emits particles anywhere within the area's width on either side of its position and
    /// within its height above and below ("RectangleEmitter" blocks, factory name
    /// "Rectangle"): a box of 2w × 2h. The area starts as a 100 × 100 rectangle.
    class RectangleEmitter : public AreaEmitter
    {
    public:
        RectangleEmitter();
        explicit RectangleEmitter(ParticleSystem* owner);
        RectangleEmitter(const RectangleEmitter& other) = default;

        RectangleEmitter* clone() const override;

        /// The shared start, then (x + u·w, y + v·h, z) with u and v signed unit draws,
        /// then colour, spread and speed, and life.
        void initParticle(Particle& particle) override;

    protected:
        const char* getBlockName() const override { return "RectangleEmitter"; }
    };
}

#endif
