#include "Particles/ParticleSystem.h"

#include "utils/ScriptFactory.h"

namespace mivom
{
    ParticleSystem* ParticleSystem::clone() const
    {
        return new ParticleSystem(*this);
    }

    void ParticleSystem::readBody(std::istream& stream)
    {
        tools::ScriptFactory::getInstance()->readBlock(stream, this);
    }

    void ParticleSystem::setValue(const std::string& key, const std::string& value)
    {
        if (key == "name")
            name = value;
        else
            tools::Scriptable::setValue(key, value);
    }
}
