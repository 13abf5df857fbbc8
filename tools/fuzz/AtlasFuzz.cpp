// libFuzzer target: an image atlas (f0) read by the data manager: its page image (one of the
// input's files, or the atlas itself) and its region images; then the page is unloaded.
// Pages make textures: this target needs a display and keeps one context open.

#include <cstddef>
#include <cstdint>
#include <string>

#include <SFML/Window/Context.hpp>

#include "Resources/DataManager.h"

#include "FuzzSupport.h"

extern "C" const char* __asan_default_options()
{
    // Mesa's driver leaves one false leak at exit.
    return "detect_leaks=0";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static sf::Context context;
    // The atlas's own name holds "png", so that a page line can name the atlas itself.
    const std::string atlas = "atlas.png.txt";
    fuzz_support::writeFiles(data, size, atlas);
    mivom::DataManager* manager = mivom::DataManager::getInstance();
    manager->loadSpriteSheet(atlas, "General");
    manager->unloadImage(atlas);
    mivom::DataManager::kill();
    return 0;
}
