#ifndef GAME_LEVELC_LEVELCWAVES_H
#define GAME_LEVELC_LEVELCWAVES_H

// Level C's wave script: a fixed table of windows of the camera's x, each needing one of two
// alternating flags, that spawns the enemies, shows the two radio messages, starts the mini
// boss and, in story mode, holds the scroll while the boss arrives and calls it in.
//
// A window (A, B] is met when A < camera x <= B; a row fires when its window is met and its
// flag is set, clears that flag and sets the other, so that the rows fire one after another,
// each once. The spawns of a row may depend on the difficulty; the row fires whatever the
// difficulty. The second table is shifted by levelCScriptOffset, which grows by 7 a frame
// while the mini boss lives, so that its rows wait for the end of that fight.

extern int levelCTriggerA;
extern int levelCTriggerB;
extern unsigned char levelCMiniBossActive;
extern float levelCScriptOffset;
extern unsigned char levelCQgMessagePending;
extern unsigned char levelCAssaultMessagePending;
extern unsigned char levelCScrollHeld;
extern int levelCBossArrivalCounter;
extern float levelCEndLayerX;
extern float levelCEndLayerY;

/// 0 while the layered tracks play, 1 while the mini boss's or the boss's do.
extern unsigned char levelCMusicMode;

/// One play frame of the script.
void levelCUpdateWaves();

/// An enemy of that kind and column at the front of the enemy list.
void levelCSpawnEnemy(int kind, int column);

/// Ten enemies of kind 0 on a circle, phases 0 to 9 pi / 5.
void levelCSpawnCircle(int column);

void levelCShowRadio(const char* text, int x, int y, float seconds);

/// Every frame in story mode: the radio message's time runs in play and ends it.
void levelCUpdateRadio();
void levelCResetRadio();

/// The script back to its start (the deinit).
void levelCResetWaves();

#ifdef MIVO_TEST_SEAMS
#include <vector>

/// Test builds: one spawn of levelCSpawnEnemy, as the enemy stood when it was made.
struct LevelCSpawnRecord
{
    int cameraX;
    int kind;
    int column;
    float x;
    float y;
};

/// Test builds: every spawn since the log was last cleared.
std::vector<LevelCSpawnRecord>& levelCSeamsSpawnLog();
#endif

#endif
