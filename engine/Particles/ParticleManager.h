#ifndef MIVOM_PARTICLEMANAGER_H
#define MIVOM_PARTICLEMANAGER_H

namespace mivom
{
    /// Runs the particle systems and knows the emitter and affector factories by type name.
    /// For now only its place in the engine's start-up and shut-down.
    class ParticleManager
    {
    public:
        static ParticleManager* getInstance();

        /// Deletes the manager; nothing when there is none.
        static void kill();

        virtual ~ParticleManager() = default;

        /// Registers the built-in emitter and affector factories; there are none yet.
        void registerFactories() {}

    private:
        ParticleManager() = default;
        ParticleManager(const ParticleManager&) = delete;
        ParticleManager& operator=(const ParticleManager&) = delete;

        static ParticleManager* instance;
    };
}

#endif
