/*
 * Changes particle size linearly over time, by addition and not by a factor. The rate comes from
 * the "scale" key or from the setter, apply spreads it over the particles at each update, and
 * writeKeys stores it under the key that setValue reads.
 */
#include "Particles/ScaleAffector.h"

#include "Particles/ParticleBlock.h"
#include "Particles/ParticleIterator.h"
#include "Particles/ParticleSystem.h"

namespace mivom
{
    ScaleAffector::ScaleAffector(ParticleSystem* owner) : ParticleAffector("Scaler", owner), scaleRate(1.f, 1.f) {}

    ScaleAffector* ScaleAffector::clone() const
    {
        return new ScaleAffector(*this);
    }

    void ScaleAffector::apply(ParticleSystem& particles, float dt)
    {
        const float dx = scaleRate.getX() * dt;
        const float dy = scaleRate.getY() * dt;
        // next() both hands out the particle and advances, so the loop header has no step of its
        // own.
        for (ParticleIterator it = particles.getParticleIterator(); !it.isAtEnd();)
        {
            mivop::Vector2<float>& scale = it.next()->scale;
            scale.set(scale.getX() + dx, scale.getY() + dy);
        }
    }

    void ScaleAffector::setValue(const std::string& key, const std::string& value)
    {
        if (key == "scale")
            scaleRate = readVector2(value, scaleRate);
        else
            ParticleAffector::setValue(key, value);
    }

    void ScaleAffector::writeKeys(std::ostream& stream)
    {
        stream << nestedKeyIndent << "scale ";
        writeVector2(stream, scaleRate);
        stream << '\n';
    }
}
