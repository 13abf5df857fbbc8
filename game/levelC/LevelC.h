#ifndef GAME_LEVELC_LEVELC_H
#define GAME_LEVELC_LEVELC_H

// Level C as the shell sees it (see GameLevelContract in game/GameFlow.h).

/// Loads the level's resources and builds its records (loader thread).
void levelCLoad();

/// One frame of the level: controls, play and drawing.
void levelCUpdate();

/// Stops the level's sounds and frees what its loader made.
void levelCDeinit();

// What the shell's shared gameplay and audio call in the level

/// The level's share of a running bomb, every frame while it runs.
void levelCBombBlast();

/// The level's music and sounds at the stored volumes: the first `audible` of `count` layered
/// tracks audible, the others silent.
void levelCApplyVolumes(int audible, int count);

#ifdef MIVO_TEST_SEAMS
class GameTraceLine;
struct GameControls;

/// Test builds: the level's section of the trace (while the level runs): sub= (levelCState),
/// clock.scroll=, clock.camera= (camera x), clock.offset= (the script's offset), clock.arrival=
/// (frames of the boss's arrival), enemies=, shots=, parts= (active boss parts), shipN=X,Y
/// (ground), shipN.hp=, shipN.state= (LevelCShipFlags), boss= (0 absent, 1 entering, 2
/// fighting, 3 the centre exploding).
void levelCTrace(GameTraceLine& line);

/// Test builds: the autopilot "levelC": while level C plays it steers player 1, holding fire,
/// dropping a bomb when a rammer or a shot is about to reach the ship, keeping to the back of
/// the screen under the nearest enemy (the mini boss, the boss's parts in turn) and out of the
/// way of shots, rammers and the laser; anywhere else it leaves the controls as read.
void levelCAutopilot(GameControls* player1);

/// Test builds: the autopilot "levelCInvulnerable": as "levelC", with player 1's ship kept
/// invulnerable (shots, rammers and the laser do it no harm; the boss's contact still does).
void levelCInvulnerableAutopilot(GameControls* player1);

/// Test builds: the autopilot "levelCRam": while level C plays, player 1 flies into the mini
/// boss (or else the nearest enemy) without firing, so that a run loses quickly.
void levelCRammingAutopilot(GameControls* player1);

/// Test builds: the environment's MIVO_SEAM_LEVELC_CAMERA=X starts each visit with the camera's
/// x at X (the ground before it, and its rows of the script, are skipped), so that a run can
/// reach the mini boss or the boss in a short time.
#endif

#endif
