#ifndef GAME_GAMERADIO_H
#define GAME_GAMERADIO_H

// The radio message: a text typed out one character every 0.05 s beside the animated
// portrait "Codec", in lines of at most 22 characters of which the last three show.
//
// Lines are broken at the last space that keeps a line within 22 characters; a run of more
// than 22 characters without a space is broken after its 22nd. Characters are counted as
// characters, not bytes (texts are UTF-8), and line breaks already in the text count as
// characters of their line.
//
// Example: "Le QG ennemi est en vue !" shows as "Le QG ennemi est en" and "vue !".

#include <string>

/// Loads the portrait's animation and makes the portrait (shared initialisation).
void gameInitRadioPortrait();

/// Frees the portrait and the message.
void gameDeinitRadio();

/// Replaces the message by the text, typed from its start, the portrait's top-left at (x, y).
void gameShowRadioMessage(const char* text, int x, int y);

/// Once per frame: types the next character when its time has come and draws the portrait
/// with the text shown so far; nothing while there is no message.
void gameDrawRadioMessage();

/// No message until the next one.
void gameClearRadioMessage();

/// The text broken into the message's lines.
std::string gameWrapRadioText(const std::string& text);

#endif
