// libFuzzer target: an animation file (f0), either a script "Animation" block or an animation
// atlas, loaded by the data manager with its frames' images (the other files), then unloaded.
// Frames make textures: this target needs a display and keeps one context open.

#include <cstddef>
#include <cstdint>

#include "Resources/DataManager.h"
#include "utils/ScriptFactory.h"

#include "FuzzSupport.h"
#include "GlFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_support::keepGlContext();
    fuzz_support::writeFiles(data, size);
    mivom::DataManager* manager = mivom::DataManager::getInstance();
    manager->loadAnimation(fuzz_support::fileName(0), 0, "General");
    manager->unloadAnimation(fuzz_support::fileName(0));
    mivom::DataManager::kill();
    tools::ScriptFactory::kill();
    return 0;
}
