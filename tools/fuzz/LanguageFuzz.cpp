// libFuzzer target: a translation index (f0) and the table files it names (f1, f2, ...), read
// by the translation table's loader; then every text is looked up.

#include <cstddef>
#include <cstdint>
#include <vector>
#include <string>

#include "Core/LanguageManager.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_support::writeFiles(data, size);
    mivom::LanguageManager& languages = mivom::LanguageManager::getInstance();
    languages.load(fuzz_support::fileName(0), "");
    for (const auto& language : languages.getLanguages())
    {
        std::vector<std::string> out;
        languages.getTextsIn(language.first, "t", {0, 1, 2, -1}, out);
    }
    return 0;
}
