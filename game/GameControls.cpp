/*
 * Packs each control binding into one 16-bit code that names a device, an input on it and the
 * input's press state, and reads the bindings back from it. A reading unpacks the code, asks the
 * input manager for the device, writes the new press state into the same code and returns a signed
 * amount. The movement update adds opposite directions into one value per axis, while fire, bomb,
 * pause and dodge are read for their state alone. Rebinding goes the other way: a capture searches
 * the devices for fresh input and packs what it finds into a shared cell.
 */
#include "game/GameControls.h"

#include <algorithm>
#include <cstdlib>

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>

#include "Core/InputManager.h"
#include "Core/Joystick.h"
#include "Core/Keyboard.h"
#include "Core/Mouse.h"
#include "game/GameSeams.h"

namespace
{
    // Where each kind of input starts in the input-code field.
    const int firstMouseButtonCode = 102;
    // Codes 110 and 111 are the mouse's x and y movement, 112 its wheel.
    const int firstMouseAxisCode = 110;
    const int firstPadButtonCode = 113;
    const int firstPadAxisCode = 161;
    // The ranges must stay adjacent and ascending, because gameGetControlKind tells the kinds
    // apart by comparing with each start in turn.
    const int firstUnusedCode = 169;

    const int mouseWheelAxis = 2;
    const int keyCount = 101;
    const int mouseButtonCount = 8;
    const int padButtonCodeCount = firstPadAxisCode - firstPadButtonCode;
    const int padAxisCount = 8;

    /// Devices of each kind that a capture searches.
    const int capturedDeviceCount = 2;

    /// A pad axis reads as active beyond this deflection, a capture takes it beyond the second.
    const float padAxisDeadZone = 15.f;
    const float padAxisCaptureDeflection = 50.f;

    /// Below this magnitude gameGetPadAxisValue reads 0.
    const float padAxisNoise = 0.5f;

    /// Mouse movement in pixels that reads as a full deflection.
    const float mousePixelsPerUnit = 100.f;

    // Layout of a code: bits 0 to 5 hold the device, 6 to 13 the input code, 14 and 15 the state.
    // Pad 1's button 2 has input code 115, so without its state it is 115 * 64 + 1 = 7361.
    const std::uint16_t deviceMask = 0x3F;
    const std::uint16_t inputMask = 0xFF;
    const int inputShift = 6;
    const int stateShift = 14;
    const std::uint16_t stateMask = 0xC000;

    // Nothing is masked here, so the input code must fit 8 bits and the device 6, or they would
    // spill into the neighbouring field.
    constexpr std::uint16_t idleCode(int inputCode, int device = 0)
    {
        return static_cast<std::uint16_t>((GameInputIdle << stateShift) | (inputCode << inputShift) | device);
    }

    // Shifted by one because SFML numbers its unknown key -1, which thereby becomes 0; A goes from
    // 0 to 1.
    constexpr int key(sf::Keyboard::Key code) { return code + 1; }
    constexpr int mouseButton(int button) { return firstMouseButtonCode + button; }
    constexpr int padButton(int button) { return firstPadButtonCode + button; }
    constexpr int padAxis(int axis) { return firstPadAxisCode + axis; }

    /// A preset: codes in GameControl order (up, left, down, right, fire, bomb, pause, dodge).
    constexpr GameControls preset(int up, int left, int down, int right, int fire, int bomb, int pause, int dodge,
                                  int device = 0)
    {
        return GameControls{0.f,
                            0.f,
                            {idleCode(up, device), idleCode(left, device), idleCode(down, device),
                             idleCode(right, device), idleCode(fire, device), idleCode(bomb, device),
                             idleCode(pause, device), idleCode(dodge, device)}};
    }

    // Up and down share one axis, as do left and right; the direction passed when reading tells
    // them apart.
    constexpr GameControls padLayoutA(int pad)
    {
        return preset(padAxis(sf::Joystick::Y), padAxis(sf::Joystick::X), padAxis(sf::Joystick::Y),
                      padAxis(sf::Joystick::X), padButton(0), padButton(2), padButton(7), padAxis(sf::Joystick::Z), pad);
    }

    // Differs from layout A only in the fire and bomb buttons, 1 and 3 instead of 0 and 2.
    constexpr GameControls padLayoutB(int pad)
    {
        return preset(padAxis(sf::Joystick::Y), padAxis(sf::Joystick::X), padAxis(sf::Joystick::Y),
                      padAxis(sf::Joystick::X), padButton(1), padButton(3), padButton(7), padAxis(sf::Joystick::Z), pad);
    }

    // Presets 0 to 3 use keyboard and mouse, 4 and 5 the first pad, 6 and 7 the second. Callers
    // pick by index, and the players start with 0 and 2, so the order matters.
    const GameControls presets[8] = {
        preset(key(sf::Keyboard::Z), key(sf::Keyboard::Q), key(sf::Keyboard::S), key(sf::Keyboard::D),
               key(sf::Keyboard::Space), key(sf::Keyboard::F), key(sf::Keyboard::Escape), key(sf::Keyboard::LShift)),
        preset(key(sf::Keyboard::Z), key(sf::Keyboard::Q), key(sf::Keyboard::S), key(sf::Keyboard::D), mouseButton(0),
               mouseButton(2), key(sf::Keyboard::Escape), mouseButton(1)),
        preset(key(sf::Keyboard::Numpad8), key(sf::Keyboard::Numpad4), key(sf::Keyboard::Numpad5),
               key(sf::Keyboard::Numpad6), key(sf::Keyboard::RControl), key(sf::Keyboard::Add),
               key(sf::Keyboard::Return), key(sf::Keyboard::RShift)),
        preset(key(sf::Keyboard::Numpad8), key(sf::Keyboard::Numpad4), key(sf::Keyboard::Numpad5),
               key(sf::Keyboard::Numpad6), mouseButton(0), mouseButton(2), key(sf::Keyboard::Return), mouseButton(1)),
        padLayoutA(0),
        padLayoutB(0),
        padLayoutA(1),
        padLayoutB(1),
    };

    GameControls player1 = presets[0];
    GameControls player2 = presets[2];
    std::uint16_t captureCell = 0;

    int inputCodeOf(std::uint16_t code)
    {
        return (code >> inputShift) & inputMask;
    }

    unsigned deviceOf(std::uint16_t code)
    {
        return code & deviceMask;
    }

    void setState(std::uint16_t* code, int state)
    {
        *code = static_cast<std::uint16_t>((*code & ~stateMask) | ((state & 3) << stateShift));
    }

    int stateOf(std::uint16_t code)
    {
        return (code >> stateShift) & 3;
    }

    /// A key, button or pad button: the engine's state in the code; the direction while it is
    /// down.
    float readKeyState(std::uint16_t* code, int keyState, int direction)
    {
        // Apart from KeyUp, the engine's number is stored as it is, so its values must match the
        // GameInput states and fit two bits.
        setState(code, keyState == mivom::KeyUp ? GameInputIdle : keyState);
        const bool down = keyState == mivom::KeyPressed || keyState == mivom::KeyHeld;
        return down ? static_cast<float>(direction) : 0.f;
    }

    float readWheel(std::uint16_t* code, mivom::Mouse& mouse, int direction)
    {
        const int turns = mouse.takeWheelDelta();
        if (turns == 0)
            setState(code, gameNextReleasedState(stateOf(*code)));
        else if (turns * direction > 0)
        {
            setState(code, gameNextPressedState(stateOf(*code)));
            // Signed and not limited to 1: two turns towards direction -1 return -2.
            return static_cast<float>(turns);
        }
        return 0.f;
    }

    float readMouseMovement(std::uint16_t* code, const mivom::Mouse& mouse, int axis, int direction)
    {
        const mivop::Vector2<float> movement = mouse.getMovement();
        const float pixels = axis == 0 ? movement.getX() : movement.getY();
        if (pixels * static_cast<float>(direction) > 0.f)
        {
            setState(code, gameNextPressedState(stateOf(*code)));
            // 40 pixels read as 0.4, and 250 stop at 1.
            return std::clamp(pixels / mousePixelsPerUnit, -1.f, 1.f);
        }
        setState(code, gameNextReleasedState(stateOf(*code)));
        return 0.f;
    }

    /// How far the axis stands from where it rested when the pad connected, -100..100.
    float padDeflection(const mivom::Joystick& pad, int axis)
    {
        // Measured from rest, a trigger that rests at -100 would reach 200 when pushed to 100,
        // hence the clamp.
        return std::clamp(pad.getAxisPosition(axis) - pad.getRestPosition(axis), -100.f, 100.f);
    }

    float readPadAxis(std::uint16_t* code, const mivom::Joystick& pad, int axis, int direction)
    {
        const float deflection = padDeflection(pad, axis);
        // Direction 0 accepts either side, which suits a control that is only on or off.
        const bool inDirection = direction == 0 || deflection * static_cast<float>(direction) > 0.f;
        // A deflection of 60 passes and reads as 0.6, while one of exactly 15 still counts as
        // rest.
        if (std::abs(deflection) > padAxisDeadZone && inDirection)
        {
            setState(code, gameNextPressedState(stateOf(*code)));
            return deflection / 100.f;
        }
        setState(code, gameNextReleasedState(stateOf(*code)));
        return 0.f;
    }

    /// A vertical control: a pad axis is read upside down (its positive side points down).
    float readVertical(std::uint16_t* code, int direction)
    {
        if (gameGetControlKind(code) != GameControlKindPadAxis)
            return gameReadControl(code, direction);
        // For up, direction +1 becomes -1: a stick pushed to -80 reads as -0.8 and is turned into
        // +0.8.
        const float reading = gameReadControl(code, -direction);
        return reading == 0.f ? 0.f : -reading;
    }

    std::uint16_t* captureFromPad(const mivom::Joystick& pad, int device)
    {
        // Without the limit, button 48 would get code 161, the first axis.
        const int buttons = std::min(static_cast<int>(pad.getButtonCount()), padButtonCodeCount);
        for (int button = 0; button < buttons; ++button)
        {
            if (pad.getButtonState(button) == mivom::KeyPressed)
                return gameMakeCaptureCode(device, padButton(button));
        }
        // Axes come after buttons, so a button pressed with the stick tilted wins. The code
        // records the axis but not the side it was pushed to.
        for (int axis = 0; axis < padAxisCount; ++axis)
        {
            if (std::abs(padDeflection(pad, axis)) > padAxisCaptureDeflection)
                return gameMakeCaptureCode(device, padAxis(axis));
        }
        return nullptr;
    }

    std::uint16_t* captureFromMouse(mivom::Mouse& mouse, int device)
    {
        for (int button = 0; button < mouseButtonCount; ++button)
        {
            if (mouse.getButtonState(button) == mivom::KeyPressed)
                return gameMakeCaptureCode(device, mouseButton(button));
        }
        // Plain mouse movement is not captured; of the mouse's axes only the wheel can be bound
        // this way.
        if (mouse.takeWheelDelta() != 0)
            return gameMakeCaptureCode(device, firstMouseAxisCode + mouseWheelAxis);
        return nullptr;
    }

    std::uint16_t* captureFromKeyboard(const mivom::Keyboard& keyboard, int device)
    {
        for (int code = 0; code < keyCount; ++code)
        {
            // Only a fresh press counts, so a key already held when the capture begins is passed
            // over.
            if (keyboard.getKeyState(code) == mivom::KeyPressed)
                return gameMakeCaptureCode(device, code + 1);
        }
        return nullptr;
    }
}

void gameInitControls()
{
    captureCell = 0;
    player1 = presets[0];
    player2 = presets[2];
}

GameControls* gameGetPlayerControls(int index)
{
    return index == 1 ? &player2 : &player1;
}

GameControls* gameGetPlayer1Controls()
{
    return &player1;
}

GameControls* gameGetPlayer2Controls()
{
    return &player2;
}

const GameControls* gameGetControlPreset(unsigned index)
{
    // Wraps round, so index 9 gives preset 1.
    return &presets[index % 8];
}

void gameCopyControls(GameControls* destination, const GameControls* source)
{
    *destination = *source;
}

std::uint16_t* gameGetControlCode(GameControls* controls, int control)
{
    // Left is the lowest value tested: up itself and any unknown number both end at up, so the
    // result is never null.
    const bool known = control >= GameControlLeft && control < GameControlCount;
    return &controls->codes[known ? control : GameControlUp];
}

int gameGetControlCodeState(GameControls* controls, int control)
{
    return stateOf(*gameGetControlCode(controls, control));
}

int gameGetControlStateOrNone(const std::uint16_t* code)
{
    const int state = stateOf(*code);
    return state == GameInputIdle ? -1 : state;
}

// Code 0 counts as a key, and gameGetControlInput then gives -1 for it.
int gameGetControlKind(const std::uint16_t* code)
{
    const int input = inputCodeOf(*code);
    if (input < firstMouseButtonCode)
        return GameControlKindKey;
    if (input < firstMouseAxisCode)
        return GameControlKindMouseButton;
    if (input < firstPadButtonCode)
        return GameControlKindMouseAxis;
    if (input < firstPadAxisCode)
        return GameControlKindPadButton;
    if (input < firstUnusedCode)
        return GameControlKindPadAxis;
    return GameControlKindNone;
}

int gameGetControlInput(const std::uint16_t* code)
{
    const int input = inputCodeOf(*code);
    switch (gameGetControlKind(code))
    {
    case GameControlKindKey:
        return input - 1;
    case GameControlKindMouseButton:
        return input - firstMouseButtonCode;
    case GameControlKindMouseAxis:
        return input - firstMouseAxisCode;
    case GameControlKindPadButton:
        return input - firstPadButtonCode;
    case GameControlKindPadAxis:
        return input - firstPadAxisCode;
    default:
        return -1;
    }
}

// With no destination the copy is made with new, and the caller owns it. Without a source it
// returns null and leaves the destination alone.
std::uint16_t* gameCopyControlCode(std::uint16_t* destination, const std::uint16_t* source)
{
    if (!source)
        return nullptr;
    if (!destination)
        destination = new std::uint16_t(0);
    *destination = *source;
    return destination;
}

std::uint16_t* gameMakeCaptureCode(int device, int inputCode)
{
    // The cell keeps its state bits and gets a new device and input. The next capture overwrites
    // it, so a binding to be kept has to be copied out.
    captureCell = static_cast<std::uint16_t>((captureCell & stateMask) | ((inputCode & inputMask) << inputShift) |
                                             (device & deviceMask));
    return &captureCell;
}

// Steps an input that is active in this reading: idle or released becomes pressed, then held from
// the second reading on.
int gameNextPressedState(int state)
{
    return state == GameInputReleased || state == GameInputIdle ? GameInputPressed : GameInputHeld;
}

// The counterpart for an inactive input: released lasts for one reading, then idle follows.
int gameNextReleasedState(int state)
{
    return state == GameInputPressed || state == GameInputHeld ? GameInputReleased : GameInputIdle;
}

void gameSetControlsPadDevice(GameControls* controls, int device)
{
    for (std::uint16_t& code : controls->codes)
    {
        const int kind = gameGetControlKind(&code);
        // Key and mouse codes keep their device, so mixed bindings can be passed too.
        if (kind == GameControlKindPadButton || kind == GameControlKindPadAxis)
            code = static_cast<std::uint16_t>((code & ~deviceMask) | (device & deviceMask));
    }
}

float gameGetPadAxisValue(const std::uint16_t* code)
{
    if (gameGetControlKind(code) != GameControlKindPadAxis)
        return 0.f;
    const mivom::Joystick* pad = mivom::InputManager::getInstance()->getJoystick(static_cast<int>(deviceOf(*code)));
    if (!pad)
        return 0.f;
    const float deflection = padDeflection(*pad, gameGetControlInput(code));
    // The scale is -100..100 here, not the -1..1 of gameReadControl, and the dead zone of 15 does
    // not apply: 10 returns 10.
    return std::abs(deflection) >= padAxisNoise ? deflection : 0.f;
}

std::uint16_t* gameCaptureInput()
{
    mivom::InputManager* input = mivom::InputManager::getInstance();
    // Pads are searched first, then mice, then keyboards, and the first hit ends the search.
    for (int device = 0; device < capturedDeviceCount; ++device)
    {
        if (const mivom::Joystick* pad = input->getJoystick(device))
            if (std::uint16_t* captured = captureFromPad(*pad, device))
                return captured;
    }
    for (int device = 0; device < capturedDeviceCount; ++device)
    {
        if (mivom::Mouse* mouse = input->getMouse(static_cast<unsigned>(device)))
            if (std::uint16_t* captured = captureFromMouse(*mouse, device))
                return captured;
    }
    for (int device = 0; device < capturedDeviceCount; ++device)
    {
        if (const mivom::Keyboard* keyboard = input->getKeyboard(static_cast<unsigned>(device)))
            if (std::uint16_t* captured = captureFromKeyboard(*keyboard, device))
                return captured;
    }
    return nullptr;
}

// Axis and wheel states step on from the stored state, so a second call in the same frame can
// already turn pressed into held. When the device is missing, the result is 0 and the state stays
// as it was.
float gameReadControl(std::uint16_t* code, int direction)
{
    mivom::InputManager* input = mivom::InputManager::getInstance();
    const unsigned device = deviceOf(*code);
    const int number = gameGetControlInput(code);
    switch (gameGetControlKind(code))
    {
    case GameControlKindKey:
        if (const mivom::Keyboard* keyboard = input->getKeyboard(device))
            return readKeyState(code, keyboard->getKeyState(number), direction);
        return 0.f;
    case GameControlKindMouseButton:
        if (const mivom::Mouse* mouse = input->getMouse(device))
            return readKeyState(code, mouse->getButtonState(number), direction);
        return 0.f;
    case GameControlKindMouseAxis:
        if (mivom::Mouse* mouse = input->getMouse(device))
            return number == mouseWheelAxis ? readWheel(code, *mouse, direction)
                                            : readMouseMovement(code, *mouse, number, direction);
        return 0.f;
    case GameControlKindPadButton:
        if (const mivom::Joystick* pad = input->getJoystick(static_cast<int>(device)))
            return readKeyState(code, pad->getButtonState(number), direction);
        return 0.f;
    case GameControlKindPadAxis:
        if (const mivom::Joystick* pad = input->getJoystick(static_cast<int>(device)))
            return readPadAxis(code, *pad, number, direction);
        return 0.f;
    default:
        return 0.f;
    }
}

void gameUpdateMovement(GameControls* controls)
{
    const float left = gameReadControl(&controls->codes[GameControlLeft], -1);
    const float right = gameReadControl(&controls->codes[GameControlRight], +1);
    // Opposite keys held together cancel out: -1 + 1 = 0.
    controls->moveX = left + right;

    const float down = readVertical(&controls->codes[GameControlDown], -1);
    const float up = readVertical(&controls->codes[GameControlUp], +1);
    controls->moveY = up + down;
}

void gameUpdateControls(GameControls* controls)
{
    gameUpdateMovement(controls);
    // Direction 0 because only the state written into the code matters; the returned amount is
    // dropped.
    gameReadControl(&controls->codes[GameControlFire], 0);
    gameReadControl(&controls->codes[GameControlPause], 0);
    gameReadControl(&controls->codes[GameControlBomb], 0);
    gameReadControl(&controls->codes[GameControlDodge], 0);
    gameSeamsSteerPlayer(controls);
}
