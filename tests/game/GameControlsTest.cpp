/*
 * Checks how 16-bit control codes are decoded, read and captured. Window events and pad positions
 * go in through the fixture's helpers, the game functions look up the devices a code names, and
 * the tests compare the reading with the state bits left in that same code. Because a read writes
 * the next state back into the code, the number and order of reads matter as much as the frame
 * steps between them. The movement and capture tables call SetUp and TearDown for each case, so no
 * key, button or axis carries over to the next one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>

#include "Core/InputManager.h"
#include "Core/Joystick.h"
#include "Core/Keyboard.h"
#include "Core/InputEvents.h"
#include "Core/Mouse.h"
#include "game/GameControls.h"

// The players' controls over the engine's real devices: keyboard 0 and mouse 0 fed with
// window events, pads connected through a driver of the test's own.

using mivom::InputManager;

namespace
{
    /// The pads of the test: axis positions by pad and axis, 12 buttons each.
    std::map<unsigned, std::map<int, float>> padAxes;

    // The driver looks positions up in padAxes at the moment of the call, so a test moves a stick
    // just by writing to the map. An axis nobody wrote reads 0, because the map's operator[]
    // inserts a zero for a new key.
    mivom::Joystick::PadDriver testPads()
    {
        mivom::Joystick::PadDriver driver;
        driver.buttonCount = [](unsigned) { return 12u; };
        driver.hasAxis = [](unsigned, int) { return true; };
        driver.axisPosition = [](unsigned id, int axis) { return padAxes[id][axis]; };
        return driver;
    }

    // Packs the state into bits 14 and 15, the input code into bits 6 to 13 and the device into
    // bits 0 to 5. Nothing is masked, so inputCode must stay within 0 to 255 and device within 0
    // to 63, or they spill into the next field. For example code(26), with the idle state 3, gives
    // 0xC000 | 0x0680 = 0xC680, the Up code of preset 0.
    std::uint16_t code(int inputCode, int device = 0, int state = GameInputIdle)
    {
        return static_cast<std::uint16_t>((state << 14) | (inputCode << 6) | device);
    }

    // The state sits in the top two bits of an unsigned value, so the shift alone yields 0 to 3:
    // 0xC680 >> 14 is 3.
    int stateBits(std::uint16_t value)
    {
        return value >> 14;
    }

    class GameControlsTest : public ::testing::Test
    {
    protected:
        // Can run twice with no TearDown between, since gtest calls it before a test whose loop
        // calls it again. The checks for device 0 keep a second keyboard or mouse from being added
        // then. Clearing padAxes makes a pad rest at 0 unless the test writes positions before
        // connecting it.
        void SetUp() override
        {
            padAxes.clear();
            gameInitControls();
            input = InputManager::getInstance();
            if (!input->getKeyboard(0))
                input->addKeyboard();
            if (!input->getMouse(0))
                input->addMouse();
            input->setPadDriver(testPads());
        }

        void TearDown() override { InputManager::kill(); }

        /// The devices' frame step, as at the start of an engine frame.
        void nextFrame() { input->update(); }

        // Stands in for the engine's event dispatch: the keyboard and mouse event types listed
        // here go straight to device 0, and any other type, such as a pad's connection or button,
        // goes to the manager. A helper that sends a new kind of mouse event needs its type added
        // to the second branch.
        void send(const sf::Event& event)
        {
            if (event.type == sf::Event::KeyPressed || event.type == sf::Event::KeyReleased)
                input->getKeyboard(0)->onWindowEvent(event);
            else if (event.type == sf::Event::MouseMoved || event.type == sf::Event::MouseButtonPressed ||
                     event.type == sf::Event::MouseWheelMoved)
                input->getMouse(0)->onWindowEvent(event);
            else
                input->onWindowEvent(event);
        }

        void key(sf::Keyboard::Key code, bool down)
        {
            send(testing_support::keyEvent(down ? sf::Event::KeyPressed : sf::Event::KeyReleased, code));
        }

        void pointer(int x, int y) { send(testing_support::mouseMoveEvent(x, y)); }

        void mouseButton(int button)
        {
            send(testing_support::mouseButtonEvent(sf::Event::MouseButtonPressed, static_cast<sf::Mouse::Button>(button)));
        }

        void wheel(int ticks) { send(testing_support::wheelEvent(ticks)); }

        /// The pad connects with its axes where the test's driver has them now.
        void connectPad(unsigned pad) { send(testing_support::padConnectionEvent(sf::Event::JoystickConnected, pad)); }

        void padButton(unsigned pad, unsigned button)
        {
            send(testing_support::padButtonEvent(sf::Event::JoystickButtonPressed, pad, button));
        }

        InputManager* input = nullptr;
    };
}

TEST_F(GameControlsTest, PresetCodes)
{
    // Rows are presets, columns follow the control order with Up first and Dodge last. All states
    // are 3, idle. In row 4, 0xE880 holds input code 162, pad axis 1, for both Up and Down: one
    // stick axis serves two opposite controls. Rows 6 and 7 are rows 4 and 5 with device 1 in
    // place of 0.
    const std::uint16_t expected[8][8] = {
        {0xC680, 0xC440, 0xC4C0, 0xC100, 0xCE80, 0xC180, 0xC940, 0xC9C0},
        {0xC680, 0xC440, 0xC4C0, 0xC100, 0xD980, 0xDA00, 0xC940, 0xD9C0},
        {0xD500, 0xD400, 0xD440, 0xD480, 0xCA80, 0xD100, 0xCEC0, 0xCAC0},
        {0xD500, 0xD400, 0xD440, 0xD480, 0xD980, 0xDA00, 0xCEC0, 0xD9C0},
        {0xE880, 0xE840, 0xE880, 0xE840, 0xDC40, 0xDCC0, 0xDE00, 0xE8C0},
        {0xE880, 0xE840, 0xE880, 0xE840, 0xDC80, 0xDD00, 0xDE00, 0xE8C0},
        {0xE881, 0xE841, 0xE881, 0xE841, 0xDC41, 0xDCC1, 0xDE01, 0xE8C1},
        {0xE881, 0xE841, 0xE881, 0xE841, 0xDC81, 0xDD01, 0xDE01, 0xE8C1},
    };
    for (unsigned preset = 0; preset < 8; ++preset)
    {
        const GameControls* controls = gameGetControlPreset(preset);
        EXPECT_EQ(0.f, controls->moveX);
        EXPECT_EQ(0.f, controls->moveY);
        for (int control = 0; control < GameControlCount; ++control)
            EXPECT_EQ(expected[preset][control], controls->codes[control]) << "preset " << preset << " control " << control;
    }
    // The preset number wraps at 8, so 9 yields the very same object as 1; the pointers are
    // compared, not the contents.
    EXPECT_EQ(gameGetControlPreset(1), gameGetControlPreset(9));

    // Each run starts with presets 0 and 2.
    EXPECT_EQ(0xC680, gameGetPlayer1Controls()->codes[GameControlUp]);
    EXPECT_EQ(0xD500, gameGetPlayer2Controls()->codes[GameControlUp]);
    // Player indices count from 0 here: 0 is player 1, 1 is player 2, and an index beyond them,
    // such as 2, falls back to player 1.
    EXPECT_EQ(gameGetPlayer2Controls(), gameGetPlayerControls(1));
    EXPECT_EQ(gameGetPlayer1Controls(), gameGetPlayerControls(0));
    EXPECT_EQ(gameGetPlayer1Controls(), gameGetPlayerControls(2));

    GameControls moved;
    gameCopyControls(&moved, gameGetControlPreset(4));
    gameSetControlsPadDevice(&moved, 1);
    for (int control = 0; control < GameControlCount; ++control)
        EXPECT_EQ(gameGetControlPreset(6)->codes[control], moved.codes[control]) << control;
    gameCopyControls(&moved, gameGetControlPreset(1));
    // Preset 1 has no pad codes, so setting a pad device must leave every code as it was. Had the
    // key codes been touched, 0xC680 would have turned into 0xC681, since the low six bits of 65
    // are 1.
    gameSetControlsPadDevice(&moved, 65);
    for (int control = 0; control < GameControlCount; ++control)
        EXPECT_EQ(gameGetControlPreset(1)->codes[control], moved.codes[control]) << "keyboard and mouse stay";
}

TEST_F(GameControlsTest, CodeFieldsAndTheirRanges)
{
    struct Case
    {
        int inputCode, kind, input;
    };
    // Each range is tested at both ends. An input is the code minus the start of its range: 109 is
    // mouse button 109 - 102 = 7, and 160 is pad button 160 - 113 = 47. Keys start at 1, so code 0
    // is of the key kind but has no input, -1.
    const Case cases[] = {
        {0, GameControlKindKey, -1},           {1, GameControlKindKey, 0},
        {101, GameControlKindKey, 100},        {102, GameControlKindMouseButton, 0},
        {109, GameControlKindMouseButton, 7},  {110, GameControlKindMouseAxis, 0},
        {112, GameControlKindMouseAxis, 2},    {113, GameControlKindPadButton, 0},
        {160, GameControlKindPadButton, 47},   {161, GameControlKindPadAxis, 0},
        {168, GameControlKindPadAxis, 7},      {169, GameControlKindNone, -1},
        {255, GameControlKindNone, -1},
    };
    for (const Case& c : cases)
    {
        // Device 63 fills all the bits below the input code and the held state sets a bit above
        // it, so a decoder that forgot to shift or mask would return a wrong kind or input.
        const std::uint16_t value = code(c.inputCode, 63, GameInputHeld);
        EXPECT_EQ(c.kind, gameGetControlKind(&value)) << c.inputCode;
        EXPECT_EQ(c.input, gameGetControlInput(&value)) << c.inputCode;
    }

    GameControls controls = *gameGetControlPreset(0);
    // Control numbers outside 0 to 7 fall back to Up rather than reaching past the array.
    EXPECT_EQ(&controls.codes[GameControlUp], gameGetControlCode(&controls, -1));
    EXPECT_EQ(&controls.codes[GameControlUp], gameGetControlCode(&controls, 8));
    EXPECT_EQ(&controls.codes[GameControlDodge], gameGetControlCode(&controls, 7));
    controls.codes[GameControlFire] = code(58, 0, GameInputPressed);
    EXPECT_EQ(GameInputPressed, gameGetControlCodeState(&controls, GameControlFire));

    // The idle state, 3, is the one reported as -1; the released state is 0 and counts as a real
    // state.
    const int stateOrNone[4] = {0, 1, 2, -1};
    for (int state = 0; state < 4; ++state)
    {
        const std::uint16_t value = code(5, 0, state);
        EXPECT_EQ(stateOrNone[state], gameGetControlStateOrNone(&value)) << state;
    }

    // Indexed by the present state. An active input goes from released or idle to pressed, then to
    // held, where it stays. An inactive one goes from pressed or held to released, then to idle,
    // so pressed and released each last for one step.
    const int pressed[4] = {1, 2, 2, 1};
    const int released[4] = {3, 0, 0, 3};
    for (int state = 0; state < 4; ++state)
    {
        EXPECT_EQ(pressed[state], gameNextPressedState(state)) << state;
        EXPECT_EQ(released[state], gameNextReleasedState(state)) << state;
    }

    // The capture cell: device and input code replaced (low bits only), the state kept.
    std::uint16_t* cell = gameMakeCaptureCode(65, 300);
    // Only the low bits survive: 65 & 63 is device 1 and 300 & 255 is input code 44.
    EXPECT_EQ(code(44, 1, 0), *cell);
    *cell = static_cast<std::uint16_t>(*cell | 0x8000);
    // The same address comes back with new contents, so a caller that wants to keep a captured
    // code has to copy it before the next one is made.
    EXPECT_EQ(cell, gameMakeCaptureCode(3, 113));
    EXPECT_EQ(code(113, 3, GameInputHeld), *cell);

    EXPECT_EQ(nullptr, gameCopyControlCode(cell, nullptr));
    std::uint16_t copy = 0;
    EXPECT_EQ(&copy, gameCopyControlCode(&copy, cell));
    EXPECT_EQ(*cell, copy);
    // With no target given, the copy is allocated and belongs to the caller, hence the delete
    // below. With no source, the result is null.
    std::uint16_t* made = gameCopyControlCode(nullptr, cell);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(*cell, *made);
    delete made;
}

TEST_F(GameControlsTest, KeyHeldThreeFramesThenReleased)
{
    std::uint16_t fire = code(sf::Keyboard::Space + 1);
    const int expectedStates[] = {1, 2, 2, 0, 3};
    const float expectedReadings[] = {1.f, 1.f, 1.f, 0.f, 0.f};
    for (int frame = 0; frame < 5; ++frame)
    {
        // The frame step comes before the frame's events, as a key pressed before it would already
        // count as held. The code is read exactly once a frame, which gives pressed, held, held,
        // released, idle.
        nextFrame();
        if (frame == 0)
            key(sf::Keyboard::Space, true);
        if (frame == 3)
            key(sf::Keyboard::Space, false);
        EXPECT_EQ(expectedReadings[frame], gameReadControl(&fire, 1)) << frame;
        EXPECT_EQ(expectedStates[frame], stateBits(fire)) << frame;
    }
}

TEST_F(GameControlsTest, Movement)
{
    // Pad buttons start at 113, so this is button 3; 110 is the mouse's horizontal axis.
    const std::uint16_t padUpButton = code(113 + 3);
    const std::uint16_t mouseX = code(110);
    struct Case
    {
        const char* name;
        unsigned preset;
        std::vector<std::pair<int, std::uint16_t>> rebinds;  // control, code
        std::vector<sf::Keyboard::Key> keys;
        std::map<int, float> stick;  // pad 0's axes after it connected at rest
        int padButton;               // pressed on pad 0, -1 none
        int mouseDx;
        float moveX, moveY;
    };
    // Readings are scaled by 100 and limited to 1: 40 px give 0.4 and 250 px give 1. Up is
    // positive in moveY although the stick's Y axis is negative there. The dead zone includes 15
    // itself and is not subtracted, so 15.5 reads 0.155 and not 0.005.
    const Case cases[] = {
        {"nothing held", 0, {}, {}, {}, -1, 0, 0.f, 0.f},
        {"left key", 0, {}, {sf::Keyboard::Q}, {}, -1, 0, -1.f, 0.f},
        {"up key", 0, {}, {sf::Keyboard::Z}, {}, -1, 0, 0.f, 1.f},
        {"down and right keys", 0, {}, {sf::Keyboard::S, sf::Keyboard::D}, {}, -1, 0, 1.f, -1.f},
        {"opposite keys cancel", 0, {}, {sf::Keyboard::Q, sf::Keyboard::D, sf::Keyboard::Z, sf::Keyboard::S}, {}, -1, 0,
         0.f, 0.f},
        {"stick fully up", 4, {}, {}, {{sf::Joystick::Y, -100.f}}, -1, 0, 0.f, 1.f},
        {"stick fully down and left", 4, {}, {}, {{sf::Joystick::Y, 100.f}, {sf::Joystick::X, -100.f}}, -1, 0, -1.f, -1.f},
        {"a stick at 15 reads 0", 4, {}, {}, {{sf::Joystick::X, 15.f}, {sf::Joystick::Y, -15.f}}, -1, 0, 0.f, 0.f},
        {"a stick just past 15 reads its value over 100", 4, {}, {}, {{sf::Joystick::X, 15.5f}, {sf::Joystick::Y, -15.5f}},
         -1, 0, 0.155f, 0.155f},
        {"up bound to a pad button moves up", 4, {{GameControlUp, padUpButton}}, {}, {}, 3, 0, 0.f, 1.f},
        {"mouse 250 px right reads 1", 0, {{GameControlLeft, mouseX}, {GameControlRight, mouseX}}, {}, {}, -1, 250, 1.f, 0.f},
        {"mouse 40 px right reads 0.4", 0, {{GameControlLeft, mouseX}, {GameControlRight, mouseX}}, {}, {}, -1, 40, 0.4f, 0.f},
        {"mouse 40 px left reads -0.4", 0, {{GameControlLeft, mouseX}, {GameControlRight, mouseX}}, {}, {}, -1, -40, -0.4f,
         0.f},
        {"keyboard 1 does not exist", 0, {{GameControlLeft, code(sf::Keyboard::Q + 1, 1)}}, {sf::Keyboard::Q}, {}, -1, 0, 0.f,
         0.f},
        {"mouse 1 does not exist", 0, {{GameControlRight, code(110, 1)}}, {}, {}, -1, 250, 0.f, 0.f},
        {"pad 2 is not connected", 6, {}, {}, {}, -1, 0, 0.f, 0.f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        // A copy, so that the rebinding below does not change the shared preset for later cases.
        GameControls controls = *gameGetControlPreset(c.preset);
        for (const auto& rebind : c.rebinds)
            controls.codes[rebind.first] = rebind.second;
        if (c.preset == 6)
            gameSetControlsPadDevice(&controls, 2);
        connectPad(0);
        pointer(500, 500);
        // Ends the frame in which the pad connected and the pointer came to (500, 500), so that
        // only the movement sent after it counts. Without it the jump to the starting point would
        // be read as well.
        nextFrame();
        for (const auto& axis : c.stick)
            padAxes[0][axis.first] = axis.second;
        for (sf::Keyboard::Key held : c.keys)
            key(held, true);
        if (c.padButton >= 0)
            padButton(0, static_cast<unsigned>(c.padButton));
        if (c.mouseDx)
            pointer(500 + c.mouseDx, 500);

        gameUpdateMovement(&controls);
        EXPECT_FLOAT_EQ(c.moveX, controls.moveX);
        EXPECT_FLOAT_EQ(c.moveY, controls.moveY);
        TearDown();
    }
}

TEST_F(GameControlsTest, MissingDeviceKeepsTheStateBits)
{
    // Three different states, none of them idle, show that a missing device stops the read before
    // the state moves. Treating it as an inactive input would turn held and pressed into released,
    // and released into idle. The A key is down on keyboard 0, so a read that ignored the device
    // number would return 1.
    std::uint16_t onKeyboard1 = code(sf::Keyboard::A + 1, 1, GameInputHeld);
    std::uint16_t onMouse1 = code(102, 1, GameInputPressed);
    std::uint16_t onPad5 = code(161, 5, GameInputReleased);
    key(sf::Keyboard::A, true);
    for (std::uint16_t* value : {&onKeyboard1, &onMouse1, &onPad5})
    {
        const std::uint16_t before = *value;
        EXPECT_EQ(0.f, gameReadControl(value, 1));
        EXPECT_EQ(before, *value);
        EXPECT_EQ(0.f, gameGetPadAxisValue(value));
    }
    // Input code 200 lies above the last pad axis, 168, so it names no input on a device that does
    // exist.
    std::uint16_t nothing = code(200, 0, GameInputHeld);
    EXPECT_EQ(0.f, gameReadControl(&nothing, 1));
    EXPECT_EQ(GameInputHeld, stateBits(nothing));
}

TEST_F(GameControlsTest, AxesReadAsDeflectionFromWhereTheyRested)
{
    // Linux rests a trigger at -100: bound to dodge, it must read released, not held.
    padAxes[0][sf::Joystick::Z] = -100.f;
    // The resting position is taken at connection, so the axis has to be written before this line.
    connectPad(0);
    GameControls controls = *gameGetControlPreset(4);
    std::uint16_t* dodge = &controls.codes[GameControlDodge];

    nextFrame();
    gameUpdateControls(&controls);
    EXPECT_EQ(GameInputIdle, stateBits(*dodge));
    EXPECT_EQ(0.f, gameGetPadAxisValue(dodge));
    EXPECT_EQ(nullptr, gameCaptureInput()) << "a trigger at rest is not captured";

    padAxes[0][sf::Joystick::Z] = 100.f;  // pulled all the way: 200 from rest, read as 100
    nextFrame();
    EXPECT_FLOAT_EQ(1.f, gameReadControl(dodge, 0));
    EXPECT_EQ(GameInputPressed, stateBits(*dodge));
    EXPECT_FLOAT_EQ(100.f, gameGetPadAxisValue(dodge));
    // A second read in the same frame moves pressed on to held: the state advances with each read,
    // not with the frame.
    EXPECT_FLOAT_EQ(1.f, gameReadControl(dodge, 0));
    EXPECT_EQ(GameInputHeld, stateBits(*dodge));

    // Read with direction 0, a deflection either way counts.
    padAxes[0][sf::Joystick::Z] = -100.f - 20.f;
    // The deflection is -120 - (-100) = -20, and direction 0 keeps its sign.
    EXPECT_FLOAT_EQ(-0.2f, gameReadControl(dodge, 0));
    padAxes[0][sf::Joystick::Z] = -100.f + 0.4f;
    EXPECT_EQ(0.f, gameGetPadAxisValue(dodge)) << "below 0.5 reads 0";
    padAxes[0][sf::Joystick::Z] = -100.f;
    EXPECT_EQ(0.f, gameReadControl(dodge, 0));
    EXPECT_EQ(GameInputReleased, stateBits(*dodge));
}

TEST_F(GameControlsTest, WheelAndMouseButtons)
{
    std::uint16_t wheelUp = code(112);
    std::uint16_t wheelDown = code(112);
    wheel(2);
    // Wheel turns are returned as they are, without the limit of 1 that applies to axes.
    EXPECT_EQ(2.f, gameReadControl(&wheelUp, 1));
    EXPECT_EQ(GameInputPressed, stateBits(wheelUp));
    EXPECT_EQ(0.f, gameReadControl(&wheelDown, -1)) << "the first read of a frame takes the turns";
    EXPECT_EQ(GameInputIdle, stateBits(wheelDown));
    wheel(-1);
    EXPECT_EQ(0.f, gameReadControl(&wheelUp, 1)) << "turns against the direction change nothing";
    EXPECT_EQ(GameInputPressed, stateBits(wheelUp));
    // The previous read used up the opposing turn, so this one finds the wheel at rest and moves
    // pressed to released.
    EXPECT_EQ(0.f, gameReadControl(&wheelUp, 1));
    EXPECT_EQ(GameInputReleased, stateBits(wheelUp));

    std::uint16_t right = code(103);
    mouseButton(1);
    // A button has no sign of its own; its reading takes the sign of the direction asked for.
    EXPECT_EQ(-1.f, gameReadControl(&right, -1));
    EXPECT_EQ(GameInputPressed, stateBits(right));
}

TEST_F(GameControlsTest, CaptureTakesTheFirstActiveInput)
{
    struct Case
    {
        const char* name;
        std::vector<sf::Keyboard::Key> keys;
        int mouseButton;
        int wheelTicks;
        int padButton;  // on pad 1
        std::map<int, float> padAxes;  // pad 0, rest 0
        int device, inputCode;         // -1: nothing captured
    };
    // The cases with two active inputs fix the search order: pad buttons come before the mouse,
    // and mouse buttons, the wheel and pad axes come before keys. Pad button 4 is 113 + 4 = 117
    // and the Y axis is 161 + 1 = 162.
    const Case cases[] = {
        {"nothing", {}, -1, 0, -1, {}, -1, -1},
        {"a key", {sf::Keyboard::W}, -1, 0, -1, {}, 0, sf::Keyboard::W + 1},
        {"a mouse button before a key", {sf::Keyboard::W}, 2, 0, -1, {}, 0, 104},
        {"the wheel before a key", {sf::Keyboard::W}, -1, -1, -1, {}, 0, 112},
        {"a pad button before the mouse", {}, 0, 0, 4, {}, 1, 117},
        {"a pad axis beyond 50", {sf::Keyboard::W}, -1, 0, -1, {{sf::Joystick::Y, -50.5f}}, 0, 162},
        {"a pad axis at 50 is not taken", {}, -1, 0, -1, {{sf::Joystick::Y, 50.f}}, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        connectPad(0);
        connectPad(1);
        for (const auto& axis : c.padAxes)
            padAxes[0][axis.first] = axis.second;
        for (sf::Keyboard::Key held : c.keys)
            key(held, true);
        if (c.mouseButton >= 0)
            mouseButton(c.mouseButton);
        if (c.wheelTicks)
            wheel(c.wheelTicks);
        if (c.padButton >= 0)
            padButton(1, static_cast<unsigned>(c.padButton));

        const std::uint16_t* captured = gameCaptureInput();
        if (c.device < 0)
            EXPECT_EQ(nullptr, captured);
        else
        {
            ASSERT_NE(nullptr, captured);
            // Only device and input code are compared, as the state bits of a capture are whatever
            // the cell held before.
            EXPECT_EQ(c.device, *captured & 0x3F);
            EXPECT_EQ(c.inputCode, (*captured >> 6) & 0xFF);
        }
        TearDown();
    }

    // Held is not pressed: a key kept down from an earlier frame is not captured.
    SetUp();
    key(sf::Keyboard::W, true);
    nextFrame();
    EXPECT_EQ(nullptr, gameCaptureInput());
}
