#ifndef GAME_GAMECONTROLS_H
#define GAME_GAMECONTROLS_H

// The players' controls. Each of the two players steers with eight bindable controls; a
// control is a 16-bit code naming a device, an input on it and the input's state at its
// last read:
//
//   bits 0-5    device: the index of the keyboard, mouse or pad of its kind
//   bits 6-13   input code:   0-101 keyboard key (input code - 1 is the sf::Keyboard code;
//                                   input code 0 names no key)
//                           102-109 mouse button 0-7
//                           110-112 mouse axis: 0 horizontal, 1 vertical movement, 2 wheel
//                           113-160 pad button 0-47
//                           161-168 pad axis 0-7 (sf::Joystick order X, Y, Z, R, U, V, PovX,
//                                   PovY)
//                           169-255 nothing
//   bits 14-15  state (GameInputState)
//
// An axis code carries no direction: the control that reads it gives one. A pad axis is read
// as its deflection from where it rested when the pad connected, so that a trigger resting
// at -100 reads 0 until it is pulled.
//
// Example: player 1's "up" starts as 0xC680: state 3 (idle), input code 26 (key Z, code 25),
// device 0.

#include <cstdint>

/// Index of a control in GameControls::codes.
enum GameControl
{
    GameControlUp = 0,
    GameControlLeft = 1,
    GameControlDown = 2,
    GameControlRight = 3,
    GameControlFire = 4,
    GameControlBomb = 5,
    GameControlPause = 6,
    GameControlDodge = 7,
    GameControlCount = 8
};

/// The engine's key state folded into the two state bits (the engine's -1 is stored as 3).
enum GameInputState
{
    GameInputReleased = 0,  ///< released this frame
    GameInputPressed = 1,   ///< pressed this frame
    GameInputHeld = 2,
    GameInputIdle = 3       ///< up
};

/// What gameGetControlKind tells.
enum GameControlKind
{
    GameControlKindNone = 0,
    GameControlKindKey = 1,
    GameControlKindMouseButton = 2,
    GameControlKindMouseAxis = 3,
    GameControlKindPadButton = 4,
    GameControlKindPadAxis = 5
};

/// One player's controls.
struct GameControls
{
    float moveX;                        ///< last movement: -1 left .. +1 right
    float moveY;                        ///< last movement: +1 up .. -1 down
    std::uint16_t codes[GameControlCount];
};

/// Start-up: the capture cell zeroed, player 1 on preset 0 and player 2 on preset 2.
void gameInitControls();

/// Player 2's record for index 1, player 1's for any other index.
GameControls* gameGetPlayerControls(int index);
GameControls* gameGetPlayer1Controls();
GameControls* gameGetPlayer2Controls();

/// The preset of number index mod 8: 0 keyboard, 1 keyboard and mouse, 2 keypad, 3 keypad and
/// mouse, 4 and 5 pad 0 in layouts A and B, 6 and 7 pad 1 in layouts A and B.
const GameControls* gameGetControlPreset(unsigned index);

/// Copies a whole record (movement and codes).
void gameCopyControls(GameControls* destination, const GameControls* source);

/// The code of that control; any value outside 1..7 gives the up control's code.
std::uint16_t* gameGetControlCode(GameControls* controls, int control);

/// The state bits of that control's code.
int gameGetControlCodeState(GameControls* controls, int control);

/// The state bits, or -1 when they say idle.
int gameGetControlStateOrNone(const std::uint16_t* code);

/// GameControlKind of the code, and its input number: key code (-1 for input code 0), mouse
/// button, mouse axis, pad button or pad axis; -1 for kind none.
int gameGetControlKind(const std::uint16_t* code);
int gameGetControlInput(const std::uint16_t* code);

/// Copies the whole code, state included, and returns destination. A null source gives null;
/// a null destination is first allocated as a zeroed code (with new; the caller deletes it).
std::uint16_t* gameCopyControlCode(std::uint16_t* destination, const std::uint16_t* source);

/// The capture cell with its device (low 6 bits of device) and input code (low 8 bits)
/// replaced; its state bits stay.
std::uint16_t* gameMakeCaptureCode(int device, int inputCode);

/// The state after a read that found the input active (0 or 3 become 1, 1 and 2 become 2) or
/// inactive (1 or 2 become 0, 0 and 3 become 3).
int gameNextPressedState(int state);
int gameNextReleasedState(int state);

/// Every pad code (button or axis) of the record moves to that pad (low 6 bits).
void gameSetControlsPadDevice(GameControls* controls, int device);

/// A pad-axis code's deflection (-100..100) when its magnitude is at least 0.5, else 0; 0 for
/// any other kind or a missing pad.
float gameGetPadAxisValue(const std::uint16_t* code);

/// The first input active now, searched pads 0 and 1 (buttons pressed this frame, then axes
/// beyond 50), mice 0 and 1 (buttons pressed this frame, then the wheel), keyboards 0 and 1
/// (keys pressed this frame), written into the capture cell, which is returned; null when
/// nothing is active. Mouse movement is never captured.
std::uint16_t* gameCaptureInput();

/// Reads the control through its device and updates the code's state bits. Keys and buttons
/// give the direction while pressed or held; the wheel gives its turns in the direction; mouse
/// movement gives pixels / 100 (limited to -1..1) in the direction; a pad axis gives
/// deflection / 100 when it is beyond 15 in the direction (any way for direction 0). A missing
/// device gives 0 and keeps the state bits.
float gameReadControl(std::uint16_t* code, int direction);

/// moveX from left and right, moveY from down and up. A pad's vertical axis is positive
/// downwards: up and down read a pad axis upside down, so that pushing the stick up gives
/// moveY > 0 like the up key.
void gameUpdateMovement(GameControls* controls);

/// gameUpdateMovement, then fire, pause, bomb and dodge read with direction 0.
void gameUpdateControls(GameControls* controls);

#endif
