#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/DrivenGame.h"

// Level C through the real program: entered from the menu's level page in story mode, played by
// the level's autopilot, on a generated data tree and an X display of its own. The level starts
// further along its ground (MIVO_SEAM_LEVELC_CAMERA) so that a run reaches the mini boss or the
// boss in a short time.

using testing_support::GameRunOptions;
using testing_support::textLines;
using testing_support::traceValue;

namespace
{
    typedef testing_support::DrivenGame::Bytes Bytes;

    /// From the main page: play, story level C, then the options page's play button; the
    /// autopilot takes player 1 once the level is entered.
    const char* const storyLevelCMenu =
        "55 pointer 1000 130\n56 button left down\n58 button left up\n"
        "70 pointer 1330 260\n71 button left down\n73 button left up\n"
        "85 pointer 1050 170\n86 button left down\n88 button left up\n";

    const std::string storyLevelCScript = std::string(storyLevelCMenu) + "90 autopilot levelC\n";

    /// Levels A and B finished, both volumes 0, no scores.
    Bytes progressionBeforeLevelC()
    {
        Bytes bytes(331, 0);
        bytes[0] = 1;
        bytes[1] = 1;
        return bytes;
    }

    class LevelCRun : public testing_support::DrivenGame
    {
    public:
        LevelCRun(const std::string& script, int startCameraX)
            : DrivenGame(options(script, startCameraX), progressionBeforeLevelC())
        {
        }

        /// The last trace line of level C.
        std::string lastLevelFrame() const
        {
            std::string last;
            for (const std::string& line : textLines(program.getTrace()))
                if (traceValue(line, "state") == "5")
                    last = line;
            return last;
        }

        /// No line of the output tells of missing data or a failure.
        void expectNoMissingData() const
        {
            for (const std::string& line : textLines(program.getOutput()))
            {
                EXPECT_EQ(std::string::npos, line.find("rror")) << line;
                EXPECT_EQ(std::string::npos, line.find("nable")) << line;
                EXPECT_EQ(std::string::npos, line.find("ailed")) << line;
                EXPECT_EQ(std::string::npos, line.find("issing")) << line;
            }
        }

    private:
        static GameRunOptions options(const std::string& script, int startCameraX)
        {
            GameRunOptions options;
            options.script = script;
            options.environment.push_back("MIVO_SEAM_LEVELC_CAMERA=" + std::to_string(startCameraX));
            return options;
        }
    };

    /// How long a wait for the level's progress may take: the level plays slowly under the
    /// sanitizers.
    const double levelWait = 200;

    bool inLevelC(const std::string& line)
    {
        return traceValue(line, "state") == "5" && !traceValue(line, "sub").empty();
    }
}

#define REQUIRE_LEVEL_TOOLS()                                                                           \
    do                                                                                                  \
    {                                                                                                   \
        if (!testing_support::hasCommand("Xvfb") || !testing_support::hasCommand("xdotool"))            \
            GTEST_SKIP() << "needs Xvfb and xdotool";                                                   \
    } while (false)

TEST(LevelCProgramTest, StoryBossFightWinsTheGameAndTheNameEntersTheStoryTable)
{
    REQUIRE_LEVEL_TOOLS();
    // From the last waves before the boss, so that the players have points to enter.
    LevelCRun run(storyLevelCScript, 54000);
    ASSERT_TRUE(run.isReady()) << run.program.getOutput();

    ASSERT_TRUE(run.waitFor(inLevelC, levelWait));
    const long entered = run.frameNumber();
    ASSERT_TRUE(run.waitFrames(2));
    for (const std::string& line : textLines(run.program.getTrace()))
        if (std::atol(traceValue(line, "frame").c_str()) > entered)
        {
            EXPECT_EQ("3", traceValue(line, "sub")) << "a first visit plays from its first frame";
            break;
        }
    ASSERT_TRUE(run.waitFor([](const std::string& line) { return traceValue(line, "boss") == "2"; }, levelWait))
        << run.lastFrame();
    ASSERT_TRUE(run.waitFor([](const std::string& line) { return traceValue(line, "boss") == "3"; }, 250))
        << run.lastFrame();

    // Won: the last progression byte, the video, then the hi-score page asking for a name.
    ASSERT_TRUE(run.waitFor([](const std::string& line) {
        return traceValue(line, "page") == "5" && traceValue(line, "entry") == "20";
    }, 60)) << run.lastFrame();
    const Bytes file = run.progression();
    ASSERT_EQ(331u, file.size());
    EXPECT_EQ(Bytes({1, 1, 1}), Bytes(file.begin(), file.begin() + 3));
    EXPECT_EQ(run.manifest.imageColour("M_HiScr_bck"), run.screenAt(1500, 850));
    const std::string finalFrame = run.lastLevelFrame();
    const std::int32_t score = std::atoi(traceValue(finalFrame, "score1").c_str());
    EXPECT_GT(score, 0);
    EXPECT_EQ("0", traceValue(finalFrame, "enemies")) << "the boss fight has no other enemies";

    // The name, typed on the keyboard, into the story table's first line.
    ASSERT_TRUE(run.click(400, 330));
    ASSERT_TRUE(run.waitFor([](const std::string& line) { return traceValue(line, "entry") == "30"; }, levelWait));
    ASSERT_TRUE(run.key("BackSpace"));
    for (const char* letter : {"Z", "O", "E"})
        ASSERT_TRUE(run.key(std::string("shift+") + letter));
    ASSERT_TRUE(run.key("Return"));
    ASSERT_TRUE(run.waitFor([](const std::string& line) {
        return traceValue(line, "page") == "5" && traceValue(line, "entry").empty();
    }, levelWait));
    Bytes entry(16, 0);
    std::memcpy(entry.data(), "ZOE", 3);
    std::memcpy(entry.data() + 12, &score, 4);
    const Bytes saved = run.progression();
    ASSERT_EQ(331u, saved.size());
    EXPECT_EQ(entry, Bytes(saved.begin() + 11, saved.begin() + 27));

    ASSERT_TRUE(run.key("Escape"));
    EXPECT_EQ(0, run.leave(10.0)) << "status 0";
    run.expectNoMissingData();
}

TEST(LevelCProgramTest, MiniBossFightHoldsTheScriptThenPauseQuitsAndASecondVisitOpensThePanels)
{
    REQUIRE_LEVEL_TOOLS();
    LevelCRun run(storyLevelCScript, 31000);
    ASSERT_TRUE(run.isReady()) << run.program.getOutput();
    ASSERT_TRUE(run.waitFor(inLevelC, levelWait));

    // The mini boss: the second table's offset grows while it lives, and stops when it explodes.
    ASSERT_TRUE(run.waitFor([](const std::string& line) { return traceValue(line, "clock.offset") != "0.000" &&
                                                                 !traceValue(line, "clock.offset").empty(); }, levelWait))
        << run.lastFrame();
    std::string offset;
    long steadySince = 0;
    ASSERT_TRUE(run.waitFor([&](const std::string& line) {
        if (traceValue(line, "clock.offset") != offset)
        {
            offset = traceValue(line, "clock.offset");
            steadySince = std::atol(traceValue(line, "frame").c_str());
        }
        return std::atol(traceValue(line, "frame").c_str()) > steadySince + 20;
    }, 250)) << run.lastFrame();

    // Escape pauses: the panels slide in and the pause screen shows its buttons.
    ASSERT_TRUE(run.key("Escape"));
    ASSERT_TRUE(run.waitFor([](const std::string& line) { return traceValue(line, "sub") == "1"; }, levelWait));
    const std::string paused = run.lastFrame();
    ASSERT_TRUE(run.waitFrames(5));
    EXPECT_EQ(traceValue(paused, "clock.scroll"), traceValue(run.lastFrame(), "clock.scroll")) << "frozen";
    EXPECT_TRUE(run.waitForColour(1400, 800, run.manifest.imageColour("_c_BoutonQuitter1")));
    ASSERT_TRUE(run.click(1300, 760));
    ASSERT_TRUE(run.waitForPage(0, levelWait));
    const long menuFrame = run.frameNumber();

    // A second visit: the panels start closed and open before the ground moves.
    ASSERT_TRUE(run.click(1000, 130));
    ASSERT_TRUE(run.waitForPage(1));
    ASSERT_TRUE(run.click(1330, 260));
    ASSERT_TRUE(run.waitForPage(2));
    ASSERT_TRUE(run.click(1050, 170));
    ASSERT_TRUE(run.waitFor(inLevelC, levelWait));
    ASSERT_TRUE(run.waitFor([](const std::string& line) { return traceValue(line, "sub") == "3"; }, levelWait));
    std::vector<std::string> visit;
    for (const std::string& line : textLines(run.program.getTrace()))
        if (inLevelC(line) && std::atol(traceValue(line, "frame").c_str()) > menuFrame)
            visit.push_back(line);
    std::size_t resuming = 0;
    while (resuming < visit.size() && traceValue(visit[resuming], "sub") == "2")
    {
        EXPECT_EQ(traceValue(visit[0], "clock.scroll"), traceValue(visit[resuming], "clock.scroll"));
        ++resuming;
    }
    EXPECT_GE(resuming, 70u) << "the panels open in about 75 frames";

    ASSERT_TRUE(run.key("shift+Escape"));
    EXPECT_EQ(0, run.leave(10.0)) << "status 0";
    run.expectNoMissingData();
}

TEST(LevelCProgramTest, LostLivesPlayTheGameOverVideoAndOpenTheHiScorePage)
{
    REQUIRE_LEVEL_TOOLS();
    // Player 1 rams the mini boss, which destroys a ship outright, until no life is left.
    LevelCRun run(std::string(storyLevelCMenu) + "90 autopilot levelCRam\n", 31100);
    ASSERT_TRUE(run.isReady()) << run.program.getOutput();
    ASSERT_TRUE(run.waitFor(inLevelC, levelWait));
    ASSERT_TRUE(run.waitFor([](const std::string& line) { return traceValue(line, "state") == "1"; }, 250))
        << run.lastFrame();
    // The frame that takes the last life ends in the menu, which resets the players.
    EXPECT_EQ("0", traceValue(run.lastLevelFrame(), "lives1")) << "the defeat follows player 1's lives";
    ASSERT_TRUE(run.waitForPage(5, levelWait));
    EXPECT_EQ(run.manifest.imageColour("M_HiScr_bck"), run.screenAt(1500, 850));
    const Bytes file = run.progression();
    ASSERT_EQ(331u, file.size());
    EXPECT_EQ(0, file[2]) << "level C is not finished";

    ASSERT_TRUE(run.key("Escape"));
    EXPECT_EQ(0, run.leave(10.0)) << "status 0";
    run.expectNoMissingData();
}

#endif
