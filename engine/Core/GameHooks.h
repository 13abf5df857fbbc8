#ifndef MIVOM_GAMEHOOKS_H
#define MIVOM_GAMEHOOKS_H

// The three functions through which a game built on the engine takes over from the game
// object. The game defines them; mivom::Game calls them by default.

/// Start-up, once the window and the input devices exist; false stops the program.
bool gameInit();

/// One frame of the game, drawing into the SFML manager's render texture; false ends the loop.
bool gameUpdate();

/// Shut-down, before the engine's singletons are destroyed.
bool gameDeinit();

#endif
