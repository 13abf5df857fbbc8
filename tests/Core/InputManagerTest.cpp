/*
 * Feeds hand-made events through the event manager and checks how the input manager turns them
 * into device states, action states, bindings and XML. The fixture builds the devices anew for
 * each test and stands in for the engine loop: a call of frame ages the states, then hands out
 * that frame's events. States read as 1 in the frame of the press, 2 while held, 0 in the frame of
 * the release and -1 when up. Bindings are compared as four numbers: action, device kind, device
 * index and key, where kind 1 is the mouse, 2 the keyboard and 3 a pad.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tinyxml.h>

#include <SFML/Window/Event.hpp>

#include "Core/EventManager.h"
#include "Core/InputManager.h"
#include "Core/Joystick.h"
#include "Core/Keyboard.h"
#include "Core/Mouse.h"
#include "Core/SFMLManager.h"
#include "Core/Shortcut.h"
#include "Core/WindowEventType.h"
#include "GUI/GUIManager.h"
#include "InputEvents.h"

using mivom::EventManager;
using mivom::InputManager;
using mivom::Shortcut;
using testing_support::keyEvent;
using testing_support::mouseButtonEvent;
using testing_support::padButtonEvent;
using testing_support::padConnectionEvent;
using testing_support::stickEvent;
using testing_support::textEvent;
using testing_support::wheelEvent;

namespace
{
    const sf::Event pressA = keyEvent(sf::Event::KeyPressed, sf::Keyboard::A);
    const sf::Event releaseA = keyEvent(sf::Event::KeyReleased, sf::Keyboard::A);

    /// The binding's four fields, for comparisons.
    std::vector<int> fields(const Shortcut* shortcut)
    {
        // A missing binding becomes an empty list, so a test can compare it with {} instead of
        // reading through a null pointer.
        if (!shortcut)
            return {};
        return {shortcut->getAction(), shortcut->getDevice(), shortcut->getDeviceId(), shortcut->getKey()};
    }

    /// The input manager with its devices, as the game's start-up leaves it, and frames run
    /// as the engine runs them: the manager's frame step, then the frame's events handed out
    /// by the event manager, which frees them at the frame's end.
    class InputManagerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The focus comes from the fixture's flag, not from a window. The lambda keeps a
            // pointer to the fixture, so a test can flip the flag between two frames, and the
            // manager must be gone before the fixture is.
            input->setFocusQuery([this] { return focused; });
            input->createDevices();
        }

        void TearDown() override
        {
            // The input manager goes first, because its end takes its observers off the event
            // manager, as the first test checks. Ending the singletons here keeps bindings and
            // device states from leaking into the next test.
            InputManager::kill();
            EventManager::kill();
            mivom::SFMLManager::kill();
            mivom::GUIManager::kill();
        }

        // Runs one frame with the given events, or a quiet one when there are none. The states can
        // be read after it returns, and the events stay queued until the next call clears them.
        void frame(const std::vector<sf::Event>& events = {})
        {
            EventManager* manager = EventManager::getInstance();
            manager->clearEvents();
            // The step has to come before the events. It ages a 1 to 2 and a 0 to -1, and the
            // events then write the new states; the other way round, a fresh press would already
            // read 2 in its own frame.
            input->update();
            for (const sf::Event& event : events)
                manager->addEvent(event);
            manager->pollEvents();
        }

        // Fetched again for each test, since the test framework builds a new fixture object every
        // time. The pointer is dead once kill has run.
        InputManager* input = InputManager::getInstance();
        bool focused = true;
    };
}

TEST_F(InputManagerTest, StartUpCreatesOneKeyboardAndOneMouse)
{
    ASSERT_NE(input->getKeyboard(0), nullptr);
    ASSERT_NE(input->getMouse(0), nullptr);
    EXPECT_EQ(input->getKeyboard(1), nullptr);
    EXPECT_EQ(input->getMouse(1), nullptr);
    EXPECT_EQ(input->getJoystick(0), nullptr) << "no pad is plugged in here";
    // The return value is the index of the new keyboard: start-up made index 0, so this one is 1.
    EXPECT_EQ(input->addKeyboard(), 1);
    EXPECT_NE(input->getKeyboard(1), nullptr);

    const int observed[] = {mivom::WindowEventType::KeyPressed, mivom::WindowEventType::MouseButtonPressed,
                            mivom::WindowEventType::JoystickButtonPressed, mivom::WindowEventType::JoystickConnected,
                            mivom::WindowEventType::JoystickDisconnected};
    // The one observer for stick moves is there although no pad is connected and a second keyboard
    // was added.
    EXPECT_EQ(EventManager::getInstance()->countObservers(mivom::WindowEventType::JoystickMoved), 1u);
    // TearDown ends the manager a second time in this test, so kill has to cope with having
    // nothing left to end. From here on input must not be used.
    InputManager::kill();
    for (int type : observed)
        EXPECT_FALSE(EventManager::getInstance()->hasObservers(type)) << "type " << type;
}

// Each case binds action 1, runs its frames and notes the state after each one. For "key" that is
// press 1, quiet frame 2, release 0, quiet frame -1. A binding whose device does not exist reads
// -1, just like a key that is up.
TEST_F(InputManagerTest, ActionReadsTheKeyStateOfItsBinding)
{
    struct Case
    {
        const char* name;
        Shortcut binding;
        std::vector<std::vector<sf::Event>> frames;
        std::vector<int> expected;
    };
    const sf::Event padUp = padConnectionEvent(sf::Event::JoystickConnected, 3);
    // A press and release within one frame must not get lost: the press reads 1, and the release
    // shows up one frame later as 0. The stick reads like a button: -50 presses its negative side,
    // -60 keeps it held instead of pressing again, and 0 lets it go. A pad's connection event has
    // to come before its buttons in the same frame, because input from an unknown pad leaves no
    // state behind.
    const Case cases[] = {
        {"key", {1, 2, 0, sf::Keyboard::A}, {{pressA}, {}, {releaseA}, {}}, {1, 2, 0, -1}},
        {"key tapped within a frame", {1, 2, 0, sf::Keyboard::A}, {{pressA, releaseA}, {}, {}}, {1, 0, -1}},
        {"mouse button",
         {1, 1, 0, sf::Mouse::Right},
         {{mouseButtonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Right)},
          {},
          {mouseButtonEvent(sf::Event::MouseButtonReleased, sf::Mouse::Right)},
          {}},
         {1, 2, 0, -1}},
        {"pad button",
         {1, 3, 3, 5},
         {{padUp, padButtonEvent(sf::Event::JoystickButtonPressed, 3, 5)},
          {},
          {padButtonEvent(sf::Event::JoystickButtonReleased, 3, 5)},
          {}},
         {1, 2, 0, -1}},
        {"stick side",
         {1, 3, 3, mivom::Joystick::NegativeAxisCode + sf::Joystick::Y},
         {{padUp, stickEvent(3, sf::Joystick::Y, -50.f)},
          {stickEvent(3, sf::Joystick::Y, -60.f)},
          {stickEvent(3, sf::Joystick::Y, 0.f)},
          {}},
         {1, 2, 0, -1}},
        {"another key", {1, 2, 0, sf::Keyboard::B}, {{pressA}, {}}, {-1, -1}},
        {"keyboard index that does not exist", {1, 2, 1, sf::Keyboard::A}, {{pressA}, {}}, {-1, -1}},
        {"negative mouse index",
         {1, 1, -1, sf::Mouse::Left},
         {{mouseButtonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left)}},
         {-1}},
        {"pad not connected", {1, 3, 5, 0}, {{padButtonEvent(sf::Event::JoystickButtonPressed, 5, 0)}}, {-1}},
        {"pad connected later",
         {1, 3, 3, 0},
         {{padButtonEvent(sf::Event::JoystickButtonPressed, 3, 0)},
          {padUp, padButtonEvent(sf::Event::JoystickButtonPressed, 3, 0)}},
         {-1, 1}},
        {"wheel codes are never entered", {1, 1, 0, 6}, {{wheelEvent(1)}, {}}, {-1, -1}},
        {"no such device kind", {1, 4, 0, sf::Keyboard::A}, {{pressA}}, {-1}},
    };
    for (const Case& c : cases)
    {
        // An action that is already bound cannot be added again, so the binding of the previous
        // case has to go first.
        input->clearShortcuts();
        const Shortcut& b = c.binding;
        ASSERT_NE(input->addShortcut(b.getAction(), b.getDevice(), b.getDeviceId(), b.getKey()), nullptr);
        std::vector<int> read;
        for (const std::vector<sf::Event>& events : c.frames)
        {
            frame(events);
            read.push_back(input->getActionState(1));
        }
        EXPECT_EQ(read, c.expected) << c.name;
        EXPECT_EQ(input->getActionState(2), -1) << "unbound, " << c.name;
        // Lets go of A and drops pad 3, so that later cases do not start with them held. The quiet
        // frame after it takes A from 0 to -1.
        frame({releaseA, padConnectionEvent(sf::Event::JoystickDisconnected, 3)});
        frame();
    }
}

TEST_F(InputManagerTest, EachActionHasOneBindingThatOnlyTheGameCreates)
{
    // A binding made without arguments points at key 0 of keyboard 0, for action 0.
    const Shortcut plain;
    EXPECT_EQ(fields(&plain), (std::vector<int>{0, 2, 0, 0}));

    Shortcut* jump = input->addShortcut(7, 2, 0, sf::Keyboard::Space);
    ASSERT_NE(jump, nullptr);
    // The refused call must also leave the first binding as it was, which the next check reads
    // back.
    EXPECT_EQ(input->addShortcut(7, 1, 0, 1), nullptr) << "already bound";
    EXPECT_EQ(fields(input->findShortcut(7)), (std::vector<int>{7, 2, 0, sf::Keyboard::Space}));

    // The last argument says whether an action without a binding may get one. With false, action 8
    // stays unbound and the call gives false; with true, the same call creates it.
    EXPECT_TRUE(input->setShortcut(7, 3, 1, 2, false));
    EXPECT_EQ(fields(input->findShortcut(7)), (std::vector<int>{7, 3, 1, 2}));
    EXPECT_FALSE(input->setShortcut(8, 2, 0, 1, false));
    EXPECT_EQ(input->findShortcut(8), nullptr);
    EXPECT_TRUE(input->setShortcut(8, 2, 0, 1, true));
    EXPECT_EQ(fields(input->findShortcut(8)), (std::vector<int>{8, 2, 0, 1}));

    input->removeShortcut(7);
    // Action 42 was never bound. Removing it changes nothing, so after both removals only action 8
    // is left.
    input->removeShortcut(42);
    EXPECT_EQ(input->findShortcut(7), nullptr);
    EXPECT_EQ(input->getShortcuts().size(), 1u);
    input->clearShortcuts();
    EXPECT_TRUE(input->getShortcuts().empty());
}

TEST_F(InputManagerTest, BindingNamesItsKeyFromItsDevicesTable)
{
    struct Case
    {
        int device, key;
        const char* name;
    };
    // The codes run up to 7 for the mouse, 100 for the keyboard and 47 for a pad; the code after
    // each of these has no name. The keyboard spells its answer "No key", while the mouse, the
    // pads and the unknown device kinds 0 and 4 say "No Key", and the comparison is exact.
    const Case cases[] = {
        {1, 0, "Mouse Left"},  {1, 7, "WheelDown"}, {1, 8, "No Key"},  {2, 0, "a"},
        {2, 100, "Pause"},     {2, 101, "No key"},  {2, -1, "No key"}, {3, 0, "(A)"},
        {3, 47, "AxisPovY +"}, {3, 48, "No Key"},   {0, 0, "No Key"},  {4, 1, "No Key"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shortcut(1, c.device, 0, c.key).getKeyName(), c.name) << c.device << "/" << c.key;
}

TEST_F(InputManagerTest, WithoutFocusKeysAndButtonsAreReleasedButPadsAreNot)
{
    mivom::Keyboard* keyboard = input->getKeyboard(0);
    mivom::Mouse* mouse = input->getMouse(0);
    frame({padConnectionEvent(sf::Event::JoystickConnected, 0)});
    // Shift counts as down because of the flag carried by the event for A; no shift key is
    // pressed. The wheel steps are deliberately not taken, so they are still waiting when the
    // focus goes.
    frame({keyEvent(sf::Event::KeyPressed, sf::Keyboard::A, true),
           mouseButtonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left),
           padButtonEvent(sf::Event::JoystickButtonPressed, 0, 2), wheelEvent(3)});
    frame();
    ASSERT_EQ(keyboard->getKeyState(sf::Keyboard::A), 2);
    ASSERT_TRUE(keyboard->isShiftDown());

    // No release event arrives: the key was let go in another window.
    focused = false;
    // The loss is noticed with no event at all in the frame. Held keys and mouse buttons go from 2
    // to 0, not straight to -1, so code that waits for a release still sees one. The pad button
    // stays at 2 through both frames.
    frame();
    EXPECT_EQ(keyboard->getKeyState(sf::Keyboard::A), 0);
    EXPECT_EQ(mouse->getLeftButtonState(), 0);
    EXPECT_EQ(input->getJoystick(0)->getButtonState(2), 2);
    EXPECT_FALSE(keyboard->isShiftDown());
    // Of the three steps turned before, nothing may turn up later.
    EXPECT_EQ(mouse->takeWheelDelta(), 0);
    frame();
    EXPECT_EQ(keyboard->getKeyState(sf::Keyboard::A), -1);
    EXPECT_EQ(mouse->getLeftButtonState(), -1);
    EXPECT_EQ(input->getJoystick(0)->getButtonState(2), 2);

    focused = true;
    // The earlier hold has left no trace: the next press counts as new and reads 1, not 2.
    frame({pressA});
    EXPECT_EQ(keyboard->getKeyState(sf::Keyboard::A), 1);

    // With no window there is nothing to lose the focus.
    input->setFocusQuery(nullptr);
    EXPECT_TRUE(input->hasFocus());
}

// Each case starts a capture for action 4, runs one frame and checks the binding and whether the
// capture goes on. The first press of a key or button, or the first firm stick push, rebinds the
// action and ends the capture.
TEST_F(InputManagerTest, CaptureBindsTheNextKeyButtonOrStickPush)
{
    struct Case
    {
        const char* name;
        bool bound;
        std::vector<sf::Event> events;
        std::vector<int> binding;
        bool stillCapturing;
    };
    const std::vector<int> before = {4, 2, 0, sf::Keyboard::Up};
    // A stick counts only beyond 20 in either direction, so -20 and 20 are still ignored. Its code
    // is 32 plus the axis for the negative side and 40 plus the axis for the positive one: X at
    // -25 gives 32 + 0 = 32, and V, axis 5, at 21 gives 40 + 5 = 45. A pad need not be connected
    // for its input to be captured. When the action has no binding, the key ends the capture but
    // creates none.
    const Case cases[] = {
        {"key", true, {keyEvent(sf::Event::KeyPressed, sf::Keyboard::Q)}, {4, 2, 0, sf::Keyboard::Q}, false},
        {"mouse button",
         true,
         {mouseButtonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Middle)},
         {4, 1, 0, 2},
         false},
        {"pad button of an unknown pad",
         true,
         {padButtonEvent(sf::Event::JoystickButtonPressed, 2, 9)},
         {4, 3, 2, 9},
         false},
        {"stick pushed left", true, {stickEvent(1, sf::Joystick::X, -25.f)}, {4, 3, 1, 32}, false},
        {"stick pushed up past the small moves",
         true,
         {stickEvent(1, sf::Joystick::V, -15.f), stickEvent(1, sf::Joystick::V, 20.f),
          stickEvent(1, sf::Joystick::V, 21.f)},
         {4, 3, 1, 45},
         false},
        {"stick near the centre",
         true,
         {stickEvent(1, sf::Joystick::X, -20.f), stickEvent(1, sf::Joystick::X, 15.f)},
         before,
         true},
        {"first input wins",
         true,
         {keyEvent(sf::Event::KeyPressed, sf::Keyboard::Z),
          mouseButtonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left)},
         {4, 2, 0, sf::Keyboard::Z},
         false},
        {"releases, text, wheel",
         true,
         {keyEvent(sf::Event::KeyReleased, sf::Keyboard::Q),
          mouseButtonEvent(sf::Event::MouseButtonReleased, sf::Mouse::Left),
          padButtonEvent(sf::Event::JoystickButtonReleased, 0, 1), textEvent('q'), wheelEvent(-1)},
         before,
         true},
        {"key without a code", true, {keyEvent(sf::Event::KeyPressed, sf::Keyboard::Unknown)}, before, true},
        {"unbound action", false, {keyEvent(sf::Event::KeyPressed, sf::Keyboard::Q)}, {}, false},
    };
    for (const Case& c : cases)
    {
        // Some cases leave the capture running. Clearing the bindings and calling startCapture
        // again gives the next case a fresh start all the same.
        input->clearShortcuts();
        if (c.bound)
            input->addShortcut(4, 2, 0, sf::Keyboard::Up);
        input->startCapture(4);
        ASSERT_TRUE(input->isCapturing());
        frame(c.events);
        EXPECT_EQ(fields(input->findShortcut(4)), c.binding) << c.name;
        EXPECT_EQ(input->isCapturing(), c.stillCapturing) << c.name;
        // Action 0 is the answer when no capture is running.
        EXPECT_EQ(input->getCaptureAction(), c.stillCapturing ? 4 : 0) << c.name;
        frame();
    }
}

TEST_F(InputManagerTest, CapturedKeyReadsPressedInItsOwnFrame)
{
    input->addShortcut(4, 2, 0, sf::Keyboard::Up);
    input->startCapture(4);
    // The event that binds Q also reaches the keyboard in the same frame. The freshly bound action
    // therefore reads 1 at once, so choosing a key also triggers its action.
    frame({keyEvent(sf::Event::KeyPressed, sf::Keyboard::Q)});
    EXPECT_EQ(input->getActionState(4), 1);
    frame();
    EXPECT_EQ(input->getActionState(4), 2);
}

TEST_F(InputManagerTest, PadsComeAndGoWithTheirConnectionEvents)
{
    const sf::Event connect1 = padConnectionEvent(sf::Event::JoystickConnected, 1);
    // Both connections stand before the inputs, since a pad has to exist when its button or stick
    // event arrives.
    frame({connect1, padConnectionEvent(sf::Event::JoystickConnected, 4),
           padButtonEvent(sf::Event::JoystickButtonPressed, 1, 0), stickEvent(4, sf::Joystick::Z, 80.f)});
    mivom::Joystick* pad = input->getJoystick(1);
    ASSERT_NE(pad, nullptr);
    ASSERT_NE(input->getJoystick(4), nullptr);
    EXPECT_EQ(pad->getId(), 1);
    EXPECT_EQ(pad->getButtonState(0), 1);
    EXPECT_EQ(input->getJoystick(4)->getButtonState(0), -1) << "each pad gets only its own events";
    // A stick side is read like a button, under the side's base code plus the axis: Z is axis 2,
    // so this is 40 + 2 = 42.
    EXPECT_EQ(input->getJoystick(4)->getButtonState(mivom::Joystick::PositiveAxisCode + sf::Joystick::Z), 1);

    // A second connection of a known pad keeps the device and its states.
    frame({connect1, padConnectionEvent(sf::Event::JoystickDisconnected, 6)});
    // The same pointer must come back, so code that holds on to a pad stays valid over a repeated
    // connection. Its button went from 1 to 2, as in any quiet frame, and the disconnection of the
    // unknown pad 6 leaves pad 4 alone.
    EXPECT_EQ(input->getJoystick(1), pad);
    EXPECT_EQ(pad->getButtonState(0), 2);
    EXPECT_NE(input->getJoystick(4), nullptr);

    // The press after the disconnection must not bring the pad back. The old pad pointer must not
    // be used after this frame.
    frame({padConnectionEvent(sf::Event::JoystickDisconnected, 1),
           padButtonEvent(sf::Event::JoystickButtonPressed, 1, 0)});
    EXPECT_EQ(input->getJoystick(1), nullptr);

    // Ids past the window library's pads are not followed.
    frame({padConnectionEvent(sf::Event::JoystickConnected, 8)});
    // The window library knows eight pads, with ids 0 to 7, so 8 is the first one outside.
    EXPECT_EQ(input->getJoystick(8), nullptr);
}

TEST_F(InputManagerTest, PadDriverAnswersForEveryPadAndTheirRestIsTakenAtConnection)
{
    // Static, so that the driver's functions can read it without capturing anything, and the test
    // can move the trigger later on.
    static float triggerPosition = -100.f;
    mivom::Joystick::PadDriver driver;
    // The count depends on the id, which shows that each pad asks with its own: pad 2 has 12
    // buttons, pad 3 has 13.
    driver.buttonCount = [](unsigned id) { return 10u + id; };
    driver.hasAxis = [](unsigned, int axis) { return axis == sf::Joystick::Z; };
    driver.axisPosition = [](unsigned, int axis) { return axis == sf::Joystick::Z ? triggerPosition : 0.f; };

    frame({padConnectionEvent(sf::Event::JoystickConnected, 2)});
    mivom::Joystick* before = input->getJoystick(2);
    ASSERT_NE(before, nullptr);
    // Pad 2 connected before this driver was set, and yet its rest is expected to be -100 below.
    // Setting a driver therefore has to take the rest of the pads already there once more.
    input->setPadDriver(driver);
    frame({padConnectionEvent(sf::Event::JoystickConnected, 3)});
    for (mivom::Joystick* pad : {before, input->getJoystick(3)})
    {
        ASSERT_NE(pad, nullptr);
        EXPECT_EQ(10u + static_cast<unsigned>(pad->getId()), pad->getButtonCount());
        EXPECT_TRUE(pad->hasAxis(sf::Joystick::Z));
        EXPECT_FALSE(pad->hasAxis(sf::Joystick::X));
        // Axes run from 0 to 7. Past either end a pad reports no axis and a rest of 0 instead of
        // reading outside its table.
        EXPECT_FALSE(pad->hasAxis(8));
        EXPECT_EQ(-100.f, pad->getRestPosition(sf::Joystick::Z));
        EXPECT_EQ(0.f, pad->getRestPosition(sf::Joystick::X));
        EXPECT_EQ(0.f, pad->getRestPosition(-1));
    }

    // The rest stays where the pad was when it connected.
    triggerPosition = 60.f;
    // The position is asked of the driver at each call, while the rest is a stored value: 60
    // against -100. Pad 5, which connects now, gets 60 as its rest.
    EXPECT_EQ(60.f, input->getJoystick(3)->getAxisPosition(sf::Joystick::Z));
    EXPECT_EQ(-100.f, input->getJoystick(3)->getRestPosition(sf::Joystick::Z));
    frame({padConnectionEvent(sf::Event::JoystickConnected, 5)});
    EXPECT_EQ(60.f, input->getJoystick(5)->getRestPosition(sf::Joystick::Z));

    // An empty driver gives the pads back to the window library (no pad is plugged in here).
    input->setPadDriver(mivom::Joystick::PadDriver());
    EXPECT_EQ(0.f, input->getJoystick(3)->getAxisPosition(sf::Joystick::Z));
}

TEST_F(InputManagerTest, KeysSectionWritesEveryBindingInActionOrder)
{
    TiXmlElement root("mivom");
    // Checked before anything is bound: an empty keys element must not be left in the file.
    input->writeShortcuts(&root);
    EXPECT_EQ(root.FirstChildElement("keys"), nullptr) << "no bindings, no section";

    // Bound as 9 and then 2, but written as 2 and then 9, so the order of the calls does not show
    // in the file.
    input->addShortcut(9, 3, 1, 40);
    input->addShortcut(2, 2, 0, sf::Keyboard::Space);
    input->writeShortcuts(&root);
    TiXmlPrinter printer;
    // Leaves out line breaks and indentation, so the whole result can be compared as one string.
    printer.SetStreamPrinting();
    root.Accept(&printer);
    EXPECT_EQ(std::string(printer.CStr()),
              "<mivom><keys><shortcut action=\"2\" device=\"2\" deviceId=\"0\" key=\"57\" />"
              "<shortcut action=\"9\" device=\"3\" deviceId=\"1\" key=\"40\" /></keys></mivom>");
}

TEST_F(InputManagerTest, KeysSectionOnlyUpdatesBoundActions)
{
    input->addShortcut(1, 2, 0, sf::Keyboard::Up);
    input->addShortcut(2, 2, 0, sf::Keyboard::Down);
    input->addShortcut(3, 2, 0, sf::Keyboard::Left);
    input->addShortcut(4, 2, 0, sf::Keyboard::Right);
    TiXmlDocument document;
    // Reading starts at the first shortcut element and goes on through its later siblings,
    // whatever their names. Action 1 moves to pad 2, key 33. Action 2 lacks a key and action 3
    // first has one that is not a number, so both elements are skipped whole; a later element then
    // sets action 3 to mouse key 1.
    document.Parse("<mivom><keys>"
                   "<other action=\"4\" device=\"1\" deviceId=\"0\" key=\"0\" />"
                   "<shortcut action=\"1\" device=\"3\" deviceId=\"2\" key=\"33\" />"
                   "<shortcut action=\"2\" device=\"1\" deviceId=\"0\" />"
                   "<shortcut action=\"3\" device=\"1\" deviceId=\"0\" key=\"two\" />"
                   "<shortcut action=\"7\" device=\"1\" deviceId=\"0\" key=\"1\" />"
                   "<anything action=\"3\" device=\"1\" deviceId=\"0\" key=\"1\" />"
                   "</keys></mivom>");
    input->readShortcuts(document.RootElement());
    EXPECT_EQ(fields(input->findShortcut(1)), (std::vector<int>{1, 3, 2, 33}));
    EXPECT_EQ(fields(input->findShortcut(2)), (std::vector<int>{2, 2, 0, sf::Keyboard::Down}))
        << "an attribute missing";
    EXPECT_EQ(fields(input->findShortcut(3)), (std::vector<int>{3, 1, 0, 1})) << "any element after the first shortcut";
    EXPECT_EQ(fields(input->findShortcut(4)), (std::vector<int>{4, 2, 0, sf::Keyboard::Right}))
        << "elements before the first shortcut are not read";
    EXPECT_EQ(input->findShortcut(7), nullptr) << "the file creates no binding";

    // A missing parent element has to be accepted, and the call simply returns.
    input->readShortcuts(nullptr);
}
