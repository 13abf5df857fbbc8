#ifndef GAME_GAMEMENU_H
#define GAME_GAMEMENU_H

// The front-end menu: its pages, buttons and cursor.

/// Builds the menu (entering the menu state).
void gameInitMenu();

/// One frame of the menu: input, page logic.
void gameUpdateMenu();

/// Draws the current page into the engine's off-screen image.
void gameDrawMenu();

/// Frees what gameInitMenu made (leaving the game).
void gameDeinitMenu();

/// Stops the menu music and switches its looping off (the loading video of a level ends
/// with it).
void gameStopMenuMusic();

#endif
