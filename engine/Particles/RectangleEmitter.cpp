/*
 * Spreads new particles over a box by replacing the start position from the shared set-up before
 * the motion is drawn. Each axis has its own draw, so the corners can be reached too.
 */
#include "Particles/RectangleEmitter.h"

#include "Geometry/Rectangle.h"
#include "Particles/Particle.h"
#include "Particles/ParticleRandom.h"

namespace mivom
{
    namespace
    {
        mivop::Rectangle<float>* makeArea()
        {
            mivop::Rectangle<float>* box = new mivop::Rectangle<float>(1.f, 1.f);
            box->setCenter(400.f, 400.f);
            box->getCenter().pound = 1.f;
            return box;
        }
    }

    RectangleEmitter::RectangleEmitter() : RectangleEmitter(nullptr) {}

    RectangleEmitter::RectangleEmitter(ParticleSystem* owner) : AreaEmitter(owner, makeArea(), "Rectangle") {}

    RectangleEmitter* RectangleEmitter::clone() const
    {
        return new RectangleEmitter(*this);
    }

    void RectangleEmitter::initParticle(Particle& particle)
    {
        ParticleEmitter::initParticle(particle);
        float width = 0.f;
        float height = 0.f;
        getAreaSize(width, height);
        // Named locals fix the order of the two draws; as arguments of one call they could be
        // evaluated in either order. With x 400, width 100 and u -0.5 the particle starts at x
        // 350.
        const float u = signedUnitDraw();
        const float v = signedUnitDraw();
        particle.position.set(position.getX() + u * width, position.getY() + v * height, position.getZ());
        drawMotion(particle);
    }
}
