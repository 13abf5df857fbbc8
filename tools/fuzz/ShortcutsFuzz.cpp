// libFuzzer target: the key bindings section of the configuration, read into the input
// manager's bindings and written back.

#include <cstddef>
#include <cstdint>
#include <string>

#include <tinyxml.h>

#include "Core/InputManager.h"
#include "utils/FileChecks.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_support::enterWorkFolder();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The configuration loader refuses such nesting before parsing; so does this target.
    if (tools::xmlNestingDepth(text) > tools::maxXmlDepth)
        return 0;
    TiXmlDocument document;
    document.Parse(text.c_str());
    TiXmlElement* root = document.RootElement();
    if (!root)
        return 0;
    mivom::InputManager* input = mivom::InputManager::getInstance();
    for (int action = 0; action < 4; ++action)
        input->addShortcut(action, action % 3, 0, action + 10);
    input->readShortcuts(root);
    TiXmlElement written("mivom");
    input->writeShortcuts(&written);
    mivom::InputManager::kill();
    return 0;
}
