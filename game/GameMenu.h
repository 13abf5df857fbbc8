#ifndef GAME_GAMEMENU_H
#define GAME_GAMEMENU_H

// The front end: the menu state of the game flow and its pages, built with the menu
// framework (game/GameMenuScreen.h).
//
//   main page   play -> level page, options -> options page, hi-scores -> hi-score page,
//               leave -> quit, credits -> credits page; the logo opens the maker's web page
//   level page  story A, B, C and arcade A, B, C; a level opens once the level before it is
//               finished (story A is always open); choosing one shows the options page, whose
//               play button then starts it
//   options     game/GameOptions.h;  credits: a picture;  hi-scores: game/GameHiScores.h
//
// Escape goes back to the page before (the main page stays where it is). On the options page
// a second player joins with Return or a pad's Start button and leaves with the 1 key. The
// hidden level keys (game/GameMenuSettings.h) open or close the levels from any page.
//
// The pages are built on the first entry of the menu state and kept while the levels run;
// every entry shows the main page and ignores input for one second. The menu music loops
// while the menu shows: the loading video of a level stops it, and the next entry of the
// menu starts it again.

/// The page slots.
enum GameMenuPage
{
    GameMenuPageMain = 0,
    GameMenuPageLevels = 1,
    GameMenuPageOptions = 2,
    GameMenuPageUnused = 3,
    GameMenuPageCredits = 4,
    GameMenuPageHiScores = 5,
    GameMenuPageCount = 6
};

struct GameMenuScreen;

/// The menu state's enter action: builds the menu the first time, then shows the main page
/// and holds input back for a second.
void gameInitMenu();

/// One frame of the menu: input, page logic.
void gameUpdateMenu();

/// Draws the current page into the engine's off-screen image.
void gameDrawMenu();

/// Frees what gameInitMenu made (leaving the game).
void gameDeinitMenu();

/// Stops the menu music and switches its looping off (the loading video of a level ends
/// with it); the next entry of the menu starts it again.
void gameStopMenuMusic();

/// The menu music's volume, 0 to 100 (the music slider's).
void gameSetMenuMusicVolume(float volume);

/// True while the menu music plays.
bool gameIsMenuMusicPlaying();

/// Shows the page of that slot (an index outside 0..5 is the main page); a slot without a
/// page changes nothing. The page shown before becomes the one Escape goes back to.
void gameShowMenuPage(int index);

/// Escape: cancels a running capture on the options page, does nothing during a name entry,
/// else forgets the selected level and shows the page before (the main page when there is
/// none), after which Escape leads to the main page.
void gameMenuBack();

/// The screen of a slot, or null (before the menu is built, and for slot 3).
GameMenuScreen* gameGetMenuScreen(int index);

/// The slot of the page shown, -1 when none is.
int gameGetMenuPage();
bool gameMenuShowsPage(int index);

/// Seconds the menu still ignores input.
float gameGetMenuInputDelay();

/// The level state chosen on the level page, 0 when none is.
int gameGetSelectedLevel();

/// The play button: Escape will lead to the main page once back in the menu, the selected
/// level starts at the next frame, and it is forgotten.
void gameStartSelectedLevel();

/// The end of a game in a level: ranks the players' scores, enters the menu and opens its
/// hi-score page, where the ranked players enter their names.
void gameShowHiScoresAfterGame();

#ifdef MIVO_TEST_SEAMS
/// Test builds: the menu as a fresh run finds it (the music and the pages must be freed with
/// gameDeinitMenu first).
void gameSeamsResetMenu();
#endif

#endif
