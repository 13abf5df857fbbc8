// libFuzzer target: an image atlas (f0) read by the data manager: its page image (one of the
// input's files, or the atlas itself) and its region images; then the page is unloaded.
// Pages make textures: this target needs a display and keeps one context open.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Resources/DataManager.h"

#include "FuzzSupport.h"
#include "GlFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_support::keepGlContext();
    // The atlas's own name holds "png", so that a page line can name the atlas itself.
    const std::string atlas = "atlas.png.txt";
    fuzz_support::writeFiles(data, size, atlas);
    mivom::DataManager* manager = mivom::DataManager::getInstance();
    manager->loadSpriteSheet(atlas, "General");
    manager->unloadImage(atlas);
    mivom::DataManager::kill();
    return 0;
}
