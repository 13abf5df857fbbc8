// libFuzzer target: the stats text read by the stat manager, written back and read again.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "Core/StatManager.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_support::enterWorkFolder();
    mivom::StatManager* stats = mivom::StatManager::getInstance();
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    stats->read(text);
    std::ostringstream written;
    stats->write(written);
    std::istringstream again(written.str());
    std::string header;
    again >> header;
    stats->read(again);
    mivom::StatManager::kill();
    return 0;
}
