// The "ParticleSystem" block of a particle system: its reader and its writer.

#include "Particles/ParticleSystem.h"

#include "Particles/ParticleAffector.h"
#include "Particles/ParticleBlock.h"
#include "Particles/ParticleEmitter.h"
#include "utils/Logger.h"
#include "utils/ScriptFactory.h"
#include "utils/StringTools.h"

namespace mivom
{
    namespace
    {
        const char* const keyIndent = "\t";

        /// Below this length a vector counts as the default it is compared with.
        const float vectorTolerance = 0.0001f;
    }

    void ParticleSystem::writeBody(std::ostream& stream)
    {
        const std::string declaredName = getDeclaredName();
        const bool ownBlock = declaredName.empty();
        stream << (ownBlock ? "ParticleSystem" : declaredName) << '\n' << "{" << '\n';
        writeKey(stream, keyIndent, "name", name);
        writeKey(stream, keyIndent, "active", active ? 1 : 0);
        writeKey(stream, keyIndent, "allowedParticles", allowedParticles);
        if (ownBlock)
        {
            // The position first: it moves the emitters read before it, and the emitters
            // below carry positions of their own.
            writeKey(stream, keyIndent, "position", position);
            writeKey(stream, keyIndent, "direction", direction);
            for (ParticleEmitter* emitter : emitters)
                emitter->writeBody(stream);
            for (ParticleAffector* affector : affectors)
                affector->writeBody(stream);
        }
        else
        {
            // An instance of a template: what differs from the defaults; the template gives
            // the emitters and affectors.
            if (position.getLength() >= vectorTolerance)
                writeKey(stream, keyIndent, "position", position);
            if ((direction - mivop::Vector3<float>(1.f, 0.f, 0.f)).getLength() >= vectorTolerance)
                writeKey(stream, keyIndent, "direction", direction);
        }
        stream << "}" << '\n';
    }

    void ParticleSystem::readBody(std::istream& stream)
    {
        tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
        std::string previous;
        while (stream)
        {
            tools::Scriptable* child = nullptr;
            bool consumed = false;
            const std::string line = factory->readLine(stream, &child, previous, &consumed);
            if (child || consumed)
            {
                // A block read without a child for us is a template, which the factory keeps.
                if (child && !isRegisteredTemplate(*factory, child))
                    addChild(child->getTypeName(), child);
                previous.clear();
                continue;
            }
            if (!previous.empty() && tools::startsWith(line, "{"))
            {
                // A block that no prototype builds: its header went by as a key.
                skipNestedBlock(stream);
                previous.clear();
                continue;
            }

            std::string key;
            std::string value;
            splitBodyLine(line, key, value);
            if (key == "}")
                return;
            if (key == "active")
                active = tools::firstWord(value) == "1";
            else if (key == "name")
                name = tools::firstWord(value);
            else if (!key.empty())
                setValue(key, value);
            previous = line;
        }
    }

    void ParticleSystem::setValue(const std::string& key, const std::string& value)
    {
        if (key == "active")
        {
            active = value == "1";
        }
        else if (key == "name")
        {
            name = value;
        }
        else if (key == "allowedParticles")
        {
            int count = allowedParticles;
            tools::fromString(count, value);
            if (count < 0 || count > maxAllowedParticles)
                tools::Logger::report(stderr, "ParticleSystem : allowedParticles %s out of range 0 to %d, %d kept\n",
                                      value.c_str(), maxAllowedParticles, allowedParticles);
            else
                allowedParticles = count;
        }
        else if (key == "position")
        {
            position = readVector3(value, position);
            for (ParticleEmitter* emitter : emitters)
                emitter->setPosition(emitter->getPosition() + position);
        }
        else if (key == "direction")
        {
            direction = readVector3(value, direction);
        }
    }
}
