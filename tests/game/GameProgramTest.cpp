/*
 * Starts the game as a separate process and judges it from outside: by its window's size, icon and
 * id, its exit status, its output, and a trace with one line for each frame. One test acts as the
 * user through X calls on the live window. The others hand the program a script whose lines begin
 * with a frame number, let it run to its end and then look up values by key in the trace line of a
 * chosen frame. A run gets its own tree, so files left by one cannot reach another. Each test
 * begins with REQUIRE_GAME_SEAMS and is skipped where the build or the machine cannot support it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/GameProgram.h"
#include "support/OwnDisplay.h"
#include "support/X11Window.h"

// The real game program, run from a small tree that each test writes, on an X display of
// its own.

using testing_support::GameProcess;
using testing_support::GameRunOptions;
using testing_support::GameRunResult;
using testing_support::GameTree;
using testing_support::textLines;
using testing_support::traceValue;

namespace
{
    const char* const title = "Lumivane";

    typedef std::pair<unsigned long, unsigned long> IconSize;

    /// Waits until a window with the title has that size and icon (the program gives a new
    /// window its icon just after it appears); its id, 0 when none did in time.
    unsigned long waitForWindow(unsigned width, unsigned height, IconSize icon, double seconds)
    {
        // The steady clock does not jump when the system time is set, so the wait is neither cut
        // short nor drawn out.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline)
        {
            // Looked up afresh on each pass, since a window that is made again has another id and
            // an old one would no longer answer.
            const unsigned long window = testing_support::x11FindWindow(title);
            // The test for 0 stands first, so size and icon are asked only of a window that was
            // found.
            if (window && testing_support::x11WindowSize(window) == std::make_pair(width, height) &&
                testing_support::x11WindowIconSize(window) == icon)
                return window;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return 0;
    }

    /// The trace line of a frame (numbered from 1); empty when there is none.
    std::string frameLine(const std::string& trace, std::size_t frame)
    {
        const std::vector<std::string> lines = textLines(trace);
        // Frame 1 is lines[0]. Frame 0 and frames past the end of a run that stopped early give an
        // empty string instead of an index out of range.
        return frame >= 1 && frame <= lines.size() ? lines[frame - 1] : std::string();
    }

    // Turns the build switch into a value, so the tests compile in both kinds of build and can
    // report a skip instead of vanishing.
    bool hasSeams()
    {
#ifdef MIVO_TEST_SEAMS
        return true;
#else
        return false;
#endif
    }
}

// GTEST_SKIP returns from the function it stands in, so this has to be a macro used directly in
// the test body: in a helper function it would leave only the helper, and the test would run on.
// The do-while makes it a single statement that takes a semicolon.
#define REQUIRE_GAME_SEAMS()                                                         \
    do                                                                               \
    {                                                                                \
        if (!hasSeams())                                                             \
            GTEST_SKIP() << "needs a build with MIVO_TEST_SEAMS on (scripts/test)";  \
        if (!testing_support::hasCommand("Xvfb"))                                    \
            GTEST_SKIP() << "needs Xvfb";                                            \
    } while (false)

TEST(GameProgramTest, OpensWidescreenWindowWithIconKeepsItsShapeAndClosesWithStatusZero)
{
    REQUIRE_GAME_SEAMS();
    struct Case
    {
        const char* name;
        unsigned iconWidth, iconHeight;  // 0: no icon file
        // 0 x 0 stands for a window without an icon, expected both when the file is missing and
        // when it is one pixel too narrow (49 x 38).
        unsigned long shownWidth, shownHeight;
    };
    const Case cases[] = {
        {"icon of the right size", 50, 38, 50, 38},
        {"icon file missing", 0, 0, 0, 0},
        {"icon smaller than 50 x 38", 49, 38, 0, 0},
        {"icon larger: its top-left 50 x 38", 64, 64, 50, 38},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameTree tree;
        if (c.iconWidth)
            tree.writeDataPng("Commun/myicon2.png", c.iconWidth, c.iconHeight, sf::Color(200, 30, 30));
        // Locals are destroyed in reverse order, so the process object declared below goes before
        // the display and the tree it uses.
        testing_support::OwnDisplay display("1920x1080x24");
        ASSERT_TRUE(display.isReady());
        GameProcess program;
        ASSERT_TRUE(program.start(tree, GameRunOptions()));

        const IconSize icon(c.shownWidth, c.shownHeight);
        // Start-up gets a long wait of its own; the shorter one below then covers only size and
        // icon, so a failure tells which of the two went wrong.
        ASSERT_NE(0u, program.waitForWindow(title, 60)) << program.getOutput();
        const unsigned long window = waitForWindow(1600, 900, icon, 10);
        ASSERT_NE(0u, window) << "a 1600 x 900 window with an icon of " << icon.first << " x " << icon.second;
        EXPECT_EQ(title, testing_support::x11WindowTitle(window));
        // A window of the right shape is left alone (making it again would give it a new id).
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(window, testing_support::x11FindWindow(title));

        // The user makes the window 1000 x 700: the next frame gives it the 16:9 shape back.
        ASSERT_TRUE(testing_support::x11ResizeWindow(window, 1000, 700));
        // The height is kept and the width follows from it: 700 * 16 / 9 = 1244.4, cut to 1244.
        // The id found here may differ from the old one, so the close request goes to this one.
        const unsigned long reshaped = waitForWindow(1244, 700, icon, 30);
        ASSERT_NE(0u, reshaped) << program.getOutput();

        ASSERT_TRUE(testing_support::x11RequestClose(reshaped));
        EXPECT_EQ(0, program.wait(60)) << program.getOutput();

        // Frame by frame: the frame that found 1000 x 700 left 1244 x 700, and no frame left
        // the window out of shape.
        bool reshapedInOneFrame = false;
        for (const std::string& line : textLines(program.getTrace()))
        {
            // The value holds the size a frame found and the size it left, as in
            // "1000x700,1244x700".
            const std::string window = traceValue(line, "window");
            // Takes the part after the comma. Without a comma, find gives npos, and npos + 1 wraps
            // to 0, so the whole text is compared and shown in the failure.
            const std::string after = window.substr(window.find(',') + 1);
            EXPECT_TRUE(after == "1600x900" || after == "1244x700") << line;
            reshapedInOneFrame = reshapedInOneFrame || window == "1000x700,1244x700";
        }
        EXPECT_TRUE(reshapedInOneFrame) << program.getTrace();
        EXPECT_EQ(std::string::npos, program.getOutput().find("exception")) << program.getOutput();
    }
}

TEST(GameProgramTest, ScriptedRunsFollowTheirScriptFrameByFrame)
{
    REQUIRE_GAME_SEAMS();
    struct Check
    {
        std::size_t frame;
        const char* key;
        const char* value;
    };
    struct Case
    {
        const char* name;
        const char* script;
        // The number of frames to run; 0 in the case whose script ends the run itself with a
        // close.
        long frames;
        std::size_t lines;  // the frames the run lasted
        std::vector<Check> checks;
    };
    // A key reads 1 in the frame it goes down, 2 while held and 0 in the frame it comes up, then
    // leaves the list: Z down at 2 and up at 5 gives 25:1, 25:2, 25:2, 25:0 and "-". A resize
    // scripted for frame 3 is not yet seen by that frame; frame 4 finds 1000x700 and corrects it.
    const Case cases[] = {
        {"a key held three frames, then released",
         "2 key Z down\n5 key Z up\n",
         7,
         7,
         {{1, "keys", "-"}, {2, "keys", "25:1"}, {3, "keys", "25:2"}, {4, "keys", "25:2"}, {5, "keys", "25:0"},
          {6, "keys", "-"}}},
        {"every frame lasts 0.02 s for the game",
         "",
         3,
         3,
         {{1, "dt", "0.020"}, {3, "dt", "0.020"}, {1, "state", "1"}, {3, "frame", "3"}}},
        {"a resize is undone in the next frame",
         "3 resize 1000 700\n",
         5,
         5,
         {{3, "window", "1600x900,1600x900"}, {4, "window", "1000x700,1244x700"}, {5, "window", "1244x700,1244x700"}}},
        {"pointer, mouse button and a pad that rests its trigger at -100",
         "2 pointer 120 340\n2 button left down\n3 pad 1 axis Z -100\n3 pad 1 connect\n4 pad 1 button 7 tap\n",
         5,
         5,
         {{2, "pointer", "120,340"},
          {2, "buttons", "0:1"},
          {3, "axes1", "0.000,0.000,-100.000,0.000,0.000,0.000,0.000,0.000"},
          {4, "pad1", "7:1"},
          {5, "pad1", "7:0"}}},
        {"Shift+Escape in the menu keeps the menu", "2 key Escape tap shift\n", 3, 3, {{2, "keys", "36:1"}, {2, "state", "1"}}},
        {"a close request ends the run after its frame", "4 close\n", 0, 4, {{4, "state", "1"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameTree tree;
        GameRunOptions options;
        options.script = c.script;
        options.frames = c.frames;
        const GameRunResult run = testing_support::runGame(tree, options);
        EXPECT_EQ(0, run.status) << run.output;
        // The count catches a run that stopped early or went on too long, which the checks of
        // single frames could miss.
        EXPECT_EQ(c.lines, textLines(run.trace).size()) << run.trace;
        for (const Check& check : c.checks)
            EXPECT_EQ(check.value, traceValue(frameLine(run.trace, check.frame), check.key))
                << "frame " << check.frame << ": " << frameLine(run.trace, check.frame);
    }
}

TEST(GameProgramTest, SameSeedAndScriptGiveByteIdenticalTraces)
{
    REQUIRE_GAME_SEAMS();
    // Mixes keys, pointer, buttons, wheel, pad, resize and autopilot, so that a source of input
    // whose timing varies between runs would show up as a difference.
    const char* const script =
        "2 key Z down\n6 key Z up\n3 pointer 800 450\n4 button right tap\n5 wheel -2\n"
        "6 pad 0 axis Y -100\n6 pad 0 connect\n9 pad 0 axis Y 30\n10 resize 1000 700\n12 key Escape tap shift\n"
        "14 autopilot idle\n";
    GameRunOptions options;
    options.script = script;
    options.frames = 40;
    options.seed = 1234;

    GameTree first;
    GameTree second;
    const GameRunResult one = testing_support::runGame(first, options);
    const GameRunResult two = testing_support::runGame(second, options);
    // Both runs must have succeeded before their traces are compared, or two runs that failed
    // alike would count as equal.
    ASSERT_EQ(0, one.status) << one.output;
    ASSERT_EQ(0, two.status) << two.output;
    EXPECT_EQ(40u, textLines(one.trace).size());
    EXPECT_EQ(one.trace, two.trace);

    // The trace follows the input: another script gives another trace.
    options.script = "2 key Q down\n";
    GameTree third;
    const GameRunResult other = testing_support::runGame(third, options);
    ASSERT_EQ(0, other.status) << other.output;
    EXPECT_NE(one.trace, other.trace);
}

TEST(GameProgramTest, BrokenScriptEndsTheRunWithOneLineNamingIt)
{
    REQUIRE_GAME_SEAMS();
    // One fault each: an unknown key name, a frame below 1, a pad number that is refused and an
    // unknown autopilot.
    const char* const scripts[] = {"3 key Nokey down\n", "0 close\n", "1 pad 9 connect\n", "2 autopilot nobody\n"};
    for (const char* script : scripts)
    {
        SCOPED_TRACE(script);
        GameTree tree;
        GameRunOptions options;
        options.script = std::string("# a comment first\n") + script;
        const GameRunResult run = testing_support::runGame(tree, options, 60);
        EXPECT_EQ(2, run.status) << run.output;
        EXPECT_NE(std::string::npos, run.output.find("script.txt, line 2: ")) << run.output;
        // The autopilot fault belongs to frame 2, yet frame 1 must not run either: the script has
        // to be checked whole beforehand.
        EXPECT_TRUE(run.trace.empty()) << "stopped before the first frame";
    }
}
