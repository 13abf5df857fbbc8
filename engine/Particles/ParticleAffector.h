#ifndef MIVOM_PARTICLEAFFECTOR_H
#define MIVOM_PARTICLEAFFECTOR_H

#include <istream>
#include <ostream>
#include <string>

#include "utils/Scriptable.h"

namespace mivom
{
    class Particle;
    class ParticleSystem;

    /// The base of the affectors, which change a system's particles: once when a particle
    /// is emitted (initParticle) and at every update (apply, before the particles move).
    /// Every apply visits the live particles oldest first.
    ///
    /// The kinds are read as child blocks of a "ParticleSystem" block, headed by their
    /// block name ("LinearForceAffector", ...), and made by their name ("LinearForce", ...)
    /// through the particle manager. An affector belongs to the system it is attached to.
    /// Keys a kind does not know are kept (Scriptable's unknown values) and written back,
    /// unless the kind says otherwise.
    class ParticleAffector : public tools::Scriptable
    {
    public:
        /// No system; the name is the kind's.
        explicit ParticleAffector(const std::string& kindName, ParticleSystem* owner = nullptr);

        /// Every field and the script part.
        ParticleAffector(const ParticleAffector& other) = default;

        /// Leaves the system it is attached to.
        ~ParticleAffector() override;

        ParticleAffector* clone() const override = 0;

        /// Prepares a freshly emitted particle; nothing in the base.
        virtual void initParticle(Particle&) {}

        /// Acts on every live particle of the system for an update of dt seconds.
        virtual void apply(ParticleSystem& system, float dt) = 0;

        /// Gives the other affector this affector's name.
        virtual void copyNameTo(ParticleAffector& other) const { other.name = name; }

        /// Detaches from the system it belongs to (without being deleted), then belongs to
        /// this one; the new system is not told.
        virtual void setSystem(ParticleSystem* newSystem);
        ParticleSystem* getSystem() const { return system; }

        std::string getName() const { return name; }
        void setName(const std::string& newName) { name = newName; }

        /// Writes the whole block: the block name, "{", the kind's keys, the kept unknown
        /// keys, "}". Nothing for a kind without a block name.
        void writeBody(std::ostream& stream) override;

        /// Reads the block's lines up to its "}" (see readParticleBody).
        void readBody(std::istream& stream) override;

        /// Affectors take no children: the child is deleted.
        void addChild(const std::string& key, tools::Scriptable* child) override;

    protected:
        /// The block name, or null for a kind made by its factory only.
        virtual const char* getBlockName() const = 0;

        /// Writes the kind's keys.
        virtual void writeKeys(std::ostream& stream) = 0;

        std::string name;
        ParticleSystem* system;

    private:
        ParticleAffector& operator=(const ParticleAffector&) = delete;
    };
}

#endif
