#ifndef GAME_GAMEFLOW_H
#define GAME_GAMEFLOW_H

// The game's spine: the engine's three hooks (declared for the engine in Core/GameHooks.h),
// the top-level state machine that switches between the menu, the three levels and the end
// of the program, and the loading of a level on a second thread while the loading video
// plays.
//
// A switch runs the old state's leave action, stores the new state, runs the shared
// initialisation (which does its work once per run) and then the new state's enter action:
//
//   state            enter                           update          draw           leave
//   1 Menu           reset the players, init menu    gameUpdateMenu  gameDrawMenu   -
//   2 Noop2          -                               -               -              -
//   3-5 Level A-C    level number 1-3, run the       the level's     -              the level's
//                    level's loader                  update                         deinit
//   6 Quit           -                               -               -              deinit menu,
//                                                                                   delete the
//                                                                                   video player
//
// The game's deinit runs the current state's leave action; a game that ends in another state
// than Quit (its window closed) then frees the menu and the video player as Quit's does.
//   7 Intro          the intro sequence              -               -              -
//   8 Noop8          -                               -               -              -
//
// The levels draw themselves from their update. Entering a level blocks the main loop while
// its loader runs; the level's first update runs in the next frame, after a fresh frame start.
// A level ends itself from its update with gameSetState (to the menu) or gameRequestState
// (the next level in story mode); it returns at once afterwards, since its deinit has run.

#include "Core/GameHooks.h"

/// The top-level states; gameSetState and gameRequestState accept 1 to 8.
enum GameState
{
    GameStateNone = 0,
    GameStateMenu = 1,
    GameStateNoop2 = 2,
    GameStateLevelA = 3,
    GameStateLevelB = 4,
    GameStateLevelC = 5,
    GameStateQuit = 6,
    GameStateIntro = 7,
    GameStateNoop8 = 8
};

/// A function without arguments, as the loaders and gameRunWithThread take them.
typedef void (*GameTask)();

/// What a level gives the shell: its loader (run on the loader thread: it loads the level's
/// resources through the wrapper layer, builds its records and sets its first sub-state, and
/// touches no window), its per-frame update (main thread: controls, play, drawing) and its
/// deinit (main thread: stops its sounds and frees what the loader made, so that the level
/// can be entered again).
struct GameLevelContract
{
    GameTask load;
    GameTask update;
    GameTask deinit;
};

/// What the spine calls in the other topics of the game: the real functions, which a test
/// build may replace with its own (see GameSeams.h).
struct GameFlowLinks
{
    GameTask initShared;
    GameTask deinitShared;
    GameTask resetPlayers;
    GameTask initMenu;
    GameTask updateMenu;
    GameTask drawMenu;
    GameTask deinitMenu;
    GameTask deleteVideoPlayer;
    GameTask playLoadingVideo;
    GameLevelContract levels[3];
};

/// 1, 2 or 3 while level A, B or C is entered (0 before the first level).
extern signed char gameLevelNumber;

int gameGetState();

/// Switches at once, inside the caller's frame. Ignored for a state outside 1..8 or the
/// current one.
void gameSetState(int state);

/// Switches at the start of the next frame; a later request in the same frame replaces an
/// earlier one. Ignored for a state outside 1..8 or the current one.
void gameRequestState(int state);

/// The state waiting for the next frame, GameStateNone when there is none.
int gameGetPendingState();

/// Applies the pending state, if any; it is cleared only once its enter action has returned.
void gameApplyPendingState();

/// True until the state is GameStateQuit.
bool gameIsRunning();

/// The columns of the state table for the current state (gameEnterState runs the shared
/// initialisation first).
void gameEnterState();
void gameLeaveState();
void gameUpdateState();
void gameDrawState();

/// Once per frame: Shift+Escape goes to the menu at once and drops a pending request;
/// otherwise the pending state is applied.
void gameHandleStateRequests();

/// Runs the loader on the loader thread while the main thread plays the loading video, and
/// returns once the loader has returned; the engine's frame clock then restarts. A null
/// loader does nothing.
void gameRunLoader(GameTask loader);

/// Waits until the level loader running on the loader thread, if any, has returned (from any
/// thread but the loader's own).
void gameWaitForLoader();

/// Runs threadFn on a second thread while mainFn runs on this one, then thenFn; the window's
/// OpenGL context is released for the second thread meanwhile. Any of them may be null.
void gameRunWithThread(GameTask mainFn, GameTask threadFn);
void gameRunWithThreadThen(GameTask mainFn, GameTask threadFn, GameTask thenFn);

/// 1 while a level loader runs, 0 once it has returned, 2 once a function run by
/// gameRunWithThread has returned.
unsigned char gameIsLoading();

#endif
