#include "game/GameMenu.h"

void gameInitMenu() {}

void gameUpdateMenu() {}

void gameDrawMenu() {}

void gameDeinitMenu() {}

void gameStopMenuMusic() {}
