/*
 * Keeps the particle systems and the emitter and affector factories in maps by name, owns what
 * they hold, and steps and draws the systems. update does it all on the calling thread: it deletes
 * discarded systems, then moves and draws the rest. With the update thread running, updateThread
 * simulates the systems and drawSystems draws them, taking turns through the mutex. Removing a
 * system only marks it, and the next update deletes it. The thread has to be stopped before the
 * maps are emptied, as the destructor does.
 */
#include "Particles/ParticleManager.h"

#include <chrono>
#include <thread>

#include "Core/SFMLManager.h"
#include "Particles/ParticleAffectorFactory.h"
#include "Particles/ParticleEmitterFactory.h"
#include "Particles/ParticleSystem.h"
#include "utils/Handler.h"
#include "utils/ScopedLock.h"
#include "utils/Thread.h"

namespace mivom
{
    ParticleManager* ParticleManager::instance = nullptr;

    namespace
    {
        const float defaultUpdatePeriod = 0.001f;

        /// Stores the factory under its name, deleting the one it replaces.
        template <class Factory>
        void storeFactory(std::map<std::string, Factory*>& factories, Factory* factory)
        {
            if (!factory)
                return;
            // A new name gives a null entry here, and deleting null does nothing. Storing the same
            // object again must skip the delete, or the map would keep a dangling pointer.
            Factory*& entry = factories[factory->getName()];
            if (entry != factory)
                delete entry;
            entry = factory;
        }

        template <class Factory>
        void deleteFactory(std::map<std::string, Factory*>& factories, const std::string& name)
        {
            const auto found = factories.find(name);
            if (found == factories.end())
                return;
            delete found->second;
            factories.erase(found);
        }

        template <class Factory>
        Factory* findFactory(const std::map<std::string, Factory*>& factories, const std::string& name)
        {
            const auto found = factories.find(name);
            return found == factories.end() ? nullptr : found->second;
        }

        template <class Factory>
        void deleteFactories(std::map<std::string, Factory*>& factories)
        {
            for (auto& entry : factories)
                delete entry.second;
            factories.clear();
        }
    }

    // Makes the manager on the first call. After kill the next call makes another, which knows no
    // factories until registerFactories runs.
    ParticleManager* ParticleManager::getInstance()
    {
        if (!instance)
            instance = new ParticleManager();
        return instance;
    }

    void ParticleManager::kill()
    {
        delete instance;
        instance = nullptr;
    }

    ParticleManager::ParticleManager()
        : threadHandle(nullptr), stopRequested(false), threadFrameTime(0.f), updatePeriod(defaultUpdatePeriod)
    {
    }

    ParticleManager::~ParticleManager()
    {
        // The thread walks the system map, so it has to end before deleteAll frees the systems.
        stopUpdateThread();
        deleteAll();
    }

    void ParticleManager::registerFactories()
    {
        addEmitterFactory(new CircleEmitterFactory());
        addEmitterFactory(new RectangleEmitterFactory());
        addEmitterFactory(new RingEmitterFactory());
        addEmitterFactory(new PointEmitterFactory());
        addAffectorFactory(new LinearForceAffectorFactory());
        addAffectorFactory(new DirectionRandomizerAffectorFactory());
        addAffectorFactory(new ColourFaderAffectorFactory());
        addAffectorFactory(new RotationAffectorFactory());
        addAffectorFactory(new ScaleAffectorFactory());
        addAffectorFactory(new DynamicAffectorFactory());
    }

    // Factories

    void ParticleManager::addEmitterFactory(ParticleEmitterFactory* factory)
    {
        storeFactory(emitterFactories, factory);
    }

    void ParticleManager::addAffectorFactory(ParticleAffectorFactory* factory)
    {
        storeFactory(affectorFactories, factory);
    }

    void ParticleManager::removeEmitterFactory(const std::string& name)
    {
        deleteFactory(emitterFactories, name);
    }

    void ParticleManager::removeAffectorFactory(const std::string& name)
    {
        deleteFactory(affectorFactories, name);
    }

    ParticleEmitter* ParticleManager::createEmitter(const std::string& typeName, ParticleSystem* owner)
    {
        // An unregistered name gives null. The caller still has to pass the result to addEmitter,
        // as creating it does not put it on the system's list.
        ParticleEmitterFactory* factory = findFactory(emitterFactories, typeName);
        return factory ? factory->create(owner) : nullptr;
    }

    ParticleAffector* ParticleManager::createAffector(const std::string& name, ParticleSystem* owner)
    {
        ParticleAffectorFactory* factory = findFactory(affectorFactories, name);
        return factory ? factory->create(owner) : nullptr;
    }

    void ParticleManager::deleteEmitter(ParticleEmitter* emitter)
    {
        delete emitter;
    }

    void ParticleManager::deleteAffector(ParticleAffector* affector)
    {
        delete affector;
    }

    // Systems

    ParticleSystem* ParticleManager::createSystem(const std::string& name)
    {
        // A taken name gives null and leaves the existing system as it is. A new system starts
        // inactive and without a pool, so it does nothing until it is initialised and activated.
        if (systems.count(name))
            return nullptr;
        ParticleSystem* system = new ParticleSystem();
        system->setName(name);
        systems[name] = system;
        return system;
    }

    // Takes ownership of a system whatever the result: one whose name belongs to another is
    // deleted, so after false the pointer must not be used. Adding the registered system again
    // changes nothing and returns true.
    bool ParticleManager::addSystem(ParticleSystem* system)
    {
        if (!system)
            return false;
        ParticleSystem*& entry = systems[system->getName()];
        if (!entry)
        {
            entry = system;
            return true;
        }
        if (entry == system)
            return true;
        delete system;
        return false;
    }

    void ParticleManager::addSystems(const SystemMap& newSystems)
    {
        for (const auto& entry : newSystems)
        {
            ParticleSystem* system = entry.second;
            // The lookup goes by the system's own name, not by the key in newSystems. A system
            // already registered is only activated; another goes through addSystem, which may
            // delete it.
            if (system && findSystem(system->getName()) == system)
                system->setActive(true);
            else
                addSystem(system);
        }
    }

    // Only marks the system: the map keeps it until deleteDiscarded runs at the next update, and
    // until then the loops pass over it.
    void ParticleManager::removeSystem(const std::string& name)
    {
        if (ParticleSystem* system = findSystem(name))
            system->stop(true);
    }

    void ParticleManager::removeSystems(SystemMap names)
    {
        for (const auto& entry : names)
            removeSystem(entry.first);
    }

    ParticleSystem* ParticleManager::findSystem(const std::string& name) const
    {
        const auto found = systems.find(name);
        return found == systems.end() ? nullptr : found->second;
    }

    void ParticleManager::deleteDiscarded()
    {
        for (auto it = systems.begin(); it != systems.end();)
        {
            if (ParticleSystem::isDiscardedEntry(*it))
            {
                delete it->second;
                // erase returns the entry after the removed one; stepping on from the erased
                // iterator would be invalid.
                it = systems.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }

    void ParticleManager::update()
    {
        deleteDiscarded();
        const float dt = SFMLManager::getInstance()->getFrameTime();
        for (auto& entry : systems)
            if (!entry.second->isDiscarded())
                entry.second->update(dt);
    }

    void ParticleManager::drawSystems()
    {
        threadFrameTime = SFMLManager::getInstance()->getFrameTime();
        // Keeps updateThread from changing the live particles while they are drawn.
        tools::ScopedLock lock(mutex);
        for (auto& entry : systems)
            if (!entry.second->isDiscarded())
                entry.second->draw();
    }

    void ParticleManager::deleteAll()
    {
        for (auto& entry : systems)
            delete entry.second;
        systems.clear();
        deleteFactories(affectorFactories);
        deleteFactories(emitterFactories);
    }

    // The update thread

    void ParticleManager::startUpdateThread()
    {
        if (threadHandle)
            return;
        // Has to be cleared before the start: after an earlier stop it is still true, and the loop
        // would end at once.
        stopRequested = false;
        threadFrameTime = SFMLManager::getInstance()->getFrameTime();
        threadHandle = new tools::Thread();
        threadHandle->setHandler(new tools::Handler<ParticleManager>(this, &ParticleManager::updateThread));
        threadHandle->start(nullptr);
    }

    void ParticleManager::stopUpdateThread()
    {
        if (!threadHandle)
            return;
        // The flag comes first, since wait would otherwise wait for a loop that does not end. The
        // null handle afterwards lets startUpdateThread make a new thread.
        stopRequested = true;
        threadHandle->wait();
        delete threadHandle;
        threadHandle = nullptr;
    }

    void ParticleManager::updateThread(void*)
    {
        while (!stopRequested)
        {
            // Sleeps before taking the lock, so drawSystems can draw in the meantime; the lock is
            // let go at the end of each pass.
            std::this_thread::sleep_for(std::chrono::duration<float>(updatePeriod));
            const float dt = threadFrameTime;
            tools::ScopedLock lock(mutex);
            for (auto& entry : systems)
                if (!entry.second->isDiscarded())
                    entry.second->simulate(dt);
        }
    }
}
