#ifndef GAME_GAMEPROGRESS_H
#define GAME_GAMEPROGRESS_H

// The player's progress, kept in "../../../Data/Commun/Progression.bin" and mirrored in
// memory: the levels finished, the music and sound volumes, and four tables of the five best
// scores with their players' names. The file is the store of record: every getter reads it
// again (a missing or unreadable file leaves the values in memory), every setter writes it
// whole.
//
// The file: 331 bytes, no header, each field little-endian, in this order:
//
//   offset  size  field
//   0       1     level 1 byte: 1 once level A is finished (in either mode); opens story
//                 level B and arcade level A
//   1       1     level 2 byte: the same for level B; opens story level C and arcade level B
//   2       1     level 3 byte: the same for level C; opens arcade level C
//   3       4     music volume, IEEE float, 0..1
//   7       4     sound volume, IEEE float, 0..1
//   11      320   4 tables x 5 entries: a name of 12 bytes (ended by a zero, the rest zero)
//                 and an int32 score; table t, entry e at 11 + 80 t + 16 e
//
// Tables: 0 story mode (the whole game), 1 to 3 arcade mode levels A to C, each sorted by
// score, highest first; an entry with an empty name is a free slot (score 0). Before any
// file is read: all levels 0, both volumes 1.0, every slot free.
//
// Reading trusts the file only so far: a shorter file fills only the fields it holds whole,
// bytes past 331 are ignored, a name ends by its 12th byte, and a volume that is not a number
// from 0 to 1 reads as 1.0; the first damaged file of a run is reported in one line.
// Writing goes to "Progression.bin.tmp" beside the file, every write and the close checked,
// then renamed over the file, so that a crash or a full disk never loses what the file held.
// A save that fails says so in one line and keeps the values in memory for the rest of the
// run (the file is not read over them); the next save tries again.
//
// Hi-scores: when a game ends, gameComputeHiScoreRanks finds where the players' scores would
// enter the table of that game, and the hi-score page then asks each ranked player for a
// name and inserts it with gameInsertHiScore. A score ranks above the first stored score
// strictly lower than it (so a score equal to a stored one goes below it); a score of 0 never
// ranks. Each score is ranked again against the table as it stands when its name is
// inserted, so the table stays sorted whichever player confirms first.

#include <cstddef>
#include <cstdint>

/// One line of a hi-score table.
struct GameHiScoreEntry
{
    char name[12];       ///< ended by a zero; empty for a free slot
    std::int32_t score;
};

enum
{
    GameHiScoreTableCount = 4,
    GameHiScoreEntryCount = 5,
    GameHiScoreNameSize = 12
};

/// The record that the file mirrors.
struct GameProgress
{
    unsigned char levels[3];
    float musicVolume;
    float soundVolume;
    GameHiScoreEntry tables[GameHiScoreTableCount][GameHiScoreEntryCount];
};

/// The size of the file.
const std::size_t GameProgressFileSize = 331;

/// When a change is written to the file: at once, or with the next save (a value that changes
/// on every frame, as a dragged slider does).
enum GameProgressSaving
{
    GameSaveNow,
    GameSaveLater
};

/// What a reading of the file had to mend, as bits.
enum GameProgressDamage
{
    GameProgressIntact = 0,
    GameProgressShort = 1,            ///< fewer than 331 bytes
    GameProgressUnendedName = 2,      ///< a name without a zero in its 12 bytes
    GameProgressVolumeOutOfRange = 4  ///< a volume that is not a number from 0 to 1
};

/// The file's bytes for the record, field by field, little-endian.
void gameEncodeProgress(const GameProgress& progress, unsigned char bytes[GameProgressFileSize]);

/// Fills the fields that the size bytes hold whole, in order, and mends them as said above;
/// returns what was mended (GameProgressDamage bits).
int gameDecodeProgress(const unsigned char* bytes, std::size_t size, GameProgress& progress);

/// The record in memory, as the last read or change left it.
GameProgress& gameGetProgress();

/// The values of a run that has read no file yet.
GameProgress gameDefaultProgress();

/// Reads the file into the record; nothing when it cannot be opened, or while the record holds
/// changes that are not saved yet.
void gameLoadProgress();

/// Writes the whole record over the file; false, after one line, when it could not.
bool gameSaveProgress();

/// The record holds changes that the file does not have yet.
void gameDeferProgressSave();
bool gameHasUnsavedProgress();

/// Saves when the record holds unsaved changes (game shut-down).
void gameSaveUnsavedProgress();

/// The byte of level 1..3 as the file holds it (0 for any other level).
int gameIsLevelUnlocked(int level);

/// Sets the byte of level 1..3 (nothing for any other level), then saves.
void gameSetLevelUnlocked(int level, int flag);

/// The volumes, 0..1, as the file holds them. Their setters are in game/GameAudio.h.
float gameGetMusicVolumeSetting();
float gameGetSoundVolumeSetting();

/// The five entries of table 0..3 as the file holds them; null for any other table.
const GameHiScoreEntry* gameGetHiScoreTable(int table);

/// At the end of a game: takes both players' scores as pending and ranks them in the game's
/// table (0 in story mode, the level's 1..3 in arcade mode), the higher first (player 1's
/// on a tie), the other from the place after the first's rank.
void gameComputeHiScoreRanks();

/// Player index 0 or 1.
bool gameHasPendingHiScore(int player);
int gameGetPendingHiScoreRank(int player);
int gameGetPendingHiScoreTable();

/// Pending rank and score -1.
void gameClearPendingHiScore(int player);

/// Inserts the player's pending score under the name (its first 11 bytes) where it ranks in
/// the table as the file now holds it, the last entry dropping out, and saves. Nothing when
/// the player has no pending rank, or when the score no longer enters the table.
void gameInsertHiScore(int player, const char* name);

#ifdef MIVO_TEST_SEAMS
/// Test builds: called once the temporary file is written and closed, before it replaces the
/// file; null for none.
void gameSeamsSetProgressRenameHook(void (*hook)());

/// The record, the pending ranks and the damage report back to a fresh run's.
void gameSeamsResetProgress();
#endif

#endif
