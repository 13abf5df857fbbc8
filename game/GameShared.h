#ifndef GAME_GAMESHARED_H
#define GAME_GAMESHARED_H

// What the three levels share: the players' records, scores, lives and bombs.

/// The shared initialisation, run before every state's enter action; it does its work once
/// per run.
void gameInitShared();

/// Both players' records back to the start of a game (entering the menu).
void gameResetPlayers();

#endif
