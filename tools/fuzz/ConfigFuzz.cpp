// libFuzzer target: "mivom.cfg" read by the configuration loader (window, context, audio,
// language and key bindings), with the recovery the start-up uses when it does not load.

#include <cstddef>
#include <cstdint>
#include <fstream>

#include "Core/Game.h"
#include "Core/InputManager.h"
#include "Core/SFMLManager.h"
#include "utils/LoadingFailed.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static mivom::Game game(nullptr, nullptr, nullptr);
    fuzz_support::enterWorkFolder();
    {
        std::ofstream("mivom.cfg", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                             static_cast<std::streamsize>(size));
    }
    // Bindings already made are what the file may update.
    mivom::InputManager* input = mivom::InputManager::getInstance();
    input->addShortcut(0, 0, 0, 1);
    input->addShortcut(1, 1, 0, 2);
    try
    {
        game.loadConfig();
    }
    catch (const tools::LoadingFailed&)
    {
    }
    mivom::InputManager::kill();
    mivom::SFMLManager::kill();
    return 0;
}
