#include "game/levelB/LevelB.h"

void levelBLoad() {}

void levelBUpdate() {}

void levelBDeinit() {}

void levelBBombBlast(float, float, bool) {}

const LevelBSounds* levelBGetSounds()
{
    return nullptr;
}
