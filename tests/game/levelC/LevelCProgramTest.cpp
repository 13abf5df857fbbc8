#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

#include "support/GameProgram.h"
#include "support/OwnDisplay.h"
#include "support/TreeManifest.h"
#include "support/X11Window.h"

// Level C through the real program: entered from the menu's level page in story mode, played by
// the level's autopilot, on a generated data tree and an X display of its own. The level starts
// further along its ground (MIVO_SEAM_LEVELC_CAMERA) so that a run reaches the mini boss or the
// boss in a short time.

using testing_support::GameProcess;
using testing_support::GameRunOptions;
using testing_support::textLines;
using testing_support::traceValue;

namespace
{
    typedef std::vector<unsigned char> Bytes;

    const char* const title = "Lumivane";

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

    class LevelCRun
    {
    public:
        LevelCRun(const std::string& script, int startCameraX) : display("1920x1080x24")
        {
            const std::string generate = std::string("'") + MIVO_GENERATE_DATA + "' --short-tracks '" + tree.getRoot() +
                                         "' >/dev/null 2>&1";
            const int generated = std::system(generate.c_str());
            ready = WIFEXITED(generated) && WEXITSTATUS(generated) == 0 &&
                    manifest.read(tree.getRoot() + "Data/manifest.tsv") && display.isReady();
            const Bytes start = progressionBeforeLevelC();
            tree.writeData("Commun/Progression.bin", std::string(start.begin(), start.end()));
            GameRunOptions options;
            options.script = script;
            options.environment.push_back("MIVO_SEAM_LEVELC_CAMERA=" + std::to_string(startCameraX));
            ready = ready && program.start(tree, options);
            window = ready ? program.waitForWindow(title, 120) : 0;
            ready = window != 0 && xdotool("windowmove --sync " + std::to_string(window) + " 0 0") &&
                    xdotool("windowfocus --sync " + std::to_string(window));
        }

        bool isReady() const { return ready; }

        bool xdotool(const std::string& arguments) const { return testing_support::xdotool(arguments); }

        std::string lastFrame() const
        {
            const std::vector<std::string> lines = textLines(program.getTrace());
            return lines.empty() ? std::string() : lines.back();
        }

        long frameNumber() const { return std::atol(traceValue(lastFrame(), "frame").c_str()); }

        /// Waits until the last frame of the trace satisfies the test.
        bool waitFor(const std::function<bool(const std::string&)>& test, double seconds = 200)
        {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            while (std::chrono::steady_clock::now() < deadline && program.isRunning())
            {
                if (test(lastFrame()))
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            return false;
        }

        bool waitFrames(long count)
        {
            const long from = frameNumber();
            return waitFor([&](const std::string&) { return frameNumber() >= from + count; });
        }

        /// A key held for two frames.
        bool key(const std::string& name)
        {
            return xdotool("keydown " + name) && waitFrames(2) && xdotool("keyup " + name) && waitFrames(2);
        }

        bool click(int x, int y)
        {
            const std::string at = std::to_string(x) + " " + std::to_string(y);
            return xdotool("mousemove --sync " + at) && xdotool("mousedown 1") && waitFrames(2) &&
                   xdotool("mouseup 1") && waitFrames(2);
        }

        sf::Color screenAt(int x, int y) const
        {
            const sf::Image pixel = testing_support::x11WindowArea(window, x, y, 1, 1);
            return pixel.getSize().x ? pixel.getPixel(0, 0) : sf::Color::Transparent;
        }

        bool waitForColour(int x, int y, sf::Color colour, double seconds = 30)
        {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            while (std::chrono::steady_clock::now() < deadline && program.isRunning())
            {
                if (screenAt(x, y) == colour)
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            return false;
        }

        bool waitForPage(int page)
        {
            return waitFor([&](const std::string& line) {
                return traceValue(line, "state") == "1" && traceValue(line, "page") == std::to_string(page) &&
                       traceValue(line, "delay").empty();
            });
        }

        Bytes progression() const
        {
            std::ifstream file(tree.getRoot() + "Data/Commun/Progression.bin", std::ios::binary);
            return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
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

        /// Leaves through the main page's button: status 0.
        void leave()
        {
            ASSERT_TRUE(waitForPage(0));
            ASSERT_TRUE(xdotool("mousemove --sync 730 630") && xdotool("mousedown 1") && waitFrames(2));
            ASSERT_TRUE(xdotool("mouseup 1"));
            EXPECT_EQ(0, program.wait(10.0)) << "status 0";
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

        testing_support::OwnDisplay display;
        testing_support::GameTree tree;
        testing_support::TreeManifest manifest;
        GameProcess program;
        unsigned long window = 0;
        bool ready = false;
    };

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

    ASSERT_TRUE(run.waitFor(inLevelC));
    const long entered = run.frameNumber();
    ASSERT_TRUE(run.waitFrames(2));
    for (const std::string& line : textLines(run.program.getTrace()))
        if (std::atol(traceValue(line, "frame").c_str()) > entered)
        {
            EXPECT_EQ("3", traceValue(line, "sub")) << "a first visit plays from its first frame";
            break;
        }
    ASSERT_TRUE(run.waitFor([](const std::string& line) { return traceValue(line, "boss") == "2"; }))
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
    ASSERT_TRUE(run.waitFor([](const std::string& line) { return traceValue(line, "entry") == "30"; }));
    ASSERT_TRUE(run.key("BackSpace"));
    for (const char* letter : {"Z", "O", "E"})
        ASSERT_TRUE(run.key(std::string("shift+") + letter));
    ASSERT_TRUE(run.key("Return"));
    ASSERT_TRUE(run.waitFor([](const std::string& line) {
        return traceValue(line, "page") == "5" && traceValue(line, "entry").empty();
    }));
    Bytes entry(16, 0);
    std::memcpy(entry.data(), "ZOE", 3);
    std::memcpy(entry.data() + 12, &score, 4);
    const Bytes saved = run.progression();
    ASSERT_EQ(331u, saved.size());
    EXPECT_EQ(entry, Bytes(saved.begin() + 11, saved.begin() + 27));

    ASSERT_TRUE(run.key("Escape"));
    run.leave();
    run.expectNoMissingData();
}

TEST(LevelCProgramTest, MiniBossFightHoldsTheScriptThenPauseQuitsAndASecondVisitOpensThePanels)
{
    REQUIRE_LEVEL_TOOLS();
    LevelCRun run(storyLevelCScript, 31000);
    ASSERT_TRUE(run.isReady()) << run.program.getOutput();
    ASSERT_TRUE(run.waitFor(inLevelC));

    // The mini boss: the second table's offset grows while it lives, and stops when it explodes.
    ASSERT_TRUE(run.waitFor([](const std::string& line) { return traceValue(line, "clock.offset") != "0.000" &&
                                                                 !traceValue(line, "clock.offset").empty(); }))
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
    ASSERT_TRUE(run.waitFor([](const std::string& line) { return traceValue(line, "sub") == "1"; }));
    const std::string paused = run.lastFrame();
    ASSERT_TRUE(run.waitFrames(5));
    EXPECT_EQ(traceValue(paused, "clock.scroll"), traceValue(run.lastFrame(), "clock.scroll")) << "frozen";
    EXPECT_TRUE(run.waitForColour(1400, 800, run.manifest.imageColour("_c_BoutonQuitter1")));
    ASSERT_TRUE(run.click(1300, 760));
    ASSERT_TRUE(run.waitForPage(0));
    const long menuFrame = run.frameNumber();

    // A second visit: the panels start closed and open before the ground moves.
    ASSERT_TRUE(run.click(1000, 130));
    ASSERT_TRUE(run.waitForPage(1));
    ASSERT_TRUE(run.click(1330, 260));
    ASSERT_TRUE(run.waitForPage(2));
    ASSERT_TRUE(run.click(1050, 170));
    ASSERT_TRUE(run.waitFor(inLevelC));
    ASSERT_TRUE(run.waitFor([](const std::string& line) { return traceValue(line, "sub") == "3"; }));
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
    run.leave();
    run.expectNoMissingData();
}

TEST(LevelCProgramTest, LostLivesPlayTheGameOverVideoAndOpenTheHiScorePage)
{
    REQUIRE_LEVEL_TOOLS();
    // Player 1 rams the mini boss, which destroys a ship outright, until no life is left.
    LevelCRun run(std::string(storyLevelCMenu) + "90 autopilot levelCRam\n", 31100);
    ASSERT_TRUE(run.isReady()) << run.program.getOutput();
    ASSERT_TRUE(run.waitFor(inLevelC));
    ASSERT_TRUE(run.waitFor([](const std::string& line) { return traceValue(line, "state") == "1"; }, 250))
        << run.lastFrame();
    // The frame that takes the last life ends in the menu, which resets the players.
    EXPECT_EQ("0", traceValue(run.lastLevelFrame(), "lives1")) << "the defeat follows player 1's lives";
    ASSERT_TRUE(run.waitForPage(5));
    EXPECT_EQ(run.manifest.imageColour("M_HiScr_bck"), run.screenAt(1500, 850));
    const Bytes file = run.progression();
    ASSERT_EQ(331u, file.size());
    EXPECT_EQ(0, file[2]) << "level C is not finished";

    ASSERT_TRUE(run.key("Escape"));
    run.leave();
    run.expectNoMissingData();
}

#endif
