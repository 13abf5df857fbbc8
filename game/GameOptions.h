#ifndef GAME_GAMEOPTIONS_H
#define GAME_GAMEOPTIONS_H

// The options and controls page: every setting of the game on one menu screen.
//
// - Two sliders, the music and the sound volumes, dragged with the cursor or turned with the
//   wheel (a notch is 0.01), each labelled with its percentage. The first update after the
//   menu music starts applies the stored volumes (and so writes the progression file).
// - The difficulty and the language, each with a pair of arrows.
// - The controls of the edited player (a tab per player): eight rows, one per control, each
//   showing its binding with an icon of its device that lights while the input is active.
//   Clicking a row captures the next input of any keyboard, mouse or pad; the binding is taken
//   when that input is released, and Escape cancels the capture. Eight preset buttons copy a
//   whole layout into the edited record.
// - The play button, while a level is selected on the level page, starts it; the return
//   button, while the page is open over a running level (the pause options), closes it.
//
// The levels' pause menus open the page over the level with gameOpenPauseOptions, call
// gameUpdatePauseOptions and gameDrawPauseOptions each frame while it is open, and resume once
// gameTakePauseOptionsClosed says so. The controls are not saved: each run starts with the
// keyboard presets.

#include <cstdint>

struct GameControls;
struct GameMenuScreen;

/// The page's screen, built with the menu once its images are loaded.
GameMenuScreen* gameBuildOptionsScreen();

/// The sliders take the stored volumes and apply them at their next update (when the menu
/// music starts).
void gameArmVolumeSliders();

/// The value 0..1 of slider 0 (music) or 1 (sounds).
float gameGetSliderValue(int slider);

/// Frees what the page made on its own (the binding icon); the game is quitting.
void gameDeinitOptions();

// Control capture

/// The control being captured + 1, 0 while no capture runs.
int gameGetCapturingControl();

/// The capture ends; the binding stays as it was.
void gameCancelCapture();

/// The next input becomes the edited record's binding of the control.
void gameStartCapture(int control);

/// 0 while player 1's controls are edited, 1 for player 2's.
int gameGetEditedPlayer();

/// The record the page edits; null is ignored.
void gameSetEditedControls(GameControls* controls);
GameControls* gameGetEditedControls();

/// Shows the edited record's binding of the control: its name at (textX, y), right-aligned,
/// and its device's icon centred on (iconX, y + 16), lit while the input is active.
void gameDrawControlBinding(int control, float y, float textX, float iconX);

/// A row's turn each frame: outside a capture the binding is read, so that its icon follows
/// the input; during its capture the first input found is taken once it is released (Escape
/// is never taken).
void gameUpdateControlRow(int control);

// The pause options

void gameOpenPauseOptions();

/// Closed, with nothing to report (entering the menu).
void gameResetPauseOptions();

/// True while the page is open over a level.
bool gameArePauseOptionsOpen();

/// While the page is open over a level: the page's update (the players' controls and the
/// cursor included) and its draw.
void gameUpdatePauseOptions();
void gameDrawPauseOptions();

/// 1 once after the page was closed (by its return button or Escape), then 0.
int gameTakePauseOptionsClosed();

#ifdef MIVO_TEST_SEAMS
/// Test builds: the page back to a fresh run's (sliders idle at 0, no capture, player 1
/// edited, pause options closed).
void gameSeamsResetOptions();
#endif

#endif
