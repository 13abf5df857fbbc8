#ifndef GAME_GAMEMENUSETTINGS_H
#define GAME_GAMEMENUSETTINGS_H

// The front end's settings, in one place (README.md, "Controls", lists them for players):
// the hidden keys that open or close the levels without playing them, and the maker's web
// page that the logo of the main page opens.
//
// A hidden key acts when it is released on the keypad while both modifiers are held, in any
// page of the menu; each change is saved to the progression file at once.

#include <SFML/Window/Keyboard.hpp>

/// The modifier keys of the keyboard's last key event.
enum GameKeyModifier
{
    GameModifierShift,
    GameModifierControl,
    GameModifierAlt
};

/// What a hidden key does: the level byte it sets (0 for all three) and the value it writes.
struct GameHiddenKey
{
    const char* name;
    sf::Keyboard::Key key;
    int level;
    int flag;
};

/// Both held while a hidden key is released.
constexpr GameKeyModifier gameHiddenKeyModifiers[2] = {GameModifierControl, GameModifierAlt};

constexpr GameHiddenKey gameHiddenKeys[5] = {
    {"all", sf::Keyboard::Numpad9, 0, 1},
    {"level A", sf::Keyboard::Numpad1, 1, 1},
    {"level B", sf::Keyboard::Numpad2, 2, 1},
    {"level C", sf::Keyboard::Numpad3, 3, 1},
    {"none", sf::Keyboard::Numpad0, 0, 0},
};

/// The maker's web page, with the tag that says where the visit came from.
constexpr const char* gameLogoWebAddress = "https://www.example.com/lumivane/?from=game-menu";

#endif
