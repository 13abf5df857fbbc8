#ifndef TESTS_SUPPORT_OWNDISPLAY_H
#define TESTS_SUPPORT_OWNDISPLAY_H

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/Display.h"

extern char** environ;

namespace testing_support
{
    /// An X server of the test's own (keyboard focus is per display); DISPLAY points at it
    /// while the object lives.
    class OwnDisplay
    {
    public:
        explicit OwnDisplay(const std::string& screen = "640x480x24")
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
            std::vector<std::string> words = {"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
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

        OwnDisplay(const OwnDisplay&) = delete;
        OwnDisplay& operator=(const OwnDisplay&) = delete;

        bool isReady() const { return ready; }

    private:
        pid_t server = 0;
        bool ready = false;
        bool hadDisplay = false;
        std::string previousDisplay;
    };

    inline bool hasCommand(const char* name)
    {
        return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
    }

    /// Sends input with xdotool to the display in DISPLAY; true when it worked.
    inline bool xdotool(const std::string& arguments)
    {
        return std::system(("timeout 20 xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
    }

    /// Runs this test program again, limited to the tests that the filter names, with the
    /// variable set in its environment; the child's exit status (-1 when it did not run or
    /// did not exit). The window library keeps its X connection for the whole process, so a
    /// test whose X server must go away again opens its windows in a child.
    inline int runTestsInChild(const std::string& filter, const char* variable)
    {
        char self[4096] = {};
        if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
            return -1;
        std::string program = self;
        std::string filterArgument = "--gtest_filter=" + filter;
        char* arguments[] = {&program[0], &filterArgument[0], nullptr};

        setenv(variable, "1", 1);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ);
        unsetenv(variable);
        if (spawned != 0)
            return -1;
        int status = 0;
        if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }
}

/// The parent's part of a test whose windows open in a child process: skips without Xvfb
/// or xdotool, else starts an X server of the test's own and runs this program's tests that
/// the filter names there, with the variable set; the test fails when they fail.
#define RUN_CHILD_TESTS_ON_OWN_DISPLAY(filter, variable)                                           \
    do                                                                                             \
    {                                                                                              \
        if (!testing_support::hasCommand("Xvfb") || !testing_support::hasCommand("xdotool"))       \
            GTEST_SKIP() << "needs Xvfb and xdotool";                                              \
        testing_support::OwnDisplay display;                                                       \
        ASSERT_TRUE(display.isReady());                                                            \
        EXPECT_EQ(0, testing_support::runTestsInChild(filter, variable))                           \
            << "the child's test failed; see its output above";                                    \
    } while (false)

/// The child's part: skips unless the variable is set (outside the child it has nothing to
/// do; the named parent test runs it), else keeps the GL driver loaded for the process.
#define REQUIRE_CHILD_OF(variable, parent)                                                         \
    do                                                                                             \
    {                                                                                              \
        if (!std::getenv(variable))                                                                \
            GTEST_SKIP() << "runs inside " parent;                                                 \
        testing_support::keepGLDriverLoaded();                                                     \
    } while (false)

#endif
