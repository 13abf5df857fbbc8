#include "game/GameShared.h"

void gameInitShared() {}

void gameResetPlayers() {}
