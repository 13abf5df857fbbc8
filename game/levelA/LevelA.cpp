#include "game/levelA/LevelA.h"

void levelALoad() {}

void levelAUpdate() {}

void levelADeinit() {}

void levelABombBlast(float, float) {}

void gameSetLevelAMusicLayers(int, int) {}

int levelAGetMusicLayerCount()
{
    return 0;
}
