#ifndef GAME_LEVELB_LEVELBCONVOY_H
#define GAME_LEVELB_LEVELBCONVOY_H

// Level B's boss: a convoy of three cars (locomotive, middle wagon, rear wagon) along the
// bottom of the screen, each with three parts (gun turrets, wagon turrets, grenade
// launchers). The rear wagon, the middle wagon and the locomotive come in turn to their firing
// place; a car whose parts are all destroyed pulls back and the next comes; when the
// locomotive is beaten the ships fly out to the right and the level ends.

#include "game/levelB/LevelBRecords.h"

/// One frame of the convoy (reset false, boss state), or its reset form (built and ended
/// cleared, a fresh convoy built).
void levelBUpdateTrain(bool reset);

/// Car 0 (locomotive), 1 (middle) or 2 (rear) with its three parts right behind it.
void levelBSpawnTrainCar(int carKind);

/// Removes the record (its sprite deleted) and returns the next.
GameList<LevelBTrainPart>::Iterator levelBFreeTrainPart(GameList<LevelBTrainPart>::Iterator part);

/// Every record freed; the stored frame time and the beaten flags cleared.
void levelBFreeTrain();

void levelBDrawTrain();

void levelBSpawnGrenade(float x, float y, float angle);
void levelBUpdateGrenades();
void levelBFreeGrenades();
void levelBDrawGrenades();

/// The convoy's progress.
struct LevelBTrainFlags
{
    bool built;
    bool rearBeaten;
    bool middleBeaten;
    bool trainBeaten;
    bool ended;
};

extern LevelBTrainFlags levelBTrainFlags;

#endif
