// libFuzzer target: the progression file's bytes read into the record, written back and read
// again. Whatever the bytes, the record holds ended names and volumes from 0 to 1, and the
// bytes it writes read back unchanged and intact.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/GameProgress.h"

namespace
{
    bool isSound(const GameProgress& record)
    {
        if (!(record.musicVolume >= 0.f && record.musicVolume <= 1.f && record.soundVolume >= 0.f &&
              record.soundVolume <= 1.f))
            return false;
        for (const auto& table : record.tables)
            for (const GameHiScoreEntry& entry : table)
                if (!std::memchr(entry.name, 0, sizeof entry.name))
                    return false;
        return true;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GameProgress record = gameDefaultProgress();
    gameDecodeProgress(data, size, record);
    if (!isSound(record))
        std::abort();

    unsigned char written[GameProgressFileSize];
    gameEncodeProgress(record, written);
    GameProgress again = gameDefaultProgress();
    if (gameDecodeProgress(written, sizeof written, again) != GameProgressIntact)
        std::abort();
    unsigned char rewritten[GameProgressFileSize];
    gameEncodeProgress(again, rewritten);
    if (std::memcmp(written, rewritten, sizeof written) != 0)
        std::abort();
    return 0;
}
