#ifndef GAME_LEVELB_LEVELBWAVES_H
#define GAME_LEVELB_LEVELBWAVES_H

// What brings level B's enemies on screen and takes them off: the wave machine, the enemy loop
// (behaviour, death, explosion, removal), the player shots' hits on enemies and on the
// convoy's parts, and the players' bomb.

/// The wave machine and the enemy loop (reset false, every play frame), or its reset form
/// (elapsed time, wave kind and spawned count back to 0).
void levelBUpdateWaves(bool reset);

/// The frame time the wave machine stored for this frame (the turrets' timers use it).
float levelBGetWaveFrameTime();

/// The wave limits back to 1, 1, 1, 1 and 2.
void levelBRestoreWaveLimits();

/// The wave machine's timers back to those of a fresh run (tests).
void levelBResetWaveTimers();

/// The records the last enemy loop visited (every visit counted).
int levelBGetEnemyVisits();

void levelBCollidePlayerShots();

/// The bomb's blast radius (0 between bombs).
float levelBGetBlastRadius();

#endif
