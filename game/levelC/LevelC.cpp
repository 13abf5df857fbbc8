#include "game/levelC/LevelC.h"

void levelCLoad() {}

void levelCUpdate() {}

void levelCDeinit() {}
