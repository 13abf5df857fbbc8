/*
 * Checks how progress travels between the game's record in memory and a file of 331 bytes, and how
 * scores enter the tables stored there. FileBytes lays out the expected bytes without the game's
 * own code, so an offset that is wrong in both reading and writing cannot cancel itself out. Score
 * tests follow the end of a game: endGame ranks both players, gameInsertHiScore stores a name at
 * the rank, and gameClearPendingHiScore ends that player's claim. Saves that must fail or be
 * killed run in a child process, which leaves the test program's rights, limits and memory
 * untouched. Without MIVO_TEST_SEAMS none of this is compiled.
 */
#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "game/GameAudio.h"
#include "game/GameFlow.h"
#include "game/GameProgress.h"
#include "game/GameSeams.h"
#include "game/GameShared.h"
#include "support/CaptureReports.h"
#include "support/ChildProcess.h"
#include "support/RunDirectory.h"

// The progression file byte by byte, its failures, and the hi-score tables, in a data tree of
// the test's own with the working directory in its run folder.

namespace
{
    typedef std::vector<unsigned char> Bytes;

    /// A file of 331 zero bytes, with values put in by hand at their offsets.
    struct FileBytes
    {
        // 3 level flags, two volumes of 4 bytes and 4 tables of 5 entries of 16 bytes: 3 + 8 + 320
        // = 331.
        Bytes bytes = Bytes(331, 0);

        // Returns the object itself so that calls can be chained; a later call overwrites what an
        // earlier one put at the same offset. An offset past the end throws from vector::at
        // instead of writing outside the file.
        FileBytes& at(std::size_t offset, std::initializer_list<unsigned> values)
        {
            for (unsigned value : values)
                bytes.at(offset++) = static_cast<unsigned char>(value);
            return *this;
        }

        /// An entry of a table: the name's bytes, then the score little-endian.
        FileBytes& entry(int table, int index, const std::string& name, std::uint32_t score)
        {
            // Tables begin after the 11 bytes of flags and volumes. Table 1 starts at 11 + 80 =
            // 91, and its next entries at 107 and 123.
            const std::size_t offset = 11 + 80 * static_cast<std::size_t>(table) + 16 * static_cast<std::size_t>(index);
            // No closing zero is written: a shorter name gets it from the zeroed file, while a
            // name of 12 letters fills its field and has none, which the test of damaged files
            // relies on.
            for (std::size_t i = 0; i < name.size(); ++i)
                bytes.at(offset + i) = static_cast<unsigned char>(name[i]);
            return at(offset + 12, {score & 0xff, (score >> 8) & 0xff, (score >> 16) & 0xff, score >> 24});
        }

        /// Both volumes 1.0, as every file the game writes from the defaults has them.
        FileBytes& defaultVolumes() { return at(3, {0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x80, 0x3f}); }
    };

    /// The stored table of the rank tests: 100, 80, 60, 40, 20.
    FileBytes storedTable(int table)
    {
        FileBytes file;
        file.defaultVolumes();
        const std::pair<const char*, int> lines[] = {{"ANA", 100}, {"BOB", 80}, {"CAT", 60}, {"DAN", 40}, {"EVE", 20}};
        for (int i = 0; i < 5; ++i)
            file.entry(table, i, lines[i].first, static_cast<std::uint32_t>(lines[i].second));
        return file;
    }

    /// A table as "NAME score" lines joined by commas, stopping at the first free slot.
    std::string tableText(int table)
    {
        const GameHiScoreEntry* entries = gameGetHiScoreTable(table);
        std::string text;
        // A null table, as an index out of range gives, yields the same empty text as a table
        // without entries.
        for (int i = 0; entries && i < GameHiScoreEntryCount && entries[i].name[0]; ++i)
            text += (text.empty() ? "" : ", ") + std::string(entries[i].name) + " " + std::to_string(entries[i].score);
        return text;
    }

    // Starts each test in arcade mode on level 1 with two players, where scores rank in table 1;
    // that is why most tests store and read that table.
    class GameProgressTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // A failed ASSERT in SetUp keeps the test body from running, so no test writes its
            // files outside the tree.
            ASSERT_TRUE(tree.isEntered());
            std::filesystem::create_directories(tree.data("Commun"));
            // The record and the flow state outlive a single test, so they are reset on the way in
            // and again on the way out.
            gameSeamsResetProgress();
            gameSeamsResetFlow();
            gameSetMode(GameModeArcade);
            gameSetPlayerCount(2);
            gameResetPlayers();
            gameLevelNumber = 1;
        }

        void TearDown() override
        {
            // The hook outlives the test that set it; left in place, it would run during a save of
            // a later test.
            gameSeamsSetProgressRenameHook(nullptr);
            gameSeamsResetProgress();
            gameSeamsResetFlow();
        }

        std::string file() const { return tree.data("Commun/Progression.bin"); }
        // A save writes the whole new file under this name and then renames it over the old one.
        // After a save that ended, well or badly, it must be gone.
        std::string temporary() const { return file() + ".tmp"; }

        void writeFile(const Bytes& bytes) const
        {
            tree.get().writeData("Commun/Progression.bin", std::string(bytes.begin(), bytes.end()));
        }

        Bytes readFile() const
        {
            const std::string text = testing_support::TempDir::read(file());
            return Bytes(text.begin(), text.end());
        }

        /// Both players' scores at the end of a game, ranked.
        void endGame(int score1, int score2)
        {
            // The ranks are computed from the players' stats, so both scores must be in place
            // first. Stats count players from 1, while the pending ranks and the insertion count
            // them from 0.
            gameGetPlayerStats(1)->score = score1;
            gameGetPlayerStats(2)->score = score2;
            gameComputeHiScoreRanks();
        }

        testing_support::InGameTree tree;
    };
}

TEST_F(GameProgressTest, FirstSetterWritesTheDefaultsAroundItsByte)
{
    EXPECT_FALSE(std::filesystem::exists(file()));
    for (int level = 1; level <= 3; ++level)
        EXPECT_EQ(0, gameIsLevelUnlocked(level)) << level;
    EXPECT_EQ(1.f, gameGetMusicVolumeSetting());
    EXPECT_EQ(1.f, gameGetSoundVolumeSetting());
    for (int table = 0; table < GameHiScoreTableCount; ++table)
        EXPECT_EQ("", tableText(table)) << table;

    // Only one flag changes, but the file does not exist yet, so the save has to write all 331
    // bytes, defaults included.
    gameSetLevelUnlocked(2, 1);
    // Levels count from 1 and their flags from offset 0, so level 2 is byte 1.
    const Bytes expected = FileBytes().at(0, {0x00, 0x01, 0x00}).defaultVolumes().bytes;
    EXPECT_EQ(expected, readFile());
    EXPECT_FALSE(std::filesystem::exists(temporary()));
    EXPECT_FALSE(gameHasUnsavedProgress());
}

TEST_F(GameProgressTest, SeededFileReadsBackAndEachSetterChangesOnlyItsOwnBytes)
{
    // Levels 1 and 3 done, music 0.25, sound 0.5, table 1 of three entries.
    FileBytes seed;
    // Numbers are little-endian: 0x3e800000 is 0.25f, 0x3f000000 is 0.5f, and the score bytes 70
    // 11 01 00 are 0x00011170 = 70000.
    seed.at(0, {0x01, 0x00, 0x01})
        .at(3, {0x00, 0x00, 0x80, 0x3e})
        .at(7, {0x00, 0x00, 0x00, 0x3f})
        .at(91, {'Z', 'O', 'E', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x70, 0x11, 0x01, 0x00})
        .at(107, {'A', 'L', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xe8, 0x03, 0x00, 0x00})
        .at(123, {'M', 'A', 'X', 'I', 'M', 'I', 'L', 'I', 'E', 'N', 0, 0, 0x5a, 0x00, 0x00, 0x00});
    writeFile(seed.bytes);

    EXPECT_EQ(1, gameIsLevelUnlocked(1));
    EXPECT_EQ(0, gameIsLevelUnlocked(2));
    EXPECT_EQ(1, gameIsLevelUnlocked(3));
    // Level 4 has no flag; the byte after level 3's already belongs to the music volume.
    EXPECT_EQ(0, gameIsLevelUnlocked(4));
    EXPECT_EQ(0.25f, gameGetMusicVolumeSetting());
    EXPECT_EQ(0.5f, gameGetSoundVolumeSetting());
    EXPECT_EQ("ZOE 70000, AL 1000, MAXIMILIEN 90", tableText(1));
    EXPECT_EQ("", tableText(0));
    EXPECT_EQ(nullptr, gameGetHiScoreTable(4));

    // Every getter reads the file again.
    writeFile(FileBytes(seed).at(1, {0x01}).bytes);
    EXPECT_EQ(1, gameIsLevelUnlocked(2));

    struct Case
    {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*change)();
        std::size_t offset;
        // The bytes expected at the offset; empty when the call must leave the file as it was.
        Bytes bytes;
    };
    const Case cases[] = {
        {"level 3 closed", [] { gameSetLevelUnlocked(3, 0); }, 2, {0x00}},
        {"level 2 opened", [] { gameSetLevelUnlocked(2, 1); }, 1, {0x01}},
        {"a level out of range changes no byte", [] { gameSetLevelUnlocked(0, 1); }, 0, {}},
        {"music volume 0.75", [] { gameSetMusicVolumeSetting(0.75f); }, 3, {0x00, 0x00, 0x40, 0x3f}},
        {"sound volume 0", [] { gameSetSoundVolumeSetting(0.f); }, 7, {0x00, 0x00, 0x00, 0x00}},
        {"a volume of 1.5 is not stored", [] { gameSetSoundVolumeSetting(1.5f); }, 7, {}},
    };
    for (const Case& c : cases)
    {
        writeFile(seed.bytes);
        // Drops what the case before left in memory, so that each change starts from the seeded
        // file alone.
        gameSeamsResetProgress();
        c.change();
        // The whole file is compared, not just the changed bytes, so a setter that disturbs its
        // neighbours fails as well.
        Bytes expected = seed.bytes;
        std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + static_cast<long>(c.offset));
        EXPECT_EQ(expected, readFile()) << c.name;
    }
}

TEST_F(GameProgressTest, DamagedFilesFillWhatTheyHoldWholeAndAreReportedOnce)
{
    struct Case
    {
        const char* name;
        Bytes file;
        const char* levels;
        float music;
        float sound;
        const char* table1;
        const char* report;
    };
    // Before each read the record holds levels 0 0 0, music 0.3, sound 0.6, no entries.
    const Bytes full = FileBytes().at(0, {1, 0, 1}).defaultVolumes().entry(1, 0, "ZOE", 90).bytes;
    Bytes longer = full;
    longer.insert(longer.end(), {0xff, 0xff, 0xff, 0xff, 'X'});
    // 3 flags and 2 of the 4 bytes of the music volume.
    const Bytes cutInMusic = Bytes(full.begin(), full.begin() + 5);
    // 97 is 6 bytes into the first entry of table 1. "ZOE" lies whole within those 6 bytes, yet
    // the entry must not be taken, because its score is missing.
    const Bytes cutInName = Bytes(full.begin(), full.begin() + 97);
    // The name of 12 letters leaves no room for its zero. It is read as its first 11 letters, and
    // the entry after it must still come through.
    const Bytes damaged = FileBytes()
                              .at(3, {0x00, 0x00, 0xc0, 0x7f})  // NaN
                              .at(7, {0x00, 0x00, 0x00, 0xbf})  // -0.5
                              .entry(1, 0, "ABCDEFGHIJKL", 90)
                              .entry(1, 1, "SHORT", 80)
                              .bytes;
    // 0x7f800000 is infinity and 0x3fc00000 is 1.5f, both outside 0 to 1.
    const Bytes infinite = FileBytes().at(3, {0x00, 0x00, 0x80, 0x7f}).at(7, {0x00, 0x00, 0xc0, 0x3f}).bytes;
    // Missing and bad values are treated differently. A volume the file is too short to hold keeps
    // the record's 0.3 or 0.6, while one that is present but not from 0 to 1 becomes 1.
    const Case cases[] = {
        {"a whole file", full, "101", 1.f, 1.f, "ZOE 90", ""},
        {"bytes past 331 are ignored", longer, "101", 1.f, 1.f, "ZOE 90", ""},
        {"a 3-byte file fills the levels only", Bytes{1, 1, 1}, "111", 0.3f, 0.6f, "", "it is short"},
        {"a file cut inside the music volume", cutInMusic, "101", 0.3f, 0.6f, "", "it is short"},
        {"a file cut inside a name keeps the entry", cutInName, "101", 1.f, 1.f, "", "it is short"},
        {"a name without its zero and a NaN volume", damaged, "000", 1.f, 1.f, "ABCDEFGHIJK 90, SHORT 80",
         "a name has no end, a volume is not from 0 to 1"},
        {"an infinite volume and one of 1.5", infinite, "000", 1.f, 1.f, "", "a volume is not from 0 to 1"},
    };
    for (const Case& c : cases)
    {
        gameSeamsResetProgress();
        // Set after the reset, which would undo it, and to values other than the default 1, so
        // that a kept volume can be told from a mended one.
        gameGetProgress().musicVolume = 0.3f;
        gameGetProgress().soundVolume = 0.6f;
        writeFile(c.file);
        testing_support::CaptureReports reports;
        std::string levels;
        // Three level reads, two volume reads and one table read go to the same damaged file, and
        // together they may report it only once.
        for (int level = 1; level <= 3; ++level)
            levels += std::to_string(gameIsLevelUnlocked(level));
        EXPECT_EQ(c.levels, levels) << c.name;
        EXPECT_EQ(c.music, gameGetMusicVolumeSetting()) << c.name;
        EXPECT_EQ(c.sound, gameGetSoundVolumeSetting()) << c.name;
        EXPECT_EQ(c.table1, tableText(1)) << c.name;
        if (*c.report)
            EXPECT_EQ("The progression file ../../../Data/Commun/Progression.bin is damaged, " + std::string(c.report) +
                          ": read what could be trusted\n",
                      reports.str())
                << c.name << ": one line, however often the file is read";
        else
            EXPECT_EQ("", reports.str()) << c.name;
    }

    // What is written back is mended: the name ends within its 12 bytes.
    gameSeamsResetProgress();
    writeFile(damaged);
    {
        testing_support::CaptureReports reports;
        gameSetLevelUnlocked(1, 1);
    }
    const Bytes written = readFile();
    // Offsets 91 to 102 are the name field of table 1's first entry: 11 letters and the zero that
    // the damaged file lacked.
    EXPECT_EQ(std::string("ABCDEFGHIJK") + '\0', std::string(written.begin() + 91, written.begin() + 103));
}

TEST_F(GameProgressTest, FailedSavesSayItInOneLineAndLoseNothing)
{
    const Bytes old = storedTable(1).at(0, {1, 0, 0}).bytes;
    writeFile(old);
    const std::string commun = tree.data("Commun");

    // A folder the game may not write into, in a tree that another user (the child gives up
    // root) may read.
    ::chmod(tree.get().getRoot().c_str(), 0755);
    ::chmod(file().c_str(), 0644);
    ::chmod(commun.c_str(), 0555);
    // The child cannot take back the rights it gives up, so this must not happen in the test
    // program itself. It returns 10 when its preparation failed and 11 when the game behaved
    // wrongly, so the status tells the two apart.
    const testing_support::ChildResult readOnly = testing_support::runInChild([] {
        // Root may write into a folder whatever its mode, so the save would succeed. The group is
        // changed first, because after setuid the process no longer has the right to do it.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 10;
        gameSetLevelUnlocked(2, 1);
        // The change holds for the rest of the run; the old file is not read over it.
        return gameIsLevelUnlocked(2) == 1 && gameHasUnsavedProgress() ? 0 : 11;
    });
    ::chmod(commun.c_str(), 0755);
    EXPECT_TRUE(readOnly.exited);
    EXPECT_EQ(0, readOnly.status);
    EXPECT_EQ("Unable to save the progression file ../../../Data/Commun/Progression.bin: Permission denied\n",
              readOnly.reports);
    // The change lived only in the child's memory, and the file on disk must be byte for byte the
    // old one.
    EXPECT_EQ(old, readFile());
    EXPECT_FALSE(std::filesystem::exists(temporary()));

    // A disk that fills up in the middle of the file.
    const testing_support::ChildResult full = testing_support::runInChild([] {
        // By default SIGXFSZ ends the process at the limit. When it is ignored, the write fails
        // with an error that the game can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // 100 of the 331 bytes fit, so the failure comes after part of the file has been written.
        const rlimit limit = {100, 100};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 10;
        return gameSaveProgress() ? 11 : 0;
    });
    EXPECT_TRUE(full.exited);
    EXPECT_EQ(0, full.status);
    EXPECT_EQ("Unable to save the progression file ../../../Data/Commun/Progression.bin: File too large\n", full.reports);
    EXPECT_EQ(old, readFile());
    // The part that was written must be removed, not left beside the good file.
    EXPECT_FALSE(std::filesystem::exists(temporary()));
}

TEST_F(GameProgressTest, KillBetweenWriteAndRenameLeavesTheOldFileReadable)
{
    const Bytes old = storedTable(1).at(0, {1, 0, 0}).bytes;
    writeFile(old);
    const testing_support::ChildResult killed = testing_support::runInChild([] {
        // The hook runs when the new file is complete but not yet renamed. SIGKILL cannot be
        // caught, so nothing gets the chance to tidy up, as in a sudden loss of the process.
        gameSeamsSetProgressRenameHook([] { std::raise(SIGKILL); });
        gameSetLevelUnlocked(3, 1);
        return 0;
    });
    EXPECT_FALSE(killed.exited);
    EXPECT_EQ(SIGKILL, killed.signal);
    EXPECT_EQ(old, readFile());
    EXPECT_EQ(331u, std::filesystem::file_size(temporary())) << "the new file was written whole beside the old one";

    // The parent never saw the child's change, so these answers come from the old file and show
    // that the leftover beside it is not read.
    EXPECT_EQ(1, gameIsLevelUnlocked(1));
    EXPECT_EQ(0, gameIsLevelUnlocked(3));
    EXPECT_EQ("ANA 100, BOB 80, CAT 60, DAN 40, EVE 20", tableText(1));
    // The next save replaces the leftover.
    gameSetLevelUnlocked(3, 1);
    EXPECT_EQ(1, readFile().at(2));
    EXPECT_FALSE(std::filesystem::exists(temporary()));
}

TEST_F(GameProgressTest, ScoresRankAgainstTheStoredTable)
{
    struct Case
    {
        const char* name;
        int mode;
        int level;
        int score1;
        int score2;
        int table;
        // Ranks count from 0 at the top to 4; -1 means that the score does not enter the table.
        int rank1;
        int rank2;
    };
    // A score must beat a stored one to stand above it, so 80 lands at rank 2, under BOB's 80. The
    // higher of the two players is placed first and the other is searched from the next place on:
    // 30 takes rank 4 above EVE's 20, and 25 finds no place left although it beats 20 too.
    const Case cases[] = {
        {"101 goes above 100", GameModeArcade, 1, 101, 0, 1, 0, -1},
        {"90", GameModeArcade, 1, 90, 0, 1, 1, -1},
        {"80 goes below the stored 80", GameModeArcade, 1, 80, 0, 1, 2, -1},
        {"20 equals the last", GameModeArcade, 1, 20, 0, 1, -1, -1},
        {"10", GameModeArcade, 1, 10, 0, 1, -1, -1},
        {"0 never ranks", GameModeArcade, 1, 0, 0, 1, -1, -1},
        {"the higher score first: player 2's", GameModeArcade, 1, 90, 95, 1, 2, 1},
        {"the second from the place after the first's", GameModeArcade, 1, 90, 85, 1, 1, 2},
        {"a tie ranks player 1 first", GameModeArcade, 1, 90, 90, 1, 1, 2},
        {"the lower score is searched after the higher's rank", GameModeArcade, 1, 25, 30, 1, -1, 4},
        {"story mode ranks in table 0 whatever the level", GameModeStory, 2, 90, 0, 0, 1, -1},
        {"arcade mode in level C's empty table", GameModeArcade, 3, 90, 0, 3, 0, -1},
    };
    Bytes file = storedTable(1).bytes;
    const Bytes story = storedTable(0).bytes;
    // Bytes 11 to 90 are table 0, so the file ends up with the same scores in tables 0 and 1 and
    // with tables 2 and 3 empty.
    std::copy(story.begin() + 11, story.begin() + 91, file.begin() + 11);
    writeFile(file);
    for (const Case& c : cases)
    {
        // Mode and level choose the table, so both must be set before endGame ranks the scores.
        gameSetMode(c.mode);
        gameLevelNumber = static_cast<signed char>(c.level);
        endGame(c.score1, c.score2);
        EXPECT_EQ(c.table, gameGetPendingHiScoreTable()) << c.name;
        EXPECT_EQ(c.rank1, gameGetPendingHiScoreRank(0)) << c.name;
        EXPECT_EQ(c.rank2, gameGetPendingHiScoreRank(1)) << c.name;
        EXPECT_EQ(c.rank1 >= 0, gameHasPendingHiScore(0)) << c.name;
    }

    // In an empty table the first score above 0 takes rank 0.
    gameLevelNumber = 3;
    gameSetMode(GameModeArcade);
    endGame(0, 7);
    EXPECT_EQ(0, gameGetPendingHiScoreRank(1));
}

TEST_F(GameProgressTest, InsertionMovesTheTableDownAndDropsTheFifth)
{
    writeFile(storedTable(1).bytes);
    gameSeamsResetProgress();
    // 90 beats BOB's 80 and takes rank 1; player 2's 0 gets no rank.
    endGame(90, 0);
    ASSERT_TRUE(gameHasPendingHiScore(0));
    gameInsertHiScore(1, "NOBODY");  // player 2 has no rank
    gameInsertHiScore(0, "ZOE");
    gameClearPendingHiScore(0);
    EXPECT_EQ("ANA 100, ZOE 90, BOB 80, CAT 60, DAN 40", tableText(1));
    EXPECT_FALSE(gameHasPendingHiScore(0));
    // The claim was cleared above, so a second confirmation must not enter the score twice.
    gameInsertHiScore(0, "AGAIN");
    EXPECT_EQ("ANA 100, ZOE 90, BOB 80, CAT 60, DAN 40", tableText(1));

    // A name is kept to 11 bytes and stored as it is.
    endGame(101, 0);
    // The percent signs would be read as conversions if the name were ever used as a format
    // string; they must come back as plain text. 101 goes to rank 0, so the name lands in the
    // first entry, at offset 91.
    gameInsertHiScore(0, "%s%n-LONGER-THAN-TWELVE");
    // Eleven characters of the name and the space that tableText puts before the score.
    EXPECT_EQ("%s%n-LONGER ", tableText(1).substr(0, 12));
    const Bytes written = readFile();
    EXPECT_EQ(std::string("%s%n-LONGER") + '\0', std::string(written.begin() + 91, written.begin() + 103));
}

TEST_F(GameProgressTest, TwoPlayersGiveTheSameSortedTableInEitherOrder)
{
    struct Case
    {
        const char* name;
        int score1;
        int score2;
        const char* table;
    };
    // Scores 50 and 50 take ranks 3 and 4 under CAT's 60 and push out both DAN and EVE. With 90
    // and 30, the 90 alone pushes out EVE, and 30 does not beat DAN's 40, now last.
    const Case cases[] = {
        {"both between the stored scores", 90, 85, "ANA 100, P1 90, P2 85, BOB 80, CAT 60"},
        {"the lower one no longer enters once the higher is in", 90, 30, "ANA 100, P1 90, BOB 80, CAT 60, DAN 40"},
        {"player 2 higher", 30, 90, "ANA 100, P2 90, BOB 80, CAT 60, DAN 40"},
        {"a tie keeps player 1 above", 50, 50, "ANA 100, BOB 80, CAT 60, P1 50, P2 50"},
        {"both at the bottom", 21, 25, "ANA 100, BOB 80, CAT 60, DAN 40, P2 25"},
    };
    for (const Case& c : cases)
        for (int first : {0, 1})
        {
            // Each order of confirming starts from the stored file again, or the names of the pass
            // before would still be in the table.
            writeFile(storedTable(1).bytes);
            gameSeamsResetProgress();
            endGame(c.score1, c.score2);
            const int second = 1 - first;
            // The order matters for 90 and 85: putting P2 at rank 2 first would leave 85 under
            // BOB's 80, and simply moving the table down for P1 afterwards would keep that
            // mistake. A player without a rank confirms as well, and that must change nothing.
            for (int player : {first, second})
            {
                gameInsertHiScore(player, player == 0 ? "P1" : "P2");
                gameClearPendingHiScore(player);
            }
            EXPECT_EQ(c.table, tableText(1)) << c.name << ", player " << first + 1 << " confirming first";
        }
}

TEST_F(GameProgressTest, DraggedVolumeIsSavedWhenTheDragEnds)
{
    const Bytes old = FileBytes().defaultVolumes().bytes;
    writeFile(old);
    // GameSaveLater changes the record but not the file. Getters otherwise read the file again, so
    // while a change is unsaved they must leave the record alone, or the slider would jump back to
    // 1.
    for (float value : {0.2f, 0.3f, 0.4f})
    {
        gameSetMusicVolumeSetting(value, GameSaveLater);
        EXPECT_EQ(value, gameGetMusicVolumeSetting()) << "applies at once and is not read over";
    }
    EXPECT_EQ(old, readFile()) << "no write while the slider moves";
    EXPECT_TRUE(gameHasUnsavedProgress());

    // Without GameSaveLater the setter saves at once, which also clears the unsaved mark left by
    // the drag.
    gameSetMusicVolumeSetting(0.45f);
    EXPECT_EQ(FileBytes().defaultVolumes().at(3, {0x66, 0x66, 0xe6, 0x3e}).bytes, readFile());
    EXPECT_FALSE(gameHasUnsavedProgress());

    // A drag that never ended is saved when the game shuts down.
    gameSetSoundVolumeSetting(0.5f, GameSaveLater);
    gameDeinitShared();
    // The music volume of 0.45 saved before must still be there beside the sound volume of 0.5,
    // which only the shutdown wrote.
    EXPECT_EQ(FileBytes().at(3, {0x66, 0x66, 0xe6, 0x3e, 0x00, 0x00, 0x00, 0x3f}).bytes, readFile());
}

#endif
