#ifndef GAME_GAMEHISCORES_H
#define GAME_GAMEHISCORES_H

// The hi-score page: the four tables of the progression file, and, after a game in which a
// player's score ranks, the entry of that player's name.
//
// A name is entered letter by letter with the player's own controls (pad entry: up and down
// change the letter, left and right move along the name, bomb deletes the last letter, fire
// validates), or typed on the keyboard (keyboard entry: printable characters, BackSpace,
// Return validates). Clicking the device icon beside a prompt switches that player between
// the two; one player at a time types on the keyboard. A name holds 1 to 10 characters: an
// empty name is not validated. Validation inserts the name and the pending score into the
// table (game/GameProgress.h). While an entry runs, Escape does not leave the page and the
// menu cursor does not move with the players' controls.

struct GameMenuScreen;

/// Where a player's name entry stands.
enum GameNameEntryState
{
    GameNameEntryNone = 0,
    GameNameEntryStarting = 1,
    GameNameEntryPad = 2,
    GameNameEntryKeyboard = 3
};

/// The longest name.
const int GameNameLength = 10;

/// The page's screen (its update and draw are its own; it has no buttons).
GameMenuScreen* gameBuildHiScoreScreen();

/// True while a player's name entry runs.
bool gameIsNameEntryActive();

/// Player index 0 or 1: the entry's state (GameNameEntryState), the name as it stands, the
/// index of the letter being edited (pad entry) or of the next one (keyboard entry), and the
/// arrows shown (bit 0 the letter went up, bit 1 down).
int gameGetNameEntryState(int player);
const char* gameGetNameEntryName(int player);
int gameGetNameEntryCursor(int player);
int gameGetNameEntryArrows(int player);

#ifdef MIVO_TEST_SEAMS
/// Test builds: no entry, empty names.
void gameSeamsResetNameEntries();
#endif

#endif
