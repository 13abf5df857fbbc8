/*
 * Plays scripted input events to the keyboard, mouse and joystick and checks what they report
 * frame by frame. Tables of frames drive most tests: each frame first ages the device's state,
 * then delivers events, then compares the reading. Keyboard and mouse get their events as
 * observers of the shared event manager, while the joystick is handed them directly. The remaining
 * tests cover stick directions, typed characters, wheel and movement sums, key names and the
 * mapping from window to world position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SFML/Window/Event.hpp>

#include "Core/EventManager.h"
#include "Core/Joystick.h"
#include "Core/Keyboard.h"
#include "Core/Mouse.h"
#include "Core/SFMLManager.h"
#include "Core/WindowEventType.h"
#include "GUI/GUIManager.h"
#include "InputEvents.h"
#include "support/Display.h"

using mivom::EventManager;
using mivom::Joystick;
using mivom::Keyboard;
using mivom::Mouse;
using testing_support::keyEvent;
using testing_support::mouseButtonEvent;
using testing_support::mouseMoveEvent;
using testing_support::padButtonEvent;
using testing_support::stickEvent;
using testing_support::textEvent;
using testing_support::wheelEvent;
namespace WindowEventType = mivom::WindowEventType;

namespace
{
    /// One frame of a key-state cycle: the events that arrive (one letter each), what the
    /// key reads once they are handled, and whether the window has the focus.
    struct Frame
    {
        // Letters are sent in order within the one frame, so "PR" is a press and a release with no
        // frame step between them.
        const char* events;
        int expected;
        bool focused;
    };

    struct Cycle
    {
        // Printed with the frame's index when a reading differs, as several cycles share one
        // check.
        const char* name;
        std::vector<Frame> frames;
    };

    // What the input manager does to each device while the window has no focus.
    void loseFocus(Keyboard& keyboard) { keyboard.releaseAll(); }
    void loseFocus(Mouse& mouse) { mouse.releaseAll(); }
    // The overload for the device type is chosen at compile time. This one does nothing, so a held
    // joystick button keeps reading as held when the focus goes.
    void loseFocus(Joystick&) {}

    /// Runs the frames as the engine does: the device's frame step, its release when the
    /// window has no focus, then the frame's events, through the event manager for the
    /// devices that observe it, else handed to the device as the input manager does.
    template <class Device, class MakeEvent, class Read>
    void runCycle(Device& device, const Cycle& cycle, MakeEvent makeEvent, Read read, bool viaEventManager)
    {
        for (std::size_t i = 0; i < cycle.frames.size(); ++i)
        {
            const Frame& frame = cycle.frames[i];
            // The step has to come before the events: a press then reads 1 in the frame it
            // arrives, and the next step turns it into 2. Stepping afterwards would age every new
            // press before it could be read.
            device.update();
            // The release comes after the step but before the events. A key held at 2 therefore
            // drops to 0 in this very frame, while a press arriving without focus still reads 1
            // and is released in the next frame.
            if (!frame.focused)
                loseFocus(device);
            for (const char* letter = frame.events; *letter; ++letter)
            {
                // Built once per letter by the caller's function, so the same loop can serve keys,
                // mouse buttons and joystick buttons.
                const sf::Event event = makeEvent(*letter);
                if (viaEventManager)
                    EventManager::getInstance()->notifyWindowEvent(event);
                else
                    device.onWindowEvent(event);
            }
            EXPECT_EQ(frame.expected, read(device)) << cycle.name << ", frame " << i;
        }
    }

    // Killing the event manager after each test gives the next one a manager with no observers
    // left over. Devices are locals of the test body and are gone by then.
    class InputDevicesTest : public ::testing::Test
    {
    protected:
        void TearDown() override { EventManager::kill(); }
    };
}

// P press, R release; "frame" entries are {events, reading, focused}.
TEST_F(InputDevicesTest, KeyboardKeyStateCycles)
{
    // Readings: 1 is just pressed, 2 held, 0 just released and -1 up. A tap inside one frame reads
    // 1 first and puts its 0 off to the next frame, so code that looks once per frame still sees
    // the press. Two taps in a frame merge into one, and in "PRP" the last press cancels the
    // waiting release. A repeated press while held stays at 2, but a release followed by a press
    // reads 1 again.
    const Cycle cycles[] = {
        {"press, hold, release", {{"P", 1, true}, {"", 2, true}, {"", 2, true}, {"R", 0, true}, {"", -1, true}}},
        {"tap within a frame", {{"PR", 1, true}, {"", 0, true}, {"", -1, true}}},
        {"two taps within a frame", {{"PRPR", 1, true}, {"", 0, true}, {"", -1, true}}},
        {"tapped then pressed again", {{"PRP", 1, true}, {"", 2, true}, {"R", 0, true}}},
        {"key repeat while held", {{"P", 1, true}, {"P", 2, true}, {"PP", 2, true}, {"R", 0, true}}},
        {"released and pressed again in a frame", {{"P", 1, true}, {"", 2, true}, {"RP", 1, true}, {"", 2, true}}},
        {"release never seen pressed", {{"R", -1, true}, {"", -1, true}}},
        {"focus lost while held", {{"P", 1, true}, {"", 0, false}, {"", -1, false}, {"", -1, true}}},
        {"focus lost right after a tap", {{"PR", 1, true}, {"", 0, false}, {"", -1, false}}},
        {"focus lost in the frame of a press", {{"", -1, false}, {"P", 1, false}, {"", 0, false}}},
    };
    for (const Cycle& cycle : cycles)
    {
        // A new device for each cycle, so that no state from the previous table row leaks into
        // this one.
        Keyboard keyboard;
        runCycle(
            keyboard, cycle,
            [](char letter) {
                return keyEvent(letter == 'P' ? sf::Event::KeyPressed : sf::Event::KeyReleased, sf::Keyboard::A);
            },
            [](const Keyboard& k) { return static_cast<int>(k.getKeyState(sf::Keyboard::A)); }, true);
    }
}

// Mouse and joystick buttons share one table that differs from the keyboard's in two rows. A
// release never preceded by a press reads 0 and then -1 here, where a key stays at -1, and a
// second press while held goes back to 1.
TEST_F(InputDevicesTest, MouseAndJoystickButtonStateCycles)
{
    // Released buttons read -1 for one more frame before they are forgotten; a press
    // while held reads pressed again.
    const Cycle cycles[] = {
        {"click and hold", {{"P", 1, true}, {"", 2, true}, {"", 2, true}, {"R", 0, true}, {"", -1, true}, {"", -1, true}}},
        {"tap within a frame", {{"PR", 1, true}, {"", 0, true}, {"", -1, true}, {"", -1, true}}},
        {"pressed again while held", {{"P", 1, true}, {"", 2, true}, {"P", 1, true}, {"", 2, true}}},
        {"pressed again while up", {{"P", 1, true}, {"R", 0, true}, {"", -1, true}, {"P", 1, true}}},
        {"release never seen pressed", {{"R", 0, true}, {"", -1, true}, {"", -1, true}}},
        {"tapped then pressed again", {{"PRP", 1, true}, {"", 2, true}}},
    };
    const Cycle focusCycle = {"focus lost while held", {{"P", 1, true}, {"", 0, false}, {"", -1, false}, {"", -1, true}}};
    // The joystick is not released on losing focus: the button still reads 2 in the unfocused
    // frame and falls to 0 only when its release event arrives.
    const Cycle joystickFocusCycle = {"focus lost while held", {{"P", 1, true}, {"", 2, false}, {"R", 0, false}}};

    auto mouseEvent = [](char letter) {
        return mouseButtonEvent(letter == 'P' ? sf::Event::MouseButtonPressed : sf::Event::MouseButtonReleased,
                                sf::Mouse::Right);
    };
    auto readMouse = [](const Mouse& m) { return static_cast<int>(m.getRightButtonState()); };
    auto padEvent = [](char letter) {
        // Joystick 0 and button 3 must match the pad built below and the button that readPad asks
        // for.
        return padButtonEvent(
            letter == 'P' ? sf::Event::JoystickButtonPressed : sf::Event::JoystickButtonReleased, 0, 3);
    };
    auto readPad = [](const Joystick& j) { return static_cast<int>(j.getButtonState(3)); };

    for (const Cycle& cycle : cycles)
    {
        Mouse mouse;
        // The last argument picks the route. The mouse observes the event manager, while the pad
        // does not and would never see an event sent that way.
        runCycle(mouse, cycle, mouseEvent, readMouse, true);
        Joystick pad(0);
        runCycle(pad, cycle, padEvent, readPad, false);
    }
    // The focus rows run apart from the shared table because the two devices expect different
    // readings for them.
    Mouse mouse;
    runCycle(mouse, focusCycle, mouseEvent, readMouse, true);
    Joystick pad(0);
    runCycle(pad, joystickFocusCycle, padEvent, readPad, false);
}

TEST_F(InputDevicesTest, StickDirectionStateCycles)
{
    // N pushes axis X to -30, n to -31, P to +30, T to -25 (the edge of the dead zone),
    // Z moves it into the dead zone (10). Readings: code 32 (the negative side) and code 40
    // (the positive side).
    struct StickFrame
    {
        // Letters for the axis moves of one frame, sent in order as in the button cycles.
        const char* events;
        int negative;
        int positive;
    };
    struct StickCycle
    {
        const char* name;
        std::vector<StickFrame> frames;
    };
    // Each side of an axis acts as a button of its own. Crossing over reads 1, 0 with N; then P
    // releases the negative side and presses the positive one, 0, 1; the second P gives 0, 2; and
    // a frame with no move lets the negative side settle at -1. Two moves in one frame, as in
    // "nN", leave a held side at 2. A flick "NZ" reads 1 and releases one frame later, like a
    // button tap.
    const StickCycle cycles[] = {
        {"pushed, kept pushed, let go", {{"N", 1, 0}, {"n", 2, 0}, {"nN", 2, 0}, {"", 2, -1}, {"Z", 0, 0}, {"", -1, -1}}},
        {"flicked within a frame", {{"NZ", 1, 0}, {"", 0, -1}, {"", -1, -1}}},
        {"flicked and pushed again", {{"NZN", 1, 0}, {"", 2, -1}}},
        // The side not pushed reads released again at every move event.
        {"from one side to the other", {{"N", 1, 0}, {"P", 0, 1}, {"P", 0, 2}, {"", -1, 2}}},
        {"dead zone from rest", {{"Z", 0, 0}, {"", -1, -1}}},
        {"edge of the dead zone", {{"T", 0, 0}, {"", -1, -1}}},
    };
    for (const StickCycle& cycle : cycles)
    {
        Joystick pad(0);
        for (std::size_t i = 0; i < cycle.frames.size(); ++i)
        {
            pad.update();
            for (const char* letter = cycle.frames[i].events; *letter; ++letter)
            {
                // Z has no branch of its own and falls through to 10, as would a letter not listed
                // here.
                const float position = *letter == 'N'   ? -30.f
                                       : *letter == 'n' ? -31.f
                                       : *letter == 'P' ? 30.f
                                       : *letter == 'T' ? -25.f
                                                        : 10.f;
                pad.onWindowEvent(stickEvent(0, sf::Joystick::X, position));
            }
            EXPECT_EQ(cycle.frames[i].negative, pad.getButtonState(32)) << cycle.name << ", frame " << i;
            EXPECT_EQ(cycle.frames[i].positive, pad.getButtonState(40)) << cycle.name << ", frame " << i;
        }
    }

    Joystick pad(0);
    // Exactly 25 still counts as the dead zone for the direction code, yet the stored position
    // keeps the raw 25.
    pad.onWindowEvent(stickEvent(0, sf::Joystick::Y, 25.f));
    EXPECT_EQ(0, pad.getButtonState(41));
    EXPECT_EQ(25.f, pad.getStoredAxisPosition(sf::Joystick::Y));
    pad.onWindowEvent(stickEvent(0, sf::Joystick::PovY, 25.5f));
    // Codes are 32 plus the axis number for the negative side and 40 plus it for the positive
    // side. PovY is axis 7, hence 39 and 47, and 25.5 is just far enough to press the positive
    // one.
    EXPECT_EQ(1, pad.getButtonState(47));
    EXPECT_EQ(0, pad.getButtonState(39));
}

TEST_F(InputDevicesTest, RightStickIsTheUnitVectorOfAxesUAndR)
{
    Joystick pad(0);
    // At rest the vector has no length to divide by, and the result is zero in both parts.
    EXPECT_EQ(mivop::Vector2<float>(0.f, 0.f), pad.getRightStick());
    pad.onWindowEvent(stickEvent(0, sf::Joystick::U, 30.f));
    pad.onWindowEvent(stickEvent(0, sf::Joystick::R, -40.f));
    // U is 30 and R is -40, so the length is 50 and the parts are 30 / 50 = 0.6 and -40 / 50 =
    // -0.8.
    const mivop::Vector2<float> stick = pad.getRightStick();
    EXPECT_FLOAT_EQ(0.6f, stick.getX());
    EXPECT_FLOAT_EQ(-0.8f, stick.getY());
}

TEST_F(InputDevicesTest, KeyboardKeepsPrintableTypedCharactersForOneFrame)
{
    struct Case
    {
        sf::Uint32 unicode;
        char expected;
    };
    // Codes 31 to 127 are kept, both ends included. 30 and 128 sit just outside and read as 0, as
    // do the larger codes, which must not be cut down to a char that looks printable.
    const Case cases[] = {{30, 0}, {31, 31}, {'a', 'a'}, {' ', ' '}, {127, 127}, {128, 0}, {0xE9, 0}, {0x20AC, 0}};
    for (const Case& c : cases)
    {
        Keyboard keyboard;
        keyboard.update();
        EventManager::getInstance()->notifyWindowEvent(textEvent(c.unicode));
        EXPECT_EQ(c.expected, keyboard.getTypedCharacter()) << "code " << c.unicode;
        // The character lasts for one frame only: the next step drops it even though no further
        // event came.
        keyboard.update();
        EXPECT_EQ(0, keyboard.getTypedCharacter());
    }
}

TEST_F(InputDevicesTest, KeyboardFollowsModifiersAndTheLastPressedKey)
{
    Keyboard keyboard;
    EXPECT_EQ(0, keyboard.getLastPressedKey());
    keyboard.onWindowEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Left, true));
    EXPECT_EQ(sf::Keyboard::Left, keyboard.getLastPressedKey());
    EXPECT_TRUE(keyboard.isShiftDown());
    EXPECT_EQ(1, keyboard.getLeftKeyState());

    keyboard.update();
    // A press without shift clears the shift state set by the earlier event, so modifiers follow
    // the flags of the events and not a key of their own.
    keyboard.onWindowEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Space));
    keyboard.onWindowEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Left, true));  // a repeat
    // The repeat of Left changes nothing: Space remains the last pressed key, shift stays off
    // although the repeat carries it, and Left goes on reading 2.
    EXPECT_EQ(sf::Keyboard::Space, keyboard.getLastPressedKey());
    EXPECT_FALSE(keyboard.isShiftDown());
    EXPECT_EQ(2, keyboard.getLeftKeyState());
    EXPECT_EQ(1, keyboard.getSpaceKeyState());

    // A release updates shift too, even for a key that was never seen pressed, and that key stays
    // at -1.
    keyboard.onWindowEvent(keyEvent(sf::Event::KeyReleased, sf::Keyboard::Up, true));
    EXPECT_TRUE(keyboard.isShiftDown());
    EXPECT_EQ(-1, keyboard.getUpKeyState());
    keyboard.releaseAll();
    EXPECT_FALSE(keyboard.isShiftDown());
    EXPECT_EQ(0, keyboard.getLeftKeyState());

    // The unknown key does not replace the last pressed one, which also outlives the releaseAll
    // above.
    keyboard.onWindowEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Unknown));
    EXPECT_EQ(sf::Keyboard::Space, keyboard.getLastPressedKey());
    keyboard.clear();
    EXPECT_TRUE(keyboard.getStates().empty());
}

TEST_F(InputDevicesTest, MouseWheelTurnsAddUpUntilTaken)
{
    Mouse mouse;
    EventManager* events = EventManager::getInstance();
    events->notifyWindowEvent(wheelEvent(1));
    // The frame step leaves the wheel sum alone, so turns from several frames add up: 1 + 2 - 1 =
    // 2. Taking the sum sets it back to 0.
    mouse.update();
    events->notifyWindowEvent(wheelEvent(2));
    events->notifyWindowEvent(wheelEvent(-1));
    EXPECT_EQ(2, mouse.takeWheelDelta());
    EXPECT_EQ(0, mouse.takeWheelDelta());

    events->notifyWindowEvent(wheelEvent(3));
    // Turns not yet taken are thrown away by a release as well as by a clear, so they cannot show
    // up later.
    mouse.releaseAll();
    EXPECT_EQ(0, mouse.takeWheelDelta());
    events->notifyWindowEvent(wheelEvent(-2));
    mouse.clear();
    EXPECT_EQ(0, mouse.takeWheelDelta());
}

TEST_F(InputDevicesTest, MouseMovementIsMeasuredFromTheLastFrame)
{
    Mouse mouse;
    EventManager* events = EventManager::getInstance();
    events->notifyWindowEvent(mouseMoveEvent(10, 20));
    // The first position a new mouse receives only sets the starting point. Movement is then 15 -
    // 10 = 5 and 22 - 20 = 2, with no jump from (0, 0).
    events->notifyWindowEvent(mouseMoveEvent(15, 22));
    EXPECT_EQ(mivop::Vector2<float>(15.f, 22.f), mouse.getPosition());
    EXPECT_EQ(mivop::Vector2<float>(5.f, 2.f), mouse.getMovement());
    // The step makes the current position the new starting point, so movement falls to zero while
    // the position stays.
    mouse.update();
    EXPECT_EQ(mivop::Vector2<float>(0.f, 0.f), mouse.getMovement());
    EXPECT_EQ(mivop::Vector2<float>(15.f, 22.f), mouse.getPosition());
}

TEST_F(InputDevicesTest, DevicesObserveTheirOwnEventKinds)
{
    EventManager* events = EventManager::getInstance();
    const int keyboardKinds[] = {WindowEventType::KeyPressed, WindowEventType::KeyReleased,
                                 WindowEventType::TextEntered};
    const int mouseKinds[] = {WindowEventType::MouseButtonPressed, WindowEventType::MouseButtonReleased,
                              WindowEventType::MouseMoved, WindowEventType::MouseWheelMoved};
    {
        Keyboard keyboard;
        Mouse mouse;
        Joystick pad(0);
        // Exactly one observer per kind: a device registered twice would handle each event twice,
        // and an overlap between the two devices would count 2.
        for (int kind : keyboardKinds)
            EXPECT_EQ(1u, events->countObservers(kind)) << kind;
        for (int kind : mouseKinds)
            EXPECT_EQ(1u, events->countObservers(kind)) << kind;
        // Walks the kinds by number and so relies on the joystick kinds forming one unbroken run
        // between these two.
        for (int kind = WindowEventType::JoystickButtonPressed; kind <= WindowEventType::JoystickDisconnected; ++kind)
            EXPECT_EQ(0u, events->countObservers(kind)) << kind;

        // A mouse event does not reach the keyboard.
        events->notifyWindowEvent(mouseButtonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left));
        EXPECT_TRUE(keyboard.getStates().empty());
        EXPECT_EQ(1, mouse.getLeftButtonState());
    }
    // Both devices have left their scope, and their destruction must have withdrawn them from
    // every kind they observed.
    for (int kind : keyboardKinds)
        EXPECT_EQ(0u, events->countObservers(kind)) << kind;
    for (int kind : mouseKinds)
        EXPECT_EQ(0u, events->countObservers(kind)) << kind;
}

TEST_F(InputDevicesTest, KeyNamesAtTheEdgesOfEachTable)
{
    struct Case
    {
        unsigned code;
        const char* name;
    };
    // Code 101 is the first beyond the window library's keys, and the huge one checks that a
    // lookup does not index past its table. The comparison heeds case: the keyboard's fallback is
    // "No key", the other two devices use "No Key".
    const Case keyboardNames[] = {
        {sf::Keyboard::A, "a"}, {sf::Keyboard::Z, "z"}, {sf::Keyboard::Num0, "0"}, {sf::Keyboard::Num9, "9"},
        {sf::Keyboard::Escape, "Escape"}, {sf::Keyboard::LSystem, "Left OS Key"}, {sf::Keyboard::RAlt, "Right atl"},
        {sf::Keyboard::Menu, "Menu"}, {sf::Keyboard::LBracket, "["}, {sf::Keyboard::Quote, "'"},
        {sf::Keyboard::Backslash, "\\"}, {sf::Keyboard::Tilde, "~"}, {sf::Keyboard::Hyphen, "-"},
        {sf::Keyboard::Space, "Space"}, {sf::Keyboard::Enter, "Enter"}, {sf::Keyboard::Delete, "Delete"},
        {sf::Keyboard::Add, "NUMPAD +"}, {sf::Keyboard::Divide, "NUMPAD /"}, {sf::Keyboard::Left, "Left"},
        {sf::Keyboard::Down, "Down"}, {sf::Keyboard::Numpad0, "NUMPAD 0"}, {sf::Keyboard::Numpad9, "NUMPAD 9"},
        {sf::Keyboard::F1, "F1"}, {sf::Keyboard::F15, "F15"}, {sf::Keyboard::Pause, "Pause"},
        {101, "No key"}, {4000000000u, "No key"},
    };
    for (const Case& c : keyboardNames)
        EXPECT_EQ(c.name, Keyboard::getKeyName(c.code)) << c.code;

    // Buttons come first, and 10 and 31 show that buttons without a label read as their number.
    // Then follow the eight negative axis sides, 32 to 39, and the eight positive ones, 40 to 47.
    // Code 48 is the first with no meaning.
    const Case joystickNames[] = {
        {0, "(A)"}, {3, "(Y)"}, {7, "Start"}, {9, "Right Stick"}, {10, "10"}, {31, "31"},
        {32, "AxisX -"}, {39, "AxisPovY -"}, {40, "AxisX +"}, {44, "AxisU +"}, {47, "AxisPovY +"}, {48, "No Key"},
    };
    for (const Case& c : joystickNames)
        EXPECT_EQ(c.name, Joystick::getKeyName(c.code)) << c.code;

    // The wheel codes 5 to 7 directly follow the window library's five mouse buttons.
    const Case mouseNames[] = {
        {sf::Mouse::Left, "Mouse Left"}, {sf::Mouse::Middle, "Mouse Middle"}, {sf::Mouse::XButton2, "Mouse 2"},
        {5, "Wheel"}, {6, "WheelUp"}, {7, "WheelDown"}, {8, "No Key"},
    };
    for (const Case& c : mouseNames)
        EXPECT_EQ(c.name, Mouse::getKeyName(c.code)) << c.code;

    EXPECT_EQ("AxisX", Joystick::getAxisName(sf::Joystick::X));
    EXPECT_EQ("AxisR", Joystick::getAxisName(sf::Joystick::R));
    EXPECT_EQ("AxisPovY", Joystick::getAxisName(sf::Joystick::PovY));
    // 8 and -1 lie just past either end of the axis numbers 0 to 7.
    EXPECT_EQ("", Joystick::getAxisName(8));
    EXPECT_EQ("", Joystick::getAxisName(-1));

    // Every code of the window library has a name of its own.
    for (unsigned code = 0; code < sf::Keyboard::KeyCount; ++code)
        EXPECT_NE("No key", Keyboard::getKeyName(code)) << code;
    // Pins the library's key count, on which the 101 in the table above depends. A library with
    // more keys fails here and calls for new names.
    EXPECT_EQ(101, sf::Keyboard::KeyCount);
}

TEST_F(InputDevicesTest, WorldPositionTakesTheLetterboxOff)
{
    // A 1280 x 1080 image in the 1920 x 1080 window: bands of 320 pixels left and right,
    // scale 1; the off-screen view is the default one, 1000 x 1000 from (0, 0). Placing
    // the letterbox lets the GUI follow, and the GUI's image needs a display.
    REQUIRE_DISPLAY();
    mivom::SFMLManager::getInstance()->setResolution(1280, 1080, 32);
    Mouse mouse;
    struct Case
    {
        int x, y;
        float worldX, worldY;
    };
    // World x is (x - 320) / 1280 * 1000: 960 gives 640 / 1280 * 1000 = 500. World y is y / 1080 *
    // 1000. A point in the left band is not clamped to the image, so 0 gives -320 / 1280 * 1000 =
    // -250.
    const Case cases[] = {{320, 0, 0.f, 0.f}, {960, 540, 500.f, 500.f}, {1600, 1080, 1000.f, 1000.f}, {0, 0, -250.f, 0.f}};
    for (const Case& c : cases)
    {
        EventManager::getInstance()->notifyWindowEvent(mouseMoveEvent(c.x, c.y));
        const mivop::Vector2<float> world = mouse.getWorldPosition(false);
        EXPECT_FLOAT_EQ(c.worldX, world.getX()) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(c.worldY, world.getY()) << c.x << "," << c.y;
    }
    // The fixture kills only the event manager, so the changed resolution and the GUI that
    // followed it are dropped here, before they can reach another test.
    mivom::SFMLManager::kill();
    mivom::GUIManager::kill();
}
