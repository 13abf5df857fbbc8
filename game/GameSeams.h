#ifndef GAME_GAMESEAMS_H
#define GAME_GAMESEAMS_H

// The test seams. They are compiled into the game only when the build option MIVO_TEST_SEAMS
// is on (the test command's build); the product has none of them, and the calls below are
// then empty.
//
// A run of a test build uses them when its environment names at least one of:
//   MIVO_SEAM_SCRIPT  the input script (format in GameInputScript.h)
//   MIVO_SEAM_TRACE   the trace file, written anew (format in GameTrace.h)
//   MIVO_SEAM_FRAMES  stop after this many frames (the program then ends as when it quits)
//   MIVO_SEAM_SEED    the random seed (1 when not given)
// Such a run is frame-exact: every frame lasts 0.02 s for the game and the engine, the frame
// limiter is off (frames run as fast as the machine allows), the random generator is seeded
// once before the engine starts, the window counts as focused and the pads are the script's.
// The autopilot hook lets a test-only controller steer player 1: it runs at the end of every
// gameUpdateControls of player 1's record, after the devices were read. The script can also
// request a game state, as the menu's play button does, and end the running level at once as
// when its players have lost ("gameover", with their scores), so that the hi-score page can
// be reached without playing a level.

namespace mivom
{
    class Game;
}

struct GameControls;
struct GameFlowLinks;

#ifdef MIVO_TEST_SEAMS

#include <string>
#include <vector>

/// A test-only controller: reads the level's records and sets player 1's movement and the
/// state bits of its controls.
typedef void (*GameAutopilot)(GameControls* player1);

/// Program start, before the game object exists: reads the environment, the script, opens the
/// trace and seeds the random generator. False, after one line on the standard output, when
/// the script cannot be read or the trace not written.
bool gameSeamsStart();

/// True when this run uses the seams.
bool gameSeamsActive();

/// The game object exists: the engine's physics steps by the fixed frame time too.
void gameSeamsPrepareGame(mivom::Game& game);

/// End of gameInit: limiter off, focus and pads taken over.
void gameSeamsInit();

/// Start of gameUpdate: the fixed frame time and the frame's scripted input.
void gameSeamsFrameStart();

/// End of gameUpdate: the trace line; false once the frame limit is reached, else running.
bool gameSeamsFrameEnd(bool running);

/// gameDeinit: the trace closed, focus and pads given back.
void gameSeamsStop();

/// gameUpdateControls: the autopilot's turn when controls is player 1's record.
void gameSeamsSteerPlayer(GameControls* controls);

/// The autopilot steering player 1 from now on (null: none); also what the script's
/// "autopilot" command sets.
void gameSeamsSetAutopilot(GameAutopilot autopilot);

/// The names of the autopilots that a script may name.
std::vector<std::string> gameSeamsAutopilotNames();

/// What the game flow calls in the other topics; a test may put its own functions in.
GameFlowLinks& gameSeamsFlowLinks();

/// The clock and the sleep of the video loops (null: the real ones), so that a test can play
/// a video in a time of its own.
void gameSeamsSetVideoTime(float (*clock)(), void (*sleep)(float seconds));

/// The flow back to its start: state Intro, nothing pending, level 0, not loading, the real
/// links.
void gameSeamsResetFlow();

#else

inline bool gameSeamsStart() { return true; }
inline void gameSeamsPrepareGame(mivom::Game&) {}
inline void gameSeamsInit() {}
inline void gameSeamsFrameStart() {}
inline bool gameSeamsFrameEnd(bool running) { return running; }
inline void gameSeamsStop() {}
inline void gameSeamsSteerPlayer(GameControls*) {}

#endif

#endif
