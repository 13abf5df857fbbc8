// libFuzzer target: particle system blocks from any text must read, write, copy and run
// without a crash, a hang or undefined behaviour, and a block once written must read back
// to the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "Particles/ParticleSystem.h"
#include "Particles/ParticleManager.h"
#include "Particles/ParticleScripts.h"
#include "Core/SFMLManager.h"
#include "Resources/DataManager.h"
#include "utils/Random.h"
#include "utils/Logger.h"

namespace
{
    /// The largest pool the target runs, so that one input stays quick.
    const int largestRunPool = 64;

    int quiet(FILE*, const char*, va_list)
    {
        return 0;
    }

    std::string writtenText(mivom::ParticleSystem& system)
    {
        std::ostringstream text;
        system.writeBody(text);
        return text.str();
    }

    /// Reads back what the system wrote; the second writing must match the first.
    void checkRoundTrip(mivom::ParticleSystem& system)
    {
        const std::string first = writtenText(system);
        std::unique_ptr<mivom::ParticleSystem> again(particles::readBlock<mivom::ParticleSystem>(first));
        if (!again)
            return;  // an instance named apart from its template writes a header nothing builds
        const std::string second = writtenText(*again);
        if (second != first)
        {
            std::cerr << "written:\n" << first << "read back and written:\n" << second << std::flush;
            std::abort();
        }
    }

    /// A few updates, short and long, of the system and of its copies.
    void run(mivom::ParticleSystem& system)
    {
        if (system.getAllowedParticles() > largestRunPool)
            return;
        std::unique_ptr<mivom::ParticleSystem> copy(system.clone());
        mivom::ParticleSystem settings;
        settings.copySettingsFrom(system);
        for (mivom::ParticleSystem* each : {&system, copy.get(), &settings})
        {
            each->init();
            each->setActive(true);
            const float steps[] = {0.016f, 0.016f, 0.5f, 10.f, 0.f, 0.016f};
            for (float dt : steps)
                each->update(dt);
            each->releaseAllParticles();
            each->update(0.016f);
            each->deinit();
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tools::Logger::setPrintHook(&quiet);
    tools::seedRandom(1u);
    particles::registerBlockTypes();
    mivom::ParticleManager::getInstance()->registerFactories();

    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
    std::string previous;
    while (input)
    {
        tools::Scriptable* object = nullptr;
        previous = factory->readLine(input, &object, previous);
        if (!object || particles::isFactoryTemplate(object))
            continue;
        if (mivom::ParticleSystem* system = dynamic_cast<mivom::ParticleSystem*>(object))
        {
            checkRoundTrip(*system);
            run(*system);
        }
        delete object;
    }

    mivom::ParticleManager::kill();
    tools::ScriptFactory::kill();
    mivom::DataManager::kill();
    mivom::SFMLManager::kill();
    return 0;
}
