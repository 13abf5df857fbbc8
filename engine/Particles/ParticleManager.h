#ifndef MIVOM_PARTICLEMANAGER_H
#define MIVOM_PARTICLEMANAGER_H

#include <atomic>
#include <map>
#include <string>

#include "utils/Mutex.h"

namespace tools
{
    class Thread;
}

namespace mivom
{
    class ParticleAffector;
    class ParticleAffectorFactory;
    class ParticleEmitter;
    class ParticleEmitterFactory;
    class ParticleSystem;

    /// Knows the emitter and affector factories by name, and can own named particle
    /// systems and update them.
    ///
    /// The engine creates it at start-up, registers the built-in factories and kills it at
    /// shut-down. Systems copy their settings through its factories. Map layers own and
    /// update their systems themselves; systems registered here are updated by update, or
    /// simulated on a thread of the manager's own (startUpdateThread), in which case the
    /// main thread draws them with drawSystems: drawing never leaves the main thread.
    ///
    /// Example:
    ///
    ///     ParticleManager* particles = ParticleManager::getInstance();
    ///     ParticleSystem* sparks = particles->createSystem("sparks");
    ///     sparks->addEmitter(particles->createEmitter("Point", sparks));
    ///     sparks->init();
    ///     sparks->setActive(true);
    ///     // every frame:
    ///     particles->update();
    class ParticleManager
    {
    public:
        typedef std::map<std::string, ParticleSystem*> SystemMap;

        static ParticleManager* getInstance();

        /// Deletes the manager (stopping its thread first); nothing when there is none.
        static void kill();

        /// Stops the update thread, then deleteAll.
        virtual ~ParticleManager();

        /// The built-in factories: emitters "Circle", "Rectangle", "Ring", "Point";
        /// affectors "LinearForce", "DirectionRandomizer", "ColourFader", "Rotator",
        /// "Scaler", "Physicalize".
        void registerFactories();

        // Factories, owned by the manager.

        /// Stores the factory under its name; one stored under that name before is deleted.
        void addEmitterFactory(ParticleEmitterFactory* factory);
        void addAffectorFactory(ParticleAffectorFactory* factory);

        /// Delete the factory of that name; nothing for an unknown name.
        void removeEmitterFactory(const std::string& name);
        void removeAffectorFactory(const std::string& name);

        /// A new object from the factory of that name, owned by the system (which does not
        /// list it yet); null when no factory has the name.
        ParticleEmitter* createEmitter(const std::string& typeName, ParticleSystem* owner);
        ParticleAffector* createAffector(const std::string& name, ParticleSystem* owner);

        /// Delete the object; null is ignored.
        static void deleteEmitter(ParticleEmitter* emitter);
        static void deleteAffector(ParticleAffector* affector);

        // Systems, owned by the manager once registered.

        /// A new default system of that name, registered; null when the name is taken.
        ParticleSystem* createSystem(const std::string& name);

        /// Registers the system under its name and returns true. When the name is taken,
        /// the system registered under it stays: the one passed in is deleted (false), or,
        /// when it is that very system, nothing happens (true).
        bool addSystem(ParticleSystem* system);

        /// addSystem for every system of the map; a system already registered is set
        /// active again.
        void addSystems(const SystemMap& newSystems);

        /// Stops the system of that name with discard: the next update or deleteDiscarded
        /// deletes it. Nothing for an unknown name.
        void removeSystem(const std::string& name);

        /// removeSystem for every name of the map.
        void removeSystems(SystemMap names);

        /// The system registered under the name, or null.
        ParticleSystem* findSystem(const std::string& name) const;

        const SystemMap& getSystems() const { return systems; }

        /// Deletes every discarded system.
        void deleteDiscarded();

        /// deleteDiscarded, then one update of every other system with the SFML manager's
        /// frame time, in name order.
        void update();

        /// Draws every registered system that is not discarded, in name order, while the
        /// update thread holds off. For the main thread, when the thread simulates.
        void drawSystems();

        /// Deletes every system, every affector factory and every emitter factory.
        void deleteAll();

        // The update thread.

        /// Starts a thread that simulates the registered systems (without drawing) every
        /// `updatePeriod` seconds with the main loop's last frame time (the SFML manager's,
        /// taken when the thread starts and at every drawSystems); nothing when one runs.
        void startUpdateThread();

        /// Asks the thread to stop and waits until it has; nothing when none runs.
        void stopUpdateThread();

        bool isUpdateThreadRunning() const { return threadHandle != nullptr; }

        void setUpdatePeriod(float seconds) { updatePeriod = seconds; }
        float getUpdatePeriod() const { return updatePeriod; }

        /// Held by the update thread around each of its passes; a caller that changes the
        /// systems while the thread runs holds it too.
        tools::Mutex& getMutex() { return mutex; }

    private:
        ParticleManager();
        ParticleManager(const ParticleManager&) = delete;
        ParticleManager& operator=(const ParticleManager&) = delete;

        /// The thread's body: until asked to stop, sleeps one period and simulates.
        void updateThread(void*);

        SystemMap systems;
        std::map<std::string, ParticleAffectorFactory*> affectorFactories;
        std::map<std::string, ParticleEmitterFactory*> emitterFactories;
        tools::Mutex mutex;
        tools::Thread* threadHandle;
        std::atomic<bool> stopRequested;

        /// The frame time the thread simulates with, handed over by the main thread.
        std::atomic<float> threadFrameTime;
        float updatePeriod;

        static ParticleManager* instance;
    };
}

#endif
