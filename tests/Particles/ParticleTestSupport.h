#ifndef TESTS_PARTICLES_PARTICLETESTSUPPORT_H
#define TESTS_PARTICLES_PARTICLETESTSUPPORT_H

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Core/SFMLManager.h"
#include "Particles/ParticleScripts.h"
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
#include "utils/Random.h"
#include "utils/ScriptFactory.h"

namespace particles
{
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
