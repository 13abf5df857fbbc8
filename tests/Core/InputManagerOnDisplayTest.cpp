#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <SFML/Window/Window.hpp>

#include "Core/EventManager.h"
#include "Core/InputManager.h"
#include "Core/Keyboard.h"
#include "Core/SFMLManager.h"
#include "GUI/GUIManager.h"
#include "support/Display.h"
#include "support/OwnDisplay.h"

using mivom::InputManager;
using mivom::SFMLManager;
using testing_support::xdotool;

namespace
{
    const char* const gameTitle = "mivo input manager test";
    const char* const otherTitle = "mivo another window";

    /// Set in the environment of the child process that opens the windows.
    const char* const childVariable = "MIVO_INPUT_MANAGER_DISPLAY_CHILD";

    /// One engine frame as far as input goes: the manager's frame step, then the window's
    /// events handed out, which are freed at the frame's end. Gives what read says then.
    int frame(const std::function<int()>& read)
    {
        InputManager::getInstance()->update();
        mivom::EventManager::getInstance()->pollEvents();
        const int reading = read();
        mivom::EventManager::getInstance()->clearEvents();
        return reading;
    }

    /// Runs frames until read gives something else than from; gives that reading.
    int frameUntilChange(const std::function<int()>& read, int from)
    {
        int reading = from;
        for (int i = 0; i < 2000 && reading == from; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            reading = frame(read);
        }
        return reading;
    }

    bool focus(const char* title)
    {
        return xdotool(std::string("search --sync --name '^") + title + "$' windowfocus --sync");
    }
}

TEST(InputManagerOnDisplayTest, FocusMovingAwayReleasesAHeldKeyAndCaptureBindsARealKey)
{
    RUN_CHILD_TESTS_ON_OWN_DISPLAY("InputManagerOnDisplayChild.*", childVariable);
}

TEST(InputManagerOnDisplayChild, FollowsTheRealFocusAndBindsTheCapturedKey)
{
    REQUIRE_CHILD_OF(childVariable, "InputManagerOnDisplayTest");

    std::vector<int> heldThenFocusLost;
    std::vector<int> captured;
    int boundKey = -1;
    {
        SFMLManager* sfml = SFMLManager::getInstance();
        sfml->setTitle(gameTitle);
        sfml->setFramerateLimit(0);
        ASSERT_TRUE(sfml->setVideoMode(200, 200, false, 32));
        sfml->createWindow();
        sfml->getWindow()->setPosition(sf::Vector2i(0, 0));
        sf::Window other(sf::VideoMode(100, 100), otherTitle, sf::Style::Titlebar);
        other.setPosition(sf::Vector2i(300, 0));

        InputManager* input = InputManager::getInstance();
        input->createDevices();
        mivom::Keyboard* keyboard = input->getKeyboard(0);
        auto keyA = [keyboard] { return static_cast<int>(keyboard->getKeyState(sf::Keyboard::A)); };

        // A key held down, then the focus taken by another window: the key-up goes there.
        ASSERT_TRUE(focus(gameTitle));
        frame(keyA);
        ASSERT_TRUE(xdotool("keydown a"));
        heldThenFocusLost.push_back(frameUntilChange(keyA, -1));
        heldThenFocusLost.push_back(frame(keyA));
        ASSERT_TRUE(focus(otherTitle));
        heldThenFocusLost.push_back(frame(keyA));
        heldThenFocusLost.push_back(frame(keyA));
        EXPECT_FALSE(input->hasFocus());
        ASSERT_TRUE(xdotool("keyup a"));
        heldThenFocusLost.push_back(frame(keyA));

        // Back in the game window, the next key rebinds a bound action.
        ASSERT_TRUE(focus(gameTitle));
        frame(keyA);
        EXPECT_TRUE(input->hasFocus());
        input->addShortcut(1, mivom::KeyboardDevice, 0, sf::Keyboard::Up);
        input->startCapture(1);
        auto action = [input] { return input->getActionState(1); };
        ASSERT_TRUE(xdotool("keydown q"));
        captured.push_back(frameUntilChange(action, -1));
        captured.push_back(frame(action));
        ASSERT_TRUE(xdotool("keyup q"));
        captured.push_back(frameUntilChange(action, 2));
        captured.push_back(frame(action));
        boundKey = input->findShortcut(1)->getKey();
        EXPECT_FALSE(input->isCapturing());

        other.close();
        InputManager::kill();
        sfml->destroyWindow();
    }
    mivom::EventManager::kill();
    SFMLManager::kill();
    mivom::GUIManager::kill();

    EXPECT_EQ((std::vector<int>{1, 2, 0, -1, -1}), heldThenFocusLost);
    EXPECT_EQ((std::vector<int>{1, 2, 0, -1}), captured);
    EXPECT_EQ(sf::Keyboard::Q, boundKey);
}
