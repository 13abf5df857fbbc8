#ifndef GAME_GAMESHARED_H
#define GAME_GAMESHARED_H

// What the three levels share: the two players' records and the rules of score, combo, lives
// and bombs, the game mode, the player count, the difficulty and the language, the bomb with
// its full-screen ripple, and the HUD's bomb and life icons. The HUD texts are in
// game/GameText.h, the radio message in game/GameRadio.h.
//
// Players are 1 and 2: 1 names player 1, any other value player 2. Every function that takes
// a player ignores player 2 while only one player plays, except gameLoseLife, gameGetLives,
// gameSetPlayerShip and gameGetPlayerShip.
//
// Story mode: the players share player 1's score and combo, a bomb picked up beyond three goes
// to the partner, and a player who would fall below 0 lives takes one of the partner's.
// Arcade mode: each player keeps his own. Bombs are counted per player in both modes.

/// One player's counters.
struct GamePlayerStats
{
    int bombs;    ///< bombs in hand, 0..3 (3 at a reset)
    int score;    ///< 0 at a reset
    float combo;  ///< the multiplier times 10: 10 (x1.0) to 60 (x6.0); 10 at a reset
    int lives;    ///< 3 at a reset; may become -1
    int ship;     ///< ship model 1..5
};

enum GameMode
{
    GameModeStory = 0,
    GameModeArcade = 1
};

// The players and the settings

/// The shared initialisation, run before every state's enter action; it does its work once
/// per run: the ripple shader, the settings (two players, arcade, difficulty 1, language 0),
/// both players' records, the bomb and life icons, the radio portrait, the HUD font and the
/// fade overlay.
void gameInitShared();

/// Game shut-down: saves progress that is not saved yet, frees what gameInitShared made and
/// the shared effects and music; a later gameInitShared starts again.
void gameDeinitShared();

/// The record back to its reset values; player 1's ship becomes 1 and player 2's ship 2,
/// whichever record was reset.
void gameResetPlayerStats(GamePlayerStats* stats);

/// Both players' records back to the start of a game (entering the menu).
void gameResetPlayers();

/// Player 1's record for 1, player 2's for any other value.
GamePlayerStats* gameGetPlayerStats(int player);

/// Ships 1..5 are stored, others ignored.
void gameSetPlayerShip(int player, int ship);
int gameGetPlayerShip(int player);

int gameGetMode();
void gameSetMode(int mode);

/// 1 or 2; any count other than 1 makes two players.
int gameGetPlayerCount();
void gameSetPlayerCount(int count);

/// 0, 1 or 2.
int gameGetDifficulty();
void gameSetDifficulty(int difficulty);

/// The score factor: 0.6 for difficulty 0, 1.0 for 1, 1.5 for 2 (1.0 for any other).
float gameGetDifficultyFactor();

/// 0 French, 1 English.
int gameGetLanguage();
void gameSetLanguage(int language);

/// Player 1's combo with one player or in story mode, else the mean of both; truncated.
int gameGetComboAverage();

// Scoring (the record is player 1's in story mode, the player's own in arcade mode)

/// score = truncation of (score + points x combo x 0.1 x the difficulty factor).
void gameAddScore(int player, int points);

/// combo + 2, at most 60.
void gameIncreaseCombo(int player);

/// combo - amount while above 10, at least 10.
void gameDecreaseCombo(int player, int amount);

/// "x 1.5": the combo at (x, y), size 45, top-left.
void gameDrawCombo(int player, float x, float y);

/// "000450": the score at (x, y), size 45, top-left.
void gameDrawScore(int player, float x, float y);

// Lives and bombs (the player's own record)

/// One life less; in story mode with two players a player at 0 takes the partner's life
/// instead, while the partner has one.
void gameLoseLife(int player);
int gameGetLives(int player);

/// One bomb more, up to 3; beyond that, in story mode, to the partner while he has fewer than 3.
void gameAddBomb(int player);

/// Drops one of the player's bombs at (x, y) when he has one and no bomb is running; the bomb
/// then runs for one second.
void gameTriggerBomb(int player, float x, float y);

/// The seconds the running bomb has left; 0 or below when none runs.
float gameGetBombTimeLeft();

/// Called by each level's drawing every frame, at the point up to which the scene is to be
/// rippled: while the bomb runs, what has been drawn so far this frame is drawn again through
/// the ripple centred on the bomb, and the level's blast runs (levelKind 1, 2 or 3: level A,
/// B or C). Once the bomb is over, level B's blast is told so on every frame.
void gameUpdateBomb(int levelKind);

/// One icon per bomb (life) of the player's own record, at (x + 50 i, y).
void gameDrawBombIcons(int player, float x, float y);
void gameDrawLifeIcons(int player, float x, float y);

#ifdef MIVO_TEST_SEAMS
/// Test builds: a test's own blast in place of the levels' (levelKind as gameUpdateBomb got
/// it; finished once the bomb is over); null gives the levels theirs back.
typedef void (*GameBombBlastHook)(int levelKind, float x, float y, bool finished);
void gameSeamsSetBombBlastHook(GameBombBlastHook hook);
#endif

#endif
