#ifndef GAME_LEVELB_LEVELBSHOTS_H
#define GAME_LEVELB_LEVELBSHOTS_H

// Level B's short-lived objects: the player shots, enemy shots, convoy shots and laser beams,
// with their sounds and drawing, and the debris particles thrown by hits.

#include "game/levelB/LevelBRecords.h"

void levelBFirePlayerShot(float x, float y, float angle, int damage, float speed, LevelBShip* owner);
void levelBFireEnemyShot(float x, float y, float angle, int damage, float speed, int kind);
void levelBFireTrainShot(float x, float y, float angle, int damage, float speed, int kind);

/// A new beam playing "B_Laser_Fire_B" (origin at its right end); returns it.
LevelBLaserBeam* levelBFireLaser(float x, float y, float timeLeft);

void levelBSpawnDebris(float x, float y, float angle);

/// Removes the beam and its entity, and clears the reference of the craft that fired it, so
/// that no record is left pointing at a freed beam. Returns the next beam.
GameList<LevelBLaserBeam>::Iterator levelBFreeLaserBeam(GameList<LevelBLaserBeam>::Iterator beam);

/// Removes that beam when it is still in the beam list (a beam that expired is not).
void levelBRemoveLaserBeam(const LevelBLaserBeam* beam);

void levelBFreePlayerShots();
void levelBFreeEnemyShots();
void levelBFreeTrainShots();
void levelBFreeLaserBeams();
void levelBFreeDebris();

/// Every shot list, the beams, the grenades and the debris emptied.
void levelBFreeAllShots();

/// The partner charge, then the player shots, convoy shots, enemy shots, beams and grenades.
void levelBUpdateShots();
void levelBUpdateDebris();
void levelBDrawShots();
void levelBDrawDebris();

#endif
