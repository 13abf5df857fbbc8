#ifndef GAME_LEVELA_LEVELA_H
#define GAME_LEVELA_LEVELA_H

// Level A as the shell sees it (see GameLevelContract in game/GameFlow.h).

/// Loads the level's resources and builds its records (loader thread).
void levelALoad();

/// One frame of the level: controls, play and drawing.
void levelAUpdate();

/// Stops the level's sounds and frees what its loader made.
void levelADeinit();

#endif
