#ifndef GAME_GAMETEXT_H
#define GAME_GAMETEXT_H

// The game's texts, drawn through the one HUD text of the wrapper layer (game/GameWrapper.h)
// in the HUD font. Texts are UTF-8 and drawn as they are: nothing in them is a format.
//
// An alignment code places the text against the point it is drawn at. Its letters are read
// in order: "l", "x" and "r" put the point at the text's left, middle or right, "u", "y" and
// "d" at its top, middle or bottom (a later letter of the same axis wins); "c" centres the
// text on the point and ends the code; any other character ends the code once both axes
// have a letter and is skipped before. Upper case reads the same. Examples: "ul" puts the
// top-left corner at the point, "rd" the bottom-right one, "yr" the middle of the right edge.
// Width and height are those of the text's bounding rectangle with its string and size.

/// Makes the HUD text on the first call, in the font "font_QT" (loaded from the data tree
/// when it is not registered yet; the engine's default font when it cannot be).
void gameInitHudText();

/// Deletes the HUD text; the next text drawn makes it again.
void gameDeinitHudText();

/// The HUD text's offsets from the letters of the code, for its current string and size.
void gameSetHudTextAlignment(const char* code);

/// Draws the text in white at (x, y), placed by the alignment code.
void gameDrawText(const char* text, float x, float y, int size, const char* alignment);

/// gameDrawText at size 20.
void gameDrawSmallText(const char* text, float x, float y, const char* alignment);

#endif
