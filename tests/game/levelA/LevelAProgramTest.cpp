#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "support/GameProgram.h"
#include "support/OwnDisplay.h"

// Level A end to end: the real program from a generated tree, entered from the menu by the
// input script's pointer and keys, played by a test autopilot, frame-exact under the seams.

using testing_support::GameRunOptions;
using testing_support::GameRunResult;
using testing_support::GameTree;
using testing_support::textLines;
using testing_support::traceValue;

namespace
{
    /// Story A from the menu: play, story A, play on the options page; the pause key held
    /// through the intro skips the tutorial; then the autopilot; then Escape pressed now and
    /// then, which skips the boss's radio text (the autopilot keeps it from pausing).
    std::string storyScript(const char* autopilot)
    {
        std::string script =
            "60 pointer 1000 130\n61 button left down\n63 button left up\n"
            "70 pointer 610 260\n71 button left down\n73 button left up\n"
            "80 pointer 1050 170\n81 button left down\n83 button left up\n"
            "90 key Escape down\n200 key Escape up\n";
        script += "84 autopilot " + std::string(autopilot) + "\n";
        for (int frame = 400; frame < 6000; frame += 10)
            script += std::to_string(frame) + " key Escape down\n" + std::to_string(frame + 2) + " key Escape up\n";
        return script;
    }

    /// The index of the first line whose keys hold these values; -1 when none does.
    long firstLine(const std::vector<std::string>& lines, std::initializer_list<std::pair<const char*, const char*>> keys)
    {
        const std::size_t at = testing_support::findLine(lines, [&](const std::string& line) {
            return testing_support::traceHas(line, keys);
        });
        return at < lines.size() ? static_cast<long>(at) : -1;
    }

    /// Every line of the output is the display's vertical sync notice.
    void expectNoDataLines(const std::string& output)
    {
        for (const std::string& line : textLines(output))
            EXPECT_EQ("Setting vertical sync not supported", line);
    }
}

#define REQUIRE_XVFB()                                  \
    do                                                  \
    {                                                   \
        if (!testing_support::hasCommand("Xvfb"))       \
            GTEST_SKIP() << "needs Xvfb";               \
    } while (false)

TEST(LevelAProgramTest, StoryFromTheMenuThroughTheBossUnlocksLevelBAndLoadsIt_InvulnerableAutopilot)
{
    REQUIRE_XVFB();
    GameTree tree;
    ASSERT_TRUE(testing_support::generateGameData(tree.getRoot()));
    GameRunOptions options;
    options.script = storyScript("levelA-invulnerable");
    options.frames = 3100;
    const GameRunResult run = testing_support::runGame(tree, options, 280.0);
    EXPECT_EQ(0, run.status) << run.output;
    const std::vector<std::string> lines = textLines(run.trace);
    ASSERT_FALSE(lines.empty());

    const long entered = firstLine(lines, {{"state", "3"}, {"sub", "0"}});
    ASSERT_GE(entered, 0) << "level A entered from the menu";
    const long play = firstLine(lines, {{"state", "3"}, {"sub", "1"}});
    ASSERT_GT(play, entered) << "the tutorial skipped";
    EXPECT_LT(firstLine(lines, {{"state", "3"}, {"sub", "5"}}), play);
    const long boss = firstLine(lines, {{"state", "3"}, {"sub", "3"}});
    ASSERT_GT(boss, play) << "the waves end with the first track";
    EXPECT_EQ("0", traceValue(lines[static_cast<std::size_t>(boss)], "enemies"));
    const long fight = firstLine(lines, {{"state", "3"}, {"boss", "2"}});
    ASSERT_GT(fight, boss);
    const long destroyed = firstLine(lines, {{"state", "3"}, {"boss", "3"}});
    ASSERT_GT(destroyed, fight) << "the heart destroyed";
    const long levelB = firstLine(lines, {{"state", "4"}, {"level", "2"}});
    ASSERT_GT(levelB, destroyed) << "level B loaded after level A";
    EXPECT_EQ("4", traceValue(lines[static_cast<std::size_t>(levelB - 1)], "pending")) << "requested by level A";

    const std::vector<unsigned char> file = tree.readData("Commun/Progression.bin");
    ASSERT_EQ(331u, file.size());
    EXPECT_EQ(1, file[0]) << "level A finished";
    expectNoDataLines(run.output);
}

TEST(LevelAProgramTest, StoryLostPlaysTheGameOverVideoThenShowsTheHiScorePage)
{
    REQUIRE_XVFB();
    GameTree tree;
    ASSERT_TRUE(testing_support::generateGameData(tree.getRoot()));
    GameRunOptions options;
    options.script = storyScript("levelA-ram");
    options.frames = 2400;
    const GameRunResult run = testing_support::runGame(tree, options, 280.0);
    EXPECT_EQ(0, run.status) << run.output;
    const std::vector<std::string> lines = textLines(run.trace);

    const long lost = firstLine(lines, {{"state", "3"}, {"sub", "6"}});
    ASSERT_GE(lost, 0) << "the ship rammed the enemies until no life was left\n" << lines.back();
    EXPECT_EQ("-1", traceValue(lines[static_cast<std::size_t>(lost)], "lives1"));
    ASSERT_LT(static_cast<std::size_t>(lost + 1), lines.size());
    // The game-over handler plays the video inside the next frame, which ends on the hi-score
    // page of the menu.
    const std::string after = lines[static_cast<std::size_t>(lost + 1)];
    EXPECT_EQ("1", traceValue(after, "state"));
    EXPECT_EQ("5", traceValue(after, "page"));
    const std::vector<unsigned char> file = tree.readData("Commun/Progression.bin");
    ASSERT_EQ(331u, file.size());
    EXPECT_EQ(0, file[0]) << "level A not finished";
    expectNoDataLines(run.output);
}

#endif
