#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "platform/WebPage.h"
#include "support/TempDir.h"

// Programs started for the user (the web browser): no shell between the caller and the
// program, no wait, and no zombie left once they end.

namespace
{
    /// The process's state letter in /proc (R, S, Z, ...), or 0 once it is gone.
    char processState(int pid)
    {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            return 0;
        const std::size_t close = line.rfind(')');
        return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
    }

    /// Waits until the process is gone (reaped); false when it is still there after the time.
    bool waitUntilGone(int pid, double seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (::kill(pid, 0) != 0 && errno == ESRCH)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
}

TEST(WebPageTest, ArgumentsReachTheProgramAsTheyStandWithNoShell)
{
    testing_support::TempDir dir;
    // Every word a shell would read twice: blanks, separators, substitutions, quotes, globs.
    // Through a shell, touch would have made "a" and "b; ..." would have run.
    const std::string name = dir.path() + "a b; touch injected $(touch sub) `x` 'q' \"w\" * ~ |&";
    const int pid = platform::startDetachedProgram("touch", {name});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitUntilGone(pid, 20));
    EXPECT_TRUE(std::filesystem::exists(name));
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(1u, files) << "the one file, under its whole name";
}

TEST(WebPageTest, ReturnsWhileTheProgramRunsAndItsEndLeavesNoZombie)
{
    testing_support::TempDir dir;
    const std::string done = dir.path() + "done";
    const int pid = platform::startDetachedProgram("sh", {"-c", "sleep 0.3; : > \"$1\"", "sh", done});
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(std::filesystem::exists(done)) << "the call does not wait for the program";
    EXPECT_NE('Z', processState(pid));
    // Once it ends, its exit status is collected: the process is gone, not a zombie.
    EXPECT_TRUE(waitUntilGone(pid, 20)) << "state " << processState(pid);
    EXPECT_TRUE(std::filesystem::exists(done));
}

TEST(WebPageTest, ADescriptorOfTheGameIsNotHandedToTheProgram)
{
    testing_support::TempDir dir;
    const std::string held = dir.write("held", "x");
    const int fd = ::open(held.c_str(), O_RDONLY);  // no close-on-exec
    ASSERT_GE(fd, 3);
    const std::string report = dir.path() + "report";
    const int pid = platform::startDetachedProgram(
        "sh", {"-c", "if [ -e /proc/self/fd/" + std::to_string(fd) + " ]; then echo open; else echo closed; fi > \"$1\"",
               "sh", report});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitUntilGone(pid, 20));
    ::close(fd);
    EXPECT_EQ("closed\n", testing_support::TempDir::read(report));
}

TEST(WebPageTest, AProgramThatCannotBeFoundGivesNoProcess)
{
    EXPECT_EQ(0, platform::startDetachedProgram("no-such-program-of-mivo", {"https://example.com/"}));
    EXPECT_EQ(0, platform::startDetachedProgram("/nonexistent/xdg-open", {}));
}
