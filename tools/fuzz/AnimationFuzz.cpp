// libFuzzer target: an animation file (f0), either a script "Animation" block or an animation
// atlas, loaded by the data manager with its frames' images (the other files), then unloaded.
// Frames make textures: this target needs a display and keeps one context open.

#include <cstddef>
#include <cstdint>

#include <SFML/Window/Context.hpp>

#include "Resources/DataManager.h"
#include "utils/ScriptFactory.h"

#include "FuzzSupport.h"

extern "C" const char* __asan_default_options()
{
    // Mesa's driver leaves one false leak at exit.
    return "detect_leaks=0";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static sf::Context context;
    fuzz_support::writeFiles(data, size);
    mivom::DataManager* manager = mivom::DataManager::getInstance();
    manager->loadAnimation(fuzz_support::fileName(0), 0, "General");
    manager->unloadAnimation(fuzz_support::fileName(0));
    mivom::DataManager::kill();
    tools::ScriptFactory::kill();
    return 0;
}
