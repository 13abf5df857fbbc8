#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SFML/Window/Window.hpp>

#include "Core/EventManager.h"
#include "Core/Keyboard.h"
#include "support/Display.h"

extern char** environ;

namespace
{
    const char* const windowTitle = "mivo keyboard device test";

    /// Set in the environment of the child process that opens the window.
    const char* const childVariable = "MIVO_KEYBOARD_DISPLAY_CHILD";

    /// An X server of the test's own, since keyboard focus is per display; DISPLAY points
    /// at it while the object lives.
    class OwnDisplay
    {
    public:
        OwnDisplay()
        {
            const char* previous = std::getenv("DISPLAY");
            hadDisplay = previous != nullptr;
            previousDisplay = previous ? previous : "";

            int channel[2];
            if (pipe(channel) != 0)
                return;
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_adddup2(&actions, channel[1], 3);
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
            std::vector<std::string> words = {"Xvfb", "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten", "tcp"};
            std::vector<char*> arguments;
            for (std::string& word : words)
                arguments.push_back(&word[0]);
            arguments.push_back(nullptr);
            if (posix_spawnp(&server, "Xvfb", &actions, nullptr, arguments.data(), environ) != 0)
                server = 0;
            posix_spawn_file_actions_destroy(&actions);
            close(channel[1]);

            // Xvfb writes the number of the display it took once it is ready.
            std::string number;
            char c;
            while (server && read(channel[0], &c, 1) == 1 && c != '\n')
                number += c;
            close(channel[0]);
            if (!number.empty())
                setenv("DISPLAY", (":" + number).c_str(), 1);
            ready = !number.empty();
        }

        ~OwnDisplay()
        {
            if (hadDisplay)
                setenv("DISPLAY", previousDisplay.c_str(), 1);
            else
                unsetenv("DISPLAY");
            if (server)
            {
                kill(server, SIGTERM);
                waitpid(server, nullptr, 0);
            }
        }

        bool isReady() const { return ready; }

    private:
        pid_t server = 0;
        bool ready = false;
        bool hadDisplay = false;
        std::string previousDisplay;
    };

    bool hasCommand(const char* name)
    {
        return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
    }

    /// Sends input with xdotool to the display in DISPLAY; true when it worked.
    bool xdotool(const std::string& arguments)
    {
        return std::system(("timeout 20 xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
    }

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
    if (!hasCommand("Xvfb") || !hasCommand("xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool";
    OwnDisplay display;
    ASSERT_TRUE(display.isReady());

    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    std::string program = self;
    std::string filter = "--gtest_filter=KeyboardOnDisplayChild.*";
    char* arguments[] = {&program[0], &filter[0], nullptr};

    setenv(childVariable, "1", 1);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ);
    unsetenv(childVariable);
    ASSERT_EQ(0, spawned);

    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status)) << "the child's test failed; see its output above";
}

TEST(KeyboardOnDisplayChild, ReadsKeysOfTheFocusedWindow)
{
    if (!std::getenv(childVariable))
        GTEST_SKIP() << "runs inside KeyboardOnDisplayTest";
    testing_support::keepGLDriverLoaded();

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
