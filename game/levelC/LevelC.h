#ifndef GAME_LEVELC_LEVELC_H
#define GAME_LEVELC_LEVELC_H

// Level C as the shell sees it (see GameLevelContract in game/GameFlow.h).

/// Loads the level's resources and builds its records (loader thread).
void levelCLoad();

/// One frame of the level: controls, play and drawing.
void levelCUpdate();

/// Stops the level's sounds and frees what its loader made.
void levelCDeinit();

#endif
