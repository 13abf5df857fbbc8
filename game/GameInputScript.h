#ifndef GAME_GAMEINPUTSCRIPT_H
#define GAME_GAMEINPUTSCRIPT_H

#ifdef MIVO_TEST_SEAMS

// The input script of a test run (test builds only): per frame, what arrives at the engine's
// input devices before the frame's state requests and controls are read.
//
// One command a line: FRAME COMMAND ARGUMENTS. FRAME counts the game's frames from 1 (the
// first call of the update hook). Words are separated by blanks; "#" starts a comment; blank
// lines are skipped. Lines may come in any order; the lines of one frame apply in file order.
//
//   FRAME key KEY down|up|tap [shift] [control] [alt]
//                           KEY is an sf::Keyboard name (A..Z, Num0..Num9, Escape, LShift,
//                           Space, Enter or Return, Numpad0..Numpad9, F1..F15, ...) or a
//                           number 0..100. tap presses and releases within the frame; the
//                           modifiers are those of the key event (Shift+Escape: "key Escape
//                           down shift").
//   FRAME type CHAR         a typed character (one printable character, or "space")
//   FRAME button B down|up|tap
//                           mouse 0's button 0..7 (or left, right, middle)
//   FRAME pointer X Y       mouse 0's pointer to window pixel (X, Y)
//   FRAME wheel TICKS       mouse 0's wheel turned (positive away from the user)
//   FRAME pad P connect [BUTTONS]
//                           scripted pad P (0..7) connects, with BUTTONS buttons (32 by
//                           default) and eight axes; its axes' current values are its rest
//   FRAME pad P disconnect
//   FRAME pad P button B down|up|tap
//   FRAME pad P axis A VALUE
//                           axis A (0..7, or X Y Z R U V PovX PovY) to VALUE (-100..100); may
//                           come before the connection (a trigger resting at -100)
//   FRAME resize W H        the window reports a new size, as when the user resizes it
//   FRAME close             the window is asked to close, as by its close button
//   FRAME state S           the game state S (1..8, numbered as GameState) is requested, as
//                           the menu's play button does: this frame's state requests apply it
//   FRAME gameover SCORE1 [SCORE2]
//                           while a level runs, the game ends at once as a level ends it when
//                           the players have lost: the players hold these scores (SCORE2 0
//                           when not given), the scores are ranked, and the menu opens on its
//                           hi-score page (gameShowHiScoresAfterGame in GameMenu.h)
//   FRAME autopilot NAME|off
//                           from this frame on, the named test controller steers player 1
//                           (see gameSeamsAutopilots in GameSeams.cpp)
//
// Example, Shift+Escape held for two frames from frame 30:
//   30 key Escape down shift
//   32 key Escape up shift

#include <string>
#include <vector>

/// One scripted input.
struct GameScriptAction
{
    enum Kind
    {
        KeyDown,
        KeyUp,
        KeyTap,
        TypeCharacter,
        ButtonDown,
        ButtonUp,
        ButtonTap,
        Pointer,
        Wheel,
        PadConnect,
        PadDisconnect,
        PadButtonDown,
        PadButtonUp,
        PadButtonTap,
        PadAxis,
        Resize,
        Close,
        RequestState,
        EndGame,
        Autopilot
    };

    int frame = 0;
    Kind kind = Close;

    /// Key code, character, button, pad, width, x, game state or player 1's score.
    int first = 0;

    /// Pad button or axis, height, y or player 2's score.
    int second = 0;

    /// Axis position, wheel ticks or pad button count.
    float value = 0.f;

    bool shift = false;
    bool control = false;
    bool alt = false;

    /// Autopilot name; empty for "off".
    std::string name;
};

/// The actions of a script, sorted by frame (file order within a frame).
typedef std::vector<GameScriptAction> GameInputScript;

/// Reads a script. False, with a one-line message naming the line in error, when a line
/// cannot be read; knownAutopilots lists the names that "autopilot" accepts.
bool gameParseInputScript(const std::string& text, const std::vector<std::string>& knownAutopilots,
                          GameInputScript& script, std::string& error);

/// The sf::Keyboard code of a key name or number, -1 when there is none.
int gameScriptKeyCode(const std::string& name);

#endif

#endif
