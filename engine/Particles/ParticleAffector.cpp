/*
 * Handles what all affectors share: the tie to their system and the reading and writing of their
 * block. Derived kinds supply the block name and the keys, and writeBody puts the frame around
 * them.
 */
#include "Particles/ParticleAffector.h"

#include "Particles/ParticleBlock.h"
#include "Particles/ParticleSystem.h"

namespace mivom
{
    ParticleAffector::ParticleAffector(const std::string& kindName, ParticleSystem* owner)
        : name(kindName), system(owner)
    {
    }

    ParticleAffector::~ParticleAffector()
    {
        // The derived part is already destroyed at this point, so detachAffector can rely only on
        // the base part of this object.
        if (system)
            system->detachAffector(this);
    }

    void ParticleAffector::setSystem(ParticleSystem* newSystem)
    {
        // Setting the same system again detaches nothing; null just leaves the old one.
        if (system && system != newSystem)
            system->detachAffector(this);
        system = newSystem;
    }

    void ParticleAffector::writeBody(std::ostream& stream)
    {
        const char* blockName = getBlockName();
        if (!blockName)
            return;
        stream << nestedIndent << blockName << '\n' << nestedIndent << "{" << '\n';
        writeKeys(stream);
        writeUnknownValues(stream, 2);
        stream << nestedIndent << "}" << '\n';
    }

    void ParticleAffector::readBody(std::istream& stream)
    {
        readParticleBody(stream, *this, TypeNameKey);
    }

    void ParticleAffector::addChild(const std::string&, tools::Scriptable* child)
    {
        delete child;
    }
}
