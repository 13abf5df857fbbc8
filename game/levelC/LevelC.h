#ifndef GAME_LEVELC_LEVELC_H
#define GAME_LEVELC_LEVELC_H

// Level C as the shell sees it (see GameLevelContract in game/GameFlow.h).

/// Loads the level's resources and builds its records (loader thread).
void levelCLoad();

/// One frame of the level: controls, play and drawing.
void levelCUpdate();

/// Stops the level's sounds and frees what its loader made.
void levelCDeinit();

// What the shell's shared gameplay and audio call in the level

/// The level's share of a running bomb, every frame while it runs.
void levelCBombBlast();

/// The level's music and sounds at the stored volumes: the first `audible` of `count` layered
/// tracks audible, the others silent.
void levelCApplyVolumes(int audible, int count);

#endif
