#ifndef TESTS_PARTICLES_PARTICLETESTSUPPORT_H
#define TESTS_PARTICLES_PARTICLETESTSUPPORT_H

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Core/SFMLManager.h"
#include "Geometry/GeometryPrototypes.h"
#include "Particles/CircleEmitter.h"
#include "Particles/ColourFaderAffector.h"
#include "Particles/DirectionRandomizerAffector.h"
#include "Particles/LinearForceAffector.h"
#include "Particles/ParticleManager.h"
#include "Particles/ParticlePool.h"
#include "Particles/ParticleSystem.h"
#include "Particles/PointEmitter.h"
#include "Particles/RectangleEmitter.h"
#include "Particles/RingEmitter.h"
#include "Particles/RotationAffector.h"
#include "Particles/ScaleAffector.h"
#include "Physics/PhysicManager.h"
#include "Resources/DataManager.h"
#include "support/ScriptBlocks.h"
#include "utils/Random.h"
#include "utils/ScriptFactory.h"

namespace particles
{
    /// The particle block types, as the engine registers them at start-up, and the float
    /// shapes that area blocks hold.
    inline void registerBlockTypes()
    {
        tools::PrototypeFactory<tools::Scriptable, std::string>& types =
            tools::ScriptFactory::getInstance()->getTypePrototypes();
        types.registerPrototype("ParticleSystem", new mivom::ParticleSystem(), true);
        types.registerPrototype("PointEmitter", new mivom::PointEmitter(), true);
        types.registerPrototype("RectangleEmitter", new mivom::RectangleEmitter(), true);
        types.registerPrototype("CircleEmitter", new mivom::CircleEmitter(), true);
        types.registerPrototype("RingEmitter", new mivom::RingEmitter(), true);
        types.registerPrototype("LinearForceAffector", new mivom::LinearForceAffector(), true);
        types.registerPrototype("DirectionRandomizerAffector", new mivom::DirectionRandomizerAffector(), true);
        types.registerPrototype("ScaleAffector", new mivom::ScaleAffector(), true);
        types.registerPrototype("ColourFaderAffector", new mivom::ColourFaderAffector(), true);
        types.registerPrototype("RotationAffector", new mivom::RotationAffector(), true);
        mivop::registerGeometryPrototypes();
    }

    /// Reads the first block of the text through the script factory, as a file is read.
    template <class T>
    T* readBlock(const std::string& text)
    {
        std::istringstream input(text);
        tools::Scriptable* object = testing_support::readObject(input);
        T* typed = dynamic_cast<T*>(object);
        if (!typed)
            delete object;
        return typed;
    }

    /// The block the object writes.
    inline std::string written(tools::Scriptable& object)
    {
        std::ostringstream text;
        object.writeBody(text);
        return text.str();
    }

    /// An emitter that emits for ever: endless phase, one speed, one long life.
    template <class Emitter>
    Emitter* steadyEmitter(float rate)
    {
        Emitter* emitter = new Emitter();
        emitter->setEmissionRate(rate);
        emitter->setMaxDuration(0.f);
        emitter->setSpeed(1.f);
        emitter->setTimeToLive(1000.f);
        return emitter;
    }

    /// The system with a pool of that size, initialised and active.
    inline mivom::ParticleSystem* startedSystem(mivom::ParticleSystem* system, int allowed = 500)
    {
        system->setAllowedParticles(allowed);
        system->init();
        system->setActive(true);
        return system;
    }

    /// Seeds the generator, registers the block types and the factories; tears the
    /// singletons down afterwards.
    class ParticleFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            tools::seedRandom(20240611u);
            registerBlockTypes();
            mivom::ParticleManager::getInstance()->registerFactories();
        }

        void TearDown() override
        {
            mivom::ParticleManager::kill();
            tools::ScriptFactory::kill();
            mivom::DataManager::kill();
            mivop::PhysicManager::kill();
            mivom::SFMLManager::kill();
        }
    };
}

#endif
