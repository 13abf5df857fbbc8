#ifndef GAME_GAMEFLOW_H
#define GAME_GAMEFLOW_H

// The game's side of the engine's hooks (declared for the engine in Core/GameHooks.h):
// gameInit, gameUpdate and gameDeinit. For now the game shows a black frame and runs until
// its window is closed.
#include "Core/GameHooks.h"

#endif
