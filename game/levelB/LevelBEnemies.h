#ifndef GAME_LEVELB_LEVELBENEMIES_H
#define GAME_LEVELB_LEVELBENEMIES_H

// Level B's enemy craft: the eight kinds, the turrets that ride behind three of them, each
// kind's movement and fire, and their drawing. The waves that bring them, their deaths and the
// hits on them are in LevelBWaves.h.

#include "game/levelB/LevelBRecords.h"

/// A new enemy of that kind (LevelBEnemyType 0..8) at the head of the list, its turrets right
/// behind it, scaled for the player count and the difficulty; `parent` is the carrier that
/// drops a tank. Returns the craft.
LevelBEnemy& levelBSpawnEnemy(int kind, int waveIndex, LevelBEnemy* parent);

/// Removes the record (its sprite deleted, turrets riding on it let go) and returns the next.
GameList<LevelBEnemy>::Iterator levelBFreeEnemy(GameList<LevelBEnemy>::Iterator enemy);

/// Every record freed and the wave limits restored.
void levelBFreeEnemies();

void levelBUpdateZigzag(LevelBEnemy& enemy);
void levelBUpdateElephant(LevelBEnemy& enemy);
void levelBUpdateCircler(LevelBEnemy& enemy);
void levelBUpdateLaserShip(LevelBEnemy& enemy);
void levelBUpdateCarrier(LevelBEnemy& enemy);
void levelBUpdateTank(LevelBEnemy& enemy);
void levelBUpdateCirclerTurret(LevelBEnemy& enemy);
void levelBUpdateCarrierTurretFront(LevelBEnemy& enemy);
void levelBUpdateCarrierTurretRear(LevelBEnemy& enemy);
void levelBUpdateTankCannon(LevelBEnemy& enemy);

/// Turns `angle` towards `wanted` by at most rate x frame time (the turrets' and the convoy's
/// aiming), both first brought into the same turn.
float levelBTurnTowards(float angle, float wanted, float rate);

/// The enemies in list order; a living tank draws its own cannon first.
void levelBDrawEnemies();

#endif
