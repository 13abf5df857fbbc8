#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/GameProgram.h"
#include "support/OwnDisplay.h"

// Level B through the real program on an X server of its own, from a generated data tree:
// entered from the level page, played by the autopilot to the convoy's end and on to level C;
// an arcade run that player 2 joins and leaves by key; a pause closed with its resume button
// and one left with its quit button. The input script clicks the menu's buttons; the trace
// tells the game state and the level's sub-state frame by frame.

namespace
{
    using testing_support::GameProcess;
    using testing_support::GameRunOptions;
    using testing_support::textLines;
    using testing_support::traceValue;

    // The level page's buttons (its play button first), then the play button of the page that
    // follows a level's choice; a page listens one second after it opens.
    const char* const toLevelPage = "60 pointer 1000 130\n61 button left down\n63 button left up\n";
    const char* const storyB = "130 pointer 970 260\n131 button left down\n133 button left up\n";
    const char* const arcadeB = "130 pointer 975 520\n131 button left down\n133 button left up\n";
    const char* const play = "200 pointer 1050 170\n201 button left down\n203 button left up\n";
    // The options page's difficulty down arrow, before play: the easiest level.
    const char* const easiest = "186 pointer 148 458\n187 button left down\n189 button left up\n";

    /// Frame 204 is the level's first.
    const int levelStart = 204;

    /// A generated tree whose progression file opens every level (level B's own byte as
    /// given: story B needs only level A's, arcade B needs B's), volumes silent.
    bool prepareTree(const testing_support::GameTree& tree, bool levelBFinished)
    {
        if (!testing_support::generateGameData(tree.getRoot()))
            return false;
        std::string progression(331, '\0');
        progression[0] = progression[2] = 1;
        progression[1] = levelBFinished ? 1 : 0;
        tree.writeData("Commun/Progression.bin", progression);
        return true;
    }

    /// The first trace line that satisfies the test, from `from` on; empty when none does.
    template <class Test>
    std::string firstLine(const std::vector<std::string>& lines, Test test, std::size_t from = 0)
    {
        const std::size_t at = testing_support::findLine(lines, test, from);
        return at < lines.size() ? lines[at] : std::string();
    }

    long frameOf(const std::string& line)
    {
        return std::atol(traceValue(line, "frame").c_str());
    }

    bool requireTools()
    {
        return testing_support::hasCommand("Xvfb");
    }
}

TEST(LevelBProgramTest, StoryRunBeatsTheConvoyUnlocksLevelCAndStartsItsLoading)
{
    if (!requireTools())
        GTEST_SKIP() << "needs Xvfb";
    testing_support::GameTree tree;
    ASSERT_TRUE(prepareTree(tree, false));
    GameRunOptions options;
    options.script = std::string(toLevelPage) + storyB + easiest + play + "1 autopilot levelB\n";
    // The run starts half a second before the convoy, whose wagons are already beaten, so that
    // the fight fits the test's time; the cars' turns are LevelBConvoyTest's.
    options.environment.push_back("MIVO_SEAM_LEVELB_START=281.5,2");
    testing_support::OwnDisplay display("1920x1080x24");
    ASSERT_TRUE(display.isReady());
    GameProcess program;
    ASSERT_TRUE(program.start(tree, options));

    // Until level C's loader has run (state 5, level 3), or the time is up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(280);
    bool reachedC = false;
    while (!reachedC && program.isRunning() && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::vector<std::string> lines = textLines(program.getTrace());
        reachedC = !firstLine(lines, [](const std::string& line) {
                        return traceValue(line, "state") == "5" && traceValue(line, "level") == "3";
                    }).empty();
    }
    const std::vector<std::string> lines = textLines(program.getTrace());
    ASSERT_TRUE(reachedC) << "last frame: " << (lines.empty() ? "" : lines.back()) << "\n" << program.getOutput();

    const std::string entered = firstLine(lines, [](const std::string& line) { return traceValue(line, "state") == "4"; });
    EXPECT_EQ(levelStart, frameOf(entered));
    EXPECT_EQ("1", traceValue(entered, "sub"));
    EXPECT_FALSE(firstLine(lines, [](const std::string& line) { return traceValue(line, "sub") == "3"; }).empty())
        << "the convoy came";
    for (const char* phase : {"2", "3"})
        EXPECT_FALSE(firstLine(lines, [&](const std::string& line) { return traceValue(line, "boss") == phase; }).empty())
            << "convoy phase " << phase;
    const std::string asked = firstLine(lines, [](const std::string& line) { return traceValue(line, "pending") == "5"; });
    ASSERT_FALSE(asked.empty());
    EXPECT_GT(std::atof(traceValue(asked, "ship1").c_str()), 1550.0) << "the ship flew out to the right first";

    const std::vector<unsigned char> progression = tree.readData("Commun/Progression.bin");
    ASSERT_EQ(331u, progression.size());
    EXPECT_EQ(1, progression[1]) << "level B's byte";
    EXPECT_EQ(std::string::npos, program.getOutput().find("Unable to load")) << program.getOutput();
}

TEST(LevelBProgramTest, ArcadeRunPlayerTwoJoinsByKeyAndLeavesAgain)
{
    if (!requireTools())
        GTEST_SKIP() << "needs Xvfb";
    testing_support::GameTree tree;
    ASSERT_TRUE(prepareTree(tree, true));
    GameRunOptions options;
    options.script = std::string(toLevelPage) + arcadeB + play + "230 key Num2 tap\n280 key Num1 tap\n";
    options.frames = 300;
    const testing_support::GameRunResult run = testing_support::runGame(tree, options);
    ASSERT_EQ(0, run.status) << run.output;
    const std::vector<std::string> lines = textLines(run.trace);
    ASSERT_EQ(300u, lines.size());
    EXPECT_EQ("4", traceValue(lines[levelStart], "state"));
    EXPECT_EQ("", traceValue(lines[228], "ship2")) << "one player until the 2 key";
    EXPECT_EQ("50.00,400.00", traceValue(lines[229], "ship2")) << "ship 2 joins at its start";
    EXPECT_EQ("100.000", traceValue(lines[229], "ship2.hp"));
    EXPECT_NE("", traceValue(lines[278], "ship2"));
    EXPECT_EQ("", traceValue(lines[279], "ship2")) << "the 1 key sends ship 2 away";
    EXPECT_EQ("4", traceValue(lines.back(), "state"));
}

TEST(LevelBProgramTest, PauseShuttersResumeWithOneButtonAndQuitToTheMenuWithAnother)
{
    if (!requireTools())
        GTEST_SKIP() << "needs Xvfb";
    testing_support::GameTree tree;
    ASSERT_TRUE(prepareTree(tree, true));
    GameRunOptions options;
    options.script = std::string(toLevelPage) + arcadeB + play +
                     // Pause, wait for the shutters and the buttons, resume.
                     "250 key Escape tap\n310 pointer 250 200\n311 button left down\n313 button left up\n"
                     // Pause again and quit.
                     "400 key Escape tap\n460 pointer 1100 200\n461 button left down\n463 button left up\n";
    options.frames = 500;
    const testing_support::GameRunResult run = testing_support::runGame(tree, options);
    ASSERT_EQ(0, run.status) << run.output;
    const std::vector<std::string> lines = textLines(run.trace);
    ASSERT_EQ(500u, lines.size());
    EXPECT_EQ("1", traceValue(lines[248], "sub"));
    EXPECT_EQ("2", traceValue(lines[249], "sub")) << "paused at once";
    EXPECT_EQ("2", traceValue(lines[312], "sub")) << "paused until the resume button is let go";
    const std::string resumed = firstLine(lines, [](const std::string& line) { return traceValue(line, "sub") == "1"; }, 313);
    ASSERT_FALSE(resumed.empty());
    EXPECT_LT(frameOf(resumed), 360) << "the shutters open within a second";
    const float clockAtPause = std::stof(traceValue(lines[249], "clock.convoy"));
    EXPECT_FLOAT_EQ(clockAtPause, std::stof(traceValue(lines[300], "clock.convoy"))) << "pause stops the convoy clock";
    EXPECT_EQ("2", traceValue(lines[420], "sub"));
    EXPECT_EQ("4", traceValue(lines[461], "state"));
    const std::string menu = firstLine(lines, [](const std::string& line) { return traceValue(line, "state") == "1"; }, 400);
    ASSERT_FALSE(menu.empty()) << "quit leaves for the menu";
    EXPECT_EQ(463, frameOf(menu));
    EXPECT_EQ("1", traceValue(lines.back(), "state"));
}

#endif
