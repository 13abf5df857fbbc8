/*
 * Places new particles on a band around the emitter and reads and writes the band's inner limits.
 * The shared set-up runs first, the ring position then replaces its start point, and the motion is
 * drawn last. Both inner sizes feed the draws directly, so a change affects only particles emitted
 * afterwards.
 */
#include "Particles/RingEmitter.h"

#include "Geometry/TrigTable.h"
#include "Particles/Particle.h"
#include "Particles/ParticleBlock.h"
#include "Particles/ParticleRandom.h"
#include "utils/StringTools.h"

namespace mivom
{
    namespace
    {
        const long long hundredthsOfTurn = 36000;
        const float hundredthsPerDegree = 100.f;
    }

    RingEmitter::RingEmitter() : RingEmitter(nullptr) {}

    RingEmitter::RingEmitter(ParticleSystem* owner)
        : AreaEmitter(owner, makeCircleArea(), "Ring"), innerSizeX(0.5f), innerSizeY(0.5f)
    {
    }

    RingEmitter* RingEmitter::clone() const
    {
        return new RingEmitter(*this);
    }

    void RingEmitter::initParticle(Particle& particle)
    {
        ParticleEmitter::initParticle(particle);
        // The angle runs from the y axis: a draw of 9000 gives 90 degrees, so sine is 1 and cosine
        // 0. With width 100 and fx 0.5 the particle then lies 50 to the side of the centre in x.
        const float theta = static_cast<float>(drawUpTo(hundredthsOfTurn)) / hundredthsPerDegree;
        const float fx = hundredthsDraw(innerSizeX, 1.f);
        const float fy = hundredthsDraw(innerSizeY, 1.f);
        const float sx = TrigTable::sin(theta) * fx;
        const float cy = TrigTable::cos(theta) * fy;
        const float u = signedUnitDraw();
        float width = 0.f;
        float height = 0.f;
        getAreaSize(width, height);
        particle.position.set(position.getX() + width * sx, position.getY() + height * cy, position.getZ() + u);
        drawMotion(particle);
    }

    void RingEmitter::setInnerSize(float x, float y)
    {
        // The pair is taken or refused as a whole: (0.5, 1) changes neither field, because the
        // limits themselves are excluded.
        if (x > 0.f && x < 1.f && y > 0.f && y < 1.f)
        {
            innerSizeX = x;
            innerSizeY = y;
        }
    }

    void RingEmitter::setValue(const std::string& key, const std::string& value)
    {
        if (key == "innerSizeX")
            tools::fromString(innerSizeX, value);
        else if (key == "innerSizeY")
            tools::fromString(innerSizeY, value);
        else
            AreaEmitter::setValue(key, value);
    }

    void RingEmitter::writeKindKeys(std::ostream& stream)
    {
        AreaEmitter::writeKindKeys(stream);
        writeKey(stream, nestedKeyIndent, "innerSizeX", innerSizeX);
        writeKey(stream, nestedKeyIndent, "innerSizeY", innerSizeY);
    }
}
