/*
 * Adds the level's values of the moment to a test trace line: camera and script position, list
 * sizes, boss parts and ships; it is compiled only when MIVO_TEST_SEAMS is defined.
 */
#include "game/levelC/LevelC.h"

#ifdef MIVO_TEST_SEAMS

#include <cmath>
#include <string>

#include "game/GameFlow.h"
#include "game/GameTrace.h"
#include "game/levelC/LevelCBoss.h"
#include "game/levelC/LevelCFlow.h"
#include "game/levelC/LevelCShips.h"
#include "game/levelC/LevelCShots.h"
#include "game/levelC/LevelCWaves.h"

void levelCTrace(GameTraceLine& line)
{
    if (gameGetState() != GameStateLevelC || gameIsLoading())
        return;
    line.add("sub", static_cast<int>(levelCState));
    line.add("clock.scroll", static_cast<long>(std::lround(levelCCamera.scroll)));
    line.add("clock.camera", levelCCameraX());
    line.add("clock.offset", static_cast<double>(levelCScriptOffset));
    line.add("clock.arrival", levelCBossArrivalCounter);
    line.add("enemies", static_cast<long>(levelCEnemies.size()));
    line.add("shots", static_cast<long>(levelCShots.size()));
    const int parts = levelCBossCentre.active + levelCBossWing1.active + levelCBossWing2.active;
    line.add("parts", parts);
    for (int index = 0; index < 2; ++index)
    {
        const LevelCShip* ship = levelCShips[index];
        // A ship that does not exist leaves its fields out, so the number of fields in a line
        // varies.
        if (!ship)
            continue;
        const std::string name = "ship" + std::to_string(index + 1);
        line.addPoint(name.c_str(), static_cast<float>(ship->x), static_cast<float>(ship->y));
        line.add((name + ".hp").c_str(), ship->health);
        // The flags go out as one number: destroyed and reappearing together, 0x0200 + 0x0400,
        // read 1536.
        line.add((name + ".state").c_str(), static_cast<int>(ship->flags));
    }
    line.add("boss", levelCBossPhase());
}

#endif
