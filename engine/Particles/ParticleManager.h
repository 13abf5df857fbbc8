#ifndef MIVOM_PARTICLEMANAGER_H
#define MIVOM_PARTICLEMANAGER_H

#include <map>
#include <string>

namespace mivom
{
    class ParticleSystem;

    /// Runs the particle systems and knows the emitter and affector factories by type name.
    /// For now only its place in the engine's start-up and shut-down.
    class ParticleManager
    {
    public:
        static ParticleManager* getInstance();

        /// Deletes the manager; nothing when there is none.
        static void kill();

        virtual ~ParticleManager() = default;

        /// Systems by name.
        typedef std::map<std::string, ParticleSystem*> SystemMap;

        /// Registers the built-in emitter and affector factories; there are none yet.
        void registerFactories() {}

        /// Stops the registered systems of those names; none is registered yet.
        void removeSystems(SystemMap) {}

    private:
        ParticleManager() = default;
        ParticleManager(const ParticleManager&) = delete;
        ParticleManager& operator=(const ParticleManager&) = delete;

        static ParticleManager* instance;
    };
}

#endif
