#include "game/levelA/LevelA.h"

void levelALoad() {}

void levelAUpdate() {}

void levelADeinit() {}
