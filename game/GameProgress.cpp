/*
 * Keeps one record in memory in step with a small binary file, and places end-of-game scores in
 * the tables it holds. The level, volume and table getters load the file before they answer, while
 * gameSetLevelUnlocked and gameInsertHiScore load, change the record and save it whole. The shared
 * unsaved flag turns loading off while memory is ahead of the file, until a save succeeds. For
 * scores, gameComputeHiScoreRanks must run first: it fills the pending state that the queries read
 * and that gameInsertHiScore ranks again before writing.
 */
#include "game/GameProgress.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "game/GameFlow.h"
#include "game/GameShared.h"
#include "utils/Logger.h"

namespace
{
    const char* const progressPath = "../../../Data/Commun/Progression.bin";
    // Appended to the full path, so the temporary file lands in the same folder and the rename
    // never has to cross file systems.
    const char* const temporarySuffix = ".tmp";

    const std::size_t levelsOffset = 0;
    const std::size_t musicVolumeOffset = 3;
    const std::size_t soundVolumeOffset = 7;
    const std::size_t tablesOffset = 11;
    const std::size_t entrySize = 16;
    const std::size_t scoreOffsetInEntry = 12;
    // 16 * 5 = 80 bytes, so the four tables end at 11 + 4 * 80 = 331, the file size. Changing an
    // offset or a count here makes existing files unreadable.
    const std::size_t tableSize = entrySize * GameHiScoreEntryCount;

    GameProgress progress = gameDefaultProgress();
    // True while memory holds changes the file lacks; gameLoadProgress then does nothing, or it
    // would overwrite them.
    bool unsaved = false;
    // Loading happens on nearly every getter call, so without this a damaged file would print its
    // line again and again.
    bool damageReported = false;

    /// The hi-scores waiting for their names: the table of the game that ended, and for each
    /// player the score taken, its rank (-1: none) and where it went in (-1: not yet).
    struct PendingHiScores
    {
        int table = 0;
        int scores[2] = {-1, -1};
        int ranks[2] = {-1, -1};
        int inserted[2] = {-1, -1};
    };

    PendingHiScores pending;

#ifdef MIVO_TEST_SEAMS
    void (*renameHook)() = nullptr;
#endif

    // Little-endian fields, by hand.

    void putUint32(unsigned char* bytes, std::uint32_t value)
    {
        // Lowest byte first: 0x01020304 is stored as 04 03 02 01, whatever the machine's own byte
        // order.
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }

    std::uint32_t getUint32(const unsigned char* bytes)
    {
        std::uint32_t value = 0;
        // The cast comes before the shift: a plain byte would be promoted to int, and 0x80 or more
        // shifted by 24 would not fit a signed one.
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
        return value;
    }

    void putFloat(unsigned char* bytes, float value)
    {
        std::uint32_t bits = 0;
        // Copies the bit pattern, not the numeric value; the volumes sit at offsets 3 and 7, so
        // they are handled as bytes rather than through a float pointer.
        std::memcpy(&bits, &value, sizeof bits);
        putUint32(bytes, bits);
    }

    float getFloat(const unsigned char* bytes)
    {
        const std::uint32_t bits = getUint32(bytes);
        float value = 0.f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    /// Reads the fields in order while the bytes hold them whole.
    class FieldReader
    {
    public:
        FieldReader(const unsigned char* bytes, std::size_t size) : bytes(bytes), size(size) {}

        bool has(std::size_t offset, std::size_t length) const { return offset + length <= size; }
        const unsigned char* at(std::size_t offset) const { return bytes + offset; }

    private:
        const unsigned char* bytes;
        std::size_t size;
    };

    /// A volume of the file, or 1.0 when it is not a number from 0 to 1.
    float trustedVolume(float volume, int& damage)
    {
        // The range is tested on the decoded value, so a NaN or an infinity is replaced just as
        // 1.5 or -0.1 is.
        if (std::isfinite(volume) && volume >= 0.f && volume <= 1.f)
            return volume;
        damage |= GameProgressVolumeOutOfRange;
        return 1.f;
    }

    void reportDamage(int damage)
    {
        if (damage == GameProgressIntact || damageReported)
            return;
        damageReported = true;
        std::string what;
        if (damage & GameProgressShort)
            what += ", it is short";
        if (damage & GameProgressUnendedName)
            what += ", a name has no end";
        if (damage & GameProgressVolumeOutOfRange)
            what += ", a volume is not from 0 to 1";
        tools::Logger::report(stdout, "The progression file %s is damaged%s: read what could be trusted\n", progressPath,
                              what.c_str());
    }

    /// Writes the bytes to the temporary file beside the path, then renames it over the path;
    /// on failure the temporary file is gone, the path untouched and error says why.
    bool replaceFile(const std::string& path, const unsigned char* bytes, std::size_t size, std::string& error)
    {
        const std::string temporary = path + temporarySuffix;
        std::FILE* file = std::fopen(temporary.c_str(), "wb");
        if (!file)
        {
            error = std::strerror(errno);
            return false;
        }
        // The chain stops at the first failure, leaving errno to describe it. fflush hands the
        // buffered bytes to the system and fsync pushes them to the disk; both come before the
        // rename, so the new name never points at data still waiting to be written.
        bool written = std::fwrite(bytes, 1, size, file) == size && std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
        int failure = written ? 0 : errno;
        // The file is closed even after a failed write, but a close error counts only when nothing
        // failed earlier, so that the first cause is the one reported.
        if (std::fclose(file) != 0 && written)
        {
            written = false;
            failure = errno;
        }
#ifdef MIVO_TEST_SEAMS
        if (written && renameHook)
            renameHook();
#endif
        if (written && std::rename(temporary.c_str(), path.c_str()) != 0)
        {
            written = false;
            failure = errno;
        }
        if (!written)
        {
            // The error code was kept in failure because this call may change errno.
            std::remove(temporary.c_str());
            error = std::strerror(failure);
        }
        return written;
    }

    /// The first index from `from` whose stored score is strictly lower than the score; -1
    /// when there is none or the score is not above 0.
    int rankIn(const GameHiScoreEntry* table, int score, int from)
    {
        if (score <= 0)
            return -1;
        // With stored scores 50, 40, 30, 20, 0, a score of 40 passes the equal entry and gets
        // index 2. Free slots hold 0, so a positive score can always take one.
        for (int entry = std::max(from, 0); entry < GameHiScoreEntryCount; ++entry)
            if (table[entry].score < score)
                return entry;
        return -1;
    }

    bool isPlayerIndex(int player)
    {
        return player == 0 || player == 1;
    }
}

void gameEncodeProgress(const GameProgress& record, unsigned char bytes[GameProgressFileSize])
{
    std::memset(bytes, 0, GameProgressFileSize);
    for (std::size_t level = 0; level < 3; ++level)
        bytes[levelsOffset + level] = record.levels[level];
    putFloat(bytes + musicVolumeOffset, record.musicVolume);
    putFloat(bytes + soundVolumeOffset, record.soundVolume);
    for (std::size_t table = 0; table < GameHiScoreTableCount; ++table)
        for (std::size_t entry = 0; entry < GameHiScoreEntryCount; ++entry)
        {
            const GameHiScoreEntry& line = record.tables[table][entry];
            // Table 1, entry 2 starts at 11 + 80 + 32 = 123, and its score at 135.
            unsigned char* field = bytes + tablesOffset + table * tableSize + entry * entrySize;
            // The bytes after the name's end stay zero, so that the same record gives the same
            // file.
            std::strncpy(reinterpret_cast<char*>(field), line.name, GameHiScoreNameSize - 1);
            putUint32(field + scoreOffsetInEntry, static_cast<std::uint32_t>(line.score));
        }
}

// Fields the bytes do not hold whole keep the value already in the record. With 23 bytes, the
// first name is filled (11 + 12 = 23) but its score, which needs 27, is left alone.
int gameDecodeProgress(const unsigned char* bytes, std::size_t size, GameProgress& record)
{
    const FieldReader file(bytes, size);
    int damage = size < GameProgressFileSize ? GameProgressShort : GameProgressIntact;
    for (std::size_t level = 0; level < 3; ++level)
        if (file.has(levelsOffset + level, 1))
            record.levels[level] = *file.at(levelsOffset + level);
    if (file.has(musicVolumeOffset, 4))
        record.musicVolume = trustedVolume(getFloat(file.at(musicVolumeOffset)), damage);
    if (file.has(soundVolumeOffset, 4))
        record.soundVolume = trustedVolume(getFloat(file.at(soundVolumeOffset)), damage);
    for (std::size_t table = 0; table < GameHiScoreTableCount; ++table)
        for (std::size_t entry = 0; entry < GameHiScoreEntryCount; ++entry)
        {
            GameHiScoreEntry& line = record.tables[table][entry];
            const std::size_t offset = tablesOffset + table * tableSize + entry * entrySize;
            if (file.has(offset, GameHiScoreNameSize))
            {
                std::memcpy(line.name, file.at(offset), GameHiScoreNameSize);
                // The search has to come before the last byte is forced to zero, which would hide
                // a missing end.
                if (std::memchr(line.name, 0, GameHiScoreNameSize) == nullptr)
                    damage |= GameProgressUnendedName;
                line.name[GameHiScoreNameSize - 1] = '\0';
            }
            if (file.has(offset + scoreOffsetInEntry, 4))
                line.score = static_cast<std::int32_t>(getUint32(file.at(offset + scoreOffsetInEntry)));
        }
    return damage;
}

GameProgress& gameGetProgress()
{
    return progress;
}

GameProgress gameDefaultProgress()
{
    GameProgress record;
    std::memset(&record, 0, sizeof record);
    record.musicVolume = 1.f;
    record.soundVolume = 1.f;
    return record;
}

void gameLoadProgress()
{
    if (unsaved)
        return;
    std::FILE* file = std::fopen(progressPath, "rb");
    if (!file)
        return;
    unsigned char bytes[GameProgressFileSize];
    // Reads at most 331 bytes, so a longer file is cut here and is not counted as damaged.
    const std::size_t size = std::fread(bytes, 1, sizeof bytes, file);
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    // Not a file that can be read (a folder, say): as when there is none.
    if (readError)
        return;
    reportDamage(gameDecodeProgress(bytes, size, progress));
}

bool gameSaveProgress()
{
    unsigned char bytes[GameProgressFileSize];
    gameEncodeProgress(progress, bytes);
    std::string error;
    if (!replaceFile(progressPath, bytes, sizeof bytes, error))
    {
        // Keeps later getters from reading the old file over the values that could not be written.
        unsaved = true;
        tools::Logger::report(stdout, "Unable to save the progression file %s: %s\n", progressPath, error.c_str());
        return false;
    }
    unsaved = false;
    return true;
}

void gameDeferProgressSave()
{
    // Writes nothing itself; from here on, getters answer from memory until a save succeeds.
    unsaved = true;
}

bool gameHasUnsavedProgress()
{
    return unsaved;
}

void gameSaveUnsavedProgress()
{
    if (unsaved)
        gameSaveProgress();
}

int gameIsLevelUnlocked(int level)
{
    gameLoadProgress();
    return level >= 1 && level <= 3 ? progress.levels[level - 1] : 0;
}

void gameSetLevelUnlocked(int level, int flag)
{
    // Read first: the other fields keep what the file holds.
    gameLoadProgress();
    if (level >= 1 && level <= 3)
        progress.levels[level - 1] = static_cast<unsigned char>(flag);
    gameSaveProgress();
}

float gameGetMusicVolumeSetting()
{
    gameLoadProgress();
    return progress.musicVolume;
}

float gameGetSoundVolumeSetting()
{
    gameLoadProgress();
    return progress.soundVolume;
}

// The pointer leads into the live record, so a later load or insertion changes the entries under
// it.
const GameHiScoreEntry* gameGetHiScoreTable(int table)
{
    gameLoadProgress();
    if (table < 0 || table >= GameHiScoreTableCount)
        return nullptr;
    return progress.tables[table];
}

void gameComputeHiScoreRanks()
{
    // Clears what the previous game left, including the inserted ranks, which would otherwise
    // disturb the tie rule in gameInsertHiScore.
    pending = PendingHiScores();
    pending.table = gameGetMode() == GameModeStory ? 0 : gameLevelNumber;
    pending.scores[0] = gameGetPlayerStats(1)->score;
    pending.scores[1] = gameGetPlayerStats(2)->score;
    gameLoadProgress();
    // A game that was no level's has no table.
    if (pending.table < 0 || pending.table >= GameHiScoreTableCount)
        return;
    const GameHiScoreEntry* table = progress.tables[pending.table];
    const int first = pending.scores[1] > pending.scores[0] ? 1 : 0;
    const int second = 1 - first;
    pending.ranks[first] = rankIn(table, pending.scores[first], 0);
    // With 100, 80, 60, 40, 20 stored and scores of 90 and 85, the higher gets rank 1 and the
    // other is searched from 2, where 60 is lower, so it gets 2 instead of sharing 1. When the
    // higher score has no rank, -1 + 1 starts this search at 0, and it finds none either.
    pending.ranks[second] = rankIn(table, pending.scores[second], pending.ranks[first] + 1);
}

bool gameHasPendingHiScore(int player)
{
    return isPlayerIndex(player) && pending.ranks[player] >= 0;
}

int gameGetPendingHiScoreRank(int player)
{
    return isPlayerIndex(player) ? pending.ranks[player] : -1;
}

int gameGetPendingHiScoreTable()
{
    return pending.table;
}

void gameClearPendingHiScore(int player)
{
    if (!isPlayerIndex(player))
        return;
    // The inserted rank is kept on purpose: the partner may still confirm a tied score and needs
    // to know where this one went.
    pending.ranks[player] = -1;
    pending.scores[player] = -1;
}

void gameInsertHiScore(int player, const char* name)
{
    if (!gameHasPendingHiScore(player))
        return;
    gameLoadProgress();
    GameHiScoreEntry* table = progress.tables[pending.table];
    const int score = pending.scores[player];
    int rank = rankIn(table, score, 0);
    // Player 1 goes above player 2 on a tie, whoever confirmed first.
    const int partnerRank = pending.inserted[1 - player];
    // If player 2 already put 70 at rank 2, the plain search gives player 1's 70 rank 3, and this
    // moves it to 2, pushing player 2 down. When player 2 took the last entry, the search gives -1
    // and player 1 replaces it. Comparing the stored score guards against a table that changed
    // since.
    if (player == 0 && partnerRank >= 0 && table[partnerRank].score == score && (rank < 0 || partnerRank < rank))
        rank = partnerRank;
    if (rank < 0)
        return;
    // Runs from the bottom up so that each entry is copied before it is overwritten; for rank 4
    // nothing moves and the last entry is simply replaced.
    for (int entry = GameHiScoreEntryCount - 1; entry > rank; --entry)
        table[entry] = table[entry - 1];
    GameHiScoreEntry& line = table[rank];
    std::memset(line.name, 0, sizeof line.name);
    std::strncpy(line.name, name ? name : "", GameHiScoreNameSize - 1);
    line.score = score;
    // The pending rank itself stays set until gameClearPendingHiScore or the next ranking resets
    // it.
    pending.inserted[player] = rank;
    gameSaveProgress();
}

#ifdef MIVO_TEST_SEAMS
void gameSeamsSetProgressRenameHook(void (*hook)())
{
    renameHook = hook;
}

void gameSeamsResetProgress()
{
    // Only memory is reset: the file stays as it is, so the next load brings its values back, and
    // the rename hook remains installed.
    progress = gameDefaultProgress();
    unsaved = false;
    damageReported = false;
    pending = PendingHiScores();
}
#endif
