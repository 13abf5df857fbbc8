// libFuzzer target: the resource catalogue (f0, with includes of the other files) read into
// the data manager's groups; then each group is loaded and unloaded. Images and animations
// make textures: this target needs a display and keeps one context open.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Resources/DataManager.h"
#include "Resources/ResourceCatalogue.h"

#include "FuzzSupport.h"
#include "GlFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_support::keepGlContext();
    fuzz_support::writeFiles(data, size);
    mivom::DataManager* manager = mivom::DataManager::getInstance();
    mivom::ResourceCatalogue(*manager).read(fuzz_support::fileName(0));
    for (const auto& group : manager->getResourceGroups())
    {
        manager->loadGroup(group.first);
        manager->unloadGroup(group.first);
    }
    mivom::DataManager::kill();
    return 0;
}
