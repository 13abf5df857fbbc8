#include "game/levelC/LevelC.h"

void levelCLoad() {}

void levelCUpdate() {}

void levelCDeinit() {}

void levelCBombBlast() {}

void levelCApplyVolumes(int, int) {}
