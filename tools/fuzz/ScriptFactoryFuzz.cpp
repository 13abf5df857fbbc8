// libFuzzer target: the script factory on files of every registered type, with templates,
// dependencies between the input's files and nested blocks. The objects read are written back
// and deleted; nothing may crash, hang, leak or reach undefined behaviour.
// Sprites and images make textures: this target needs a display and keeps one context open.

#include <cstddef>
#include <cstdint>
#include <sstream>

#include "Core/Game.h"
#include "Physics/PhysicManager.h"
#include "Resources/DataManager.h"
#include "utils/ScriptFactory.h"

#include "FuzzSupport.h"
#include "GlFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_support::keepGlContext();
    static mivom::Game game(nullptr, nullptr, nullptr);
    fuzz_support::writeFiles(data, size);

    // Every input starts from the registered types alone, as the engine does at start-up.
    tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
    mivop::PhysicManager::getInstance()->registerPrototypes();
    game.registerPrototypes();

    tools::Scriptable* root = factory->takeObject(factory->loadScriptFile(fuzz_support::fileName(0)));
    if (root)
    {
        std::ostringstream written;
        root->writeBody(written);
        delete root;
    }
    tools::ScriptFactory::kill();
    mivom::DataManager::getInstance()->unloadAll();
    mivop::PhysicManager::kill();
    return 0;
}
