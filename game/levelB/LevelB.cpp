#include "game/levelB/LevelB.h"

void levelBLoad() {}

void levelBUpdate() {}

void levelBDeinit() {}
