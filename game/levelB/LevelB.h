#ifndef GAME_LEVELB_LEVELB_H
#define GAME_LEVELB_LEVELB_H

// Level B as the shell sees it (see GameLevelContract in game/GameFlow.h).

/// Loads the level's resources and builds its records (loader thread).
void levelBLoad();

/// One frame of the level: controls, play and drawing.
void levelBUpdate();

/// Stops the level's sounds and frees what its loader made.
void levelBDeinit();

#endif
