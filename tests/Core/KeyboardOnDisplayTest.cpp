#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <SFML/Window/Window.hpp>

#include "Core/EventManager.h"
#include "Core/Keyboard.h"
#include "support/Display.h"
#include "support/OwnDisplay.h"

namespace
{
    using testing_support::xdotool;

    const char* const windowTitle = "mivo keyboard device test";

    /// Set in the environment of the child process that opens the window.
    const char* const childVariable = "MIVO_KEYBOARD_DISPLAY_CHILD";

    /// One engine frame as far as the keyboard goes: its frame step, then the window's
    /// events handed out by the event manager, which are freed at the frame's end.
    int frame(sf::Window& window, mivom::Keyboard& keyboard, sf::Keyboard::Key key)
    {
        keyboard.update();
        mivom::EventManager::getInstance()->pollEvents(window);
        const int state = keyboard.getKeyState(key);
        mivom::EventManager::getInstance()->clearEvents();
        return state;
    }

    /// Runs frames until the key reads something else than it did; gives that reading.
    int frameUntilChange(sf::Window& window, mivom::Keyboard& keyboard, sf::Keyboard::Key key, int from)
    {
        int state = from;
        for (int i = 0; i < 2000 && state == from; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            state = frame(window, keyboard, key);
        }
        return state;
    }
}

// The window part runs in a child process of its own (this program, filtered to the test
// below): the window library keeps its X connection for the whole process, and the X
// server of the test must outlive it.
TEST(KeyboardOnDisplayTest, RealKeyPressReadsPressedHeldReleasedUp)
{
    RUN_CHILD_TESTS_ON_OWN_DISPLAY("KeyboardOnDisplayChild.*", childVariable);
}

TEST(KeyboardOnDisplayChild, ReadsKeysOfTheFocusedWindow)
{
    REQUIRE_CHILD_OF(childVariable, "KeyboardOnDisplayTest");

    std::vector<int> held;
    std::vector<int> tapped;
    {
        sf::Window window(sf::VideoMode(200, 200), windowTitle, sf::Style::Titlebar);
        window.setPosition(sf::Vector2i(0, 0));
        mivom::Keyboard keyboard;
        ASSERT_TRUE(xdotool(std::string("search --sync --name '") + windowTitle + "' windowfocus --sync"));
        frame(window, keyboard, sf::Keyboard::A);

        // A key held across frames.
        ASSERT_TRUE(xdotool("keydown a"));
        held.push_back(frameUntilChange(window, keyboard, sf::Keyboard::A, -1));
        held.push_back(frame(window, keyboard, sf::Keyboard::A));
        ASSERT_TRUE(xdotool("keyup a"));
        held.push_back(frameUntilChange(window, keyboard, sf::Keyboard::A, 2));
        held.push_back(frame(window, keyboard, sf::Keyboard::A));

        // A key pressed and released before the next frame looks at the window.
        ASSERT_TRUE(xdotool("key b"));
        tapped.push_back(frameUntilChange(window, keyboard, sf::Keyboard::B, -1));
        tapped.push_back(frame(window, keyboard, sf::Keyboard::B));
        tapped.push_back(frame(window, keyboard, sf::Keyboard::B));
        window.close();
    }
    mivom::EventManager::kill();

    EXPECT_EQ((std::vector<int>{1, 2, 0, -1}), held);
    EXPECT_EQ((std::vector<int>{1, 0, -1}), tapped);
}
