#ifndef GAME_LEVELA_LEVELA_H
#define GAME_LEVELA_LEVELA_H

// Level A as the shell sees it (see GameLevelContract in game/GameFlow.h).

/// Loads the level's resources and builds its records (loader thread).
void levelALoad();

/// One frame of the level: controls, play and drawing.
void levelAUpdate();

/// Stops the level's sounds and frees what its loader made.
void levelADeinit();

// What the shell's shared gameplay and audio call in the level

/// The level's share of a running bomb centred on (x, y), every frame while it runs.
void levelABombBlast(float x, float y);

/// The level's music: the first `active` of `count` tracks at the music volume, the others
/// silent, with its sounds at the sound volume.
void gameSetLevelAMusicLayers(int active, int count);

/// The number of tracks the level last made audible.
int levelAGetMusicLayerCount();

#ifdef MIVO_TEST_SEAMS
class GameTraceLine;
struct GameControls;

/// Test builds: the level's section of the trace (sub-state, clocks, counts, ships, boss).
void levelATraceSection(GameTraceLine& line);

/// Test builds: autopilots for player 1. "levelA" hunts the enemies and the boss's parts by
/// the rules; "levelA-invulnerable" does the same with its ship's health kept full; "levelA-ram"
/// flies into the nearest enemy (a quick way to lose).
void levelAAutopilot(GameControls* player1);
void levelAAutopilotInvulnerable(GameControls* player1);
void levelAAutopilotRam(GameControls* player1);

/// Test builds: what the level keeps for a whole run (loaded flags, tutorial, wave schedule,
/// decor, pause screen) back to a fresh run's, for a test that starts the engine again.
void levelASeamsResetRun();

/// Test builds: the engine sprites that the level's records and tables hold now.
long levelASeamsLiveSprites();
#endif

#endif
