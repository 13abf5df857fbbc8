// Writes a seed corpus for the progression fuzzer: the file of a fresh run, one with levels,
// volumes and full tables, and a short one.

#include <cstring>
#include <string>

#include "game/GameProgress.h"

#include "FuzzSupport.h"

namespace
{
    std::string fileOf(const GameProgress& record)
    {
        unsigned char bytes[GameProgressFileSize];
        gameEncodeProgress(record, bytes);
        return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
}

int main(int argc, char** argv)
{
    const std::string folder = fuzz_support::corpusFolder(argc, argv);
    GameProgress record = gameDefaultProgress();
    fuzz_support::writeSeed(folder, "fresh", fileOf(record));

    record.levels[0] = 1;
    record.levels[1] = 1;
    record.musicVolume = 0.25f;
    record.soundVolume = 0.75f;
    for (int table = 0; table < GameHiScoreTableCount; ++table)
        for (int entry = 0; entry < GameHiScoreEntryCount; ++entry)
        {
            std::strcpy(record.tables[table][entry].name, entry % 2 ? "MAXIMILIEN" : "ZOE");
            record.tables[table][entry].score = 100000 - 1000 * entry - table;
        }
    const std::string full = fileOf(record);
    fuzz_support::writeSeed(folder, "full", full);
    fuzz_support::writeSeed(folder, "short", full.substr(0, 97));
    return 0;
}
