#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <thread>
#include <vector>

#include <SFML/Graphics/RenderWindow.hpp>

#include "Core/EventManager.h"
#include "Core/SFMLManager.h"
#include "GUI/GUIManager.h"
#include "game/GameFlow.h"
#include "game/GameVideo.h"
#include "game/GameVideoSupport.h"
#include "platform/video/Video.h"
#include "support/Display.h"
#include "support/GameProgram.h"
#include "support/OwnDisplay.h"
#include "support/X11Window.h"
#include "utils/Logger.h"

// A level loads behind the loading video: the clip loops while the loader runs, the window
// keeps answering, and what it was asked meanwhile reaches the engine once the load is over.

using game_video_test::centreOnceItShows;
using game_video_test::ClipShape;
using game_video_test::fillWindow;
using game_video_test::VideoTree;

namespace
{
    unsigned long windowHandle = 0;

    /// Where the loader looks at the window: its centre and near its four corners.
    const std::vector<std::pair<int, int>> samplePoints = {{160, 90}, {3, 3}, {316, 3}, {3, 176}, {316, 176}};

    /// What the loader saw, one sample after the other: the loading video's frame at each
    /// point, -1 for anything else.
    std::vector<std::vector<int>> samples;

    /// Enough samples to judge the loop: a dozen frames seen on screen, the clip's last frames
    /// among them and its first ones after.
    bool sawTheClipRestart()
    {
        int shown = 0;
        bool lastSeen = false, restartSeen = false;
        for (const std::vector<int>& frames : samples)
        {
            const int frame = frames[0];
            shown += frame >= 0;
            lastSeen = lastSeen || frame >= 7;
            restartSeen = restartSeen || (lastSeen && frame >= 0 && frame <= 2);
        }
        return shown > 12 && restartSeen;
    }

    void slowLoaderThatWatchesTheWindow()
    {
        // At least 1.6 s, four times the clip; longer on a busy machine until the restart was
        // seen, within a bound.
        const auto start = std::chrono::steady_clock::now();
        const auto elapsed = [start] { return std::chrono::steady_clock::now() - start; };
        while (elapsed() < std::chrono::milliseconds(1600) ||
               (!sawTheClipRestart() && elapsed() < std::chrono::seconds(20)))
        {
            std::vector<int> frames;
            for (long colour : testing_support::x11WindowPixels(windowHandle, samplePoints))
                frames.push_back(game_video_test::frameOfColour(GameVideoLoading, colour));
            samples.push_back(frames);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    void slowLoaderThatClosesTheWindow()
    {
        testing_support::x11SendKeyPress(windowHandle);
        testing_support::x11RequestClose(windowHandle);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    void instantLoader() {}

    class GameLoadingTest : public ::testing::Test
    {
    protected:
        void TearDown() override
        {
            gameDeleteVideoPlayer();
            mivom::EventManager::kill();
            mivom::GUIManager::kill();
            mivom::SFMLManager::kill();
        }

        sf::RenderWindow& openWindow()
        {
            sf::RenderWindow& window = game_video_test::openWindow();
            windowHandle = game_video_test::handleOf(window);
            return window;
        }

        VideoTree tree;
    };

    /// The tests that read the window's pixels on screen: a display of their own, so that no
    /// other test's window lies over theirs.
    class GameLoadingOnDisplayChild : public GameLoadingTest
    {
    };

    const char* const childVariable = "MIVO_GAME_LOADING_ON_DISPLAY";
}

TEST(GameLoadingOnDisplayTest, LoadingShowsOnScreen)
{
    RUN_CHILD_TESTS_ON_OWN_DISPLAY("GameLoadingOnDisplayChild.*", childVariable);
}

TEST_F(GameLoadingOnDisplayChild, LoaderDoneBeforeTheFirstLookDrawsNothingAndLeavesTheWindowBlack)
{
    REQUIRE_CHILD_OF(childVariable, "GameLoadingOnDisplayTest");
    sf::RenderWindow& window = openWindow();
    tree.write(GameVideoLoading);
    for (bool throughTheLoader : {false, true})
    {
        SCOPED_TRACE(throughTheLoader ? "an instant loader" : "the loading flag already down");
        fillWindow(window, sf::Color::White);
        if (throughTheLoader)
            gameRunLoader(instantLoader);
        else
            gamePlayLoadingVideo();
        const platform::Video* video = gameGetVideoPlayer();
        ASSERT_NE(nullptr, video);
        EXPECT_EQ("../../../Data/Menu/Loading.ogv", video->getName()) << "the loading video stays open";
        EXPECT_EQ(0.f, video->getTime());
        EXPECT_EQ(sf::SoundSource::Stopped, video->getSoundStatus());
        EXPECT_EQ(0x000000, centreOnceItShows(window, 0x000000));
    }
}

TEST_F(GameLoadingOnDisplayChild, ALoadLongerThanTheClipRestartsItWhileItRunsOverTheWholeWindow)
{
    REQUIRE_CHILD_OF(childVariable, "GameLoadingOnDisplayTest");
    sf::RenderWindow& window = openWindow();
    tree.write(GameVideoLoading, ClipShape{32, 18, 10, true});  // 0.4 s
    fillWindow(window, sf::Color::White);
    samples.clear();

    gameRunLoader(slowLoaderThatWatchesTheWindow);

    // Some frame near the clip's end was shown, and later one near its start again.
    int lastFrameSeenAt = -1, restartSeenAt = -1;
    for (std::size_t k = 0; k < samples.size(); ++k)
    {
        const int frame = samples[k][0];
        if (frame >= 7 && lastFrameSeenAt < 0)
            lastFrameSeenAt = static_cast<int>(k);
        if (frame >= 0 && frame <= 2 && lastFrameSeenAt >= 0 && restartSeenAt < 0)
            restartSeenAt = static_cast<int>(k);
    }
    EXPECT_GE(lastFrameSeenAt, 0) << "the clip's last frames were shown";
    EXPECT_GT(restartSeenAt, lastFrameSeenAt) << "then its first frames again";

    // The clip fills the window: where the centre shows a frame, so do the corners (apart
    // from a sample taken while a frame was being put on screen).
    int framesShown = 0, filled = 0;
    for (const std::vector<int>& frames : samples)
    {
        if (frames[0] < 0)
            continue;
        ++framesShown;
        filled += std::all_of(frames.begin(), frames.end(), [](int frame) { return frame >= 0; });
    }
    EXPECT_GT(framesShown, 10);
    EXPECT_GE(filled, framesShown * 3 / 4) << filled << " of " << framesShown;

    const platform::Video* video = gameGetVideoPlayer();
    EXPECT_TRUE(video->hasClip());
    EXPECT_EQ(sf::SoundSource::Stopped, video->getSoundStatus()) << "no sound goes on into the level";
    EXPECT_EQ(0x000000, centreOnceItShows(window, 0x000000));
}

TEST_F(GameLoadingTest, CloseRequestDuringTheLoadIsKeptForTheNextFrameAndInputDropped)
{
    REQUIRE_DISPLAY();
    sf::RenderWindow& window = openWindow();
    tree.write(GameVideoLoading);

    // A key sent this way reaches the window's events.
    testing_support::x11SendKeyPress(windowHandle);
    bool keySeen = false;
    for (int k = 0; k < 200 && !keySeen; ++k)
    {
        sf::Event event;
        while (window.pollEvent(event))
            keySeen = keySeen || event.type == sf::Event::KeyPressed;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(keySeen);

    gameRunLoader(slowLoaderThatClosesTheWindow);
    EXPECT_EQ(0, gameIsLoading());

    bool closeKept = false, keyKept = false;
    for (const sf::Event& event : mivom::EventManager::getInstance()->getEvents())
    {
        closeKept = closeKept || event.type == sf::Event::Closed;
        keyKept = keyKept || event.type == sf::Event::KeyPressed;
    }
    EXPECT_TRUE(closeKept);
    EXPECT_FALSE(keyKept);
}

namespace
{
    std::atomic<bool> failureReported{false};

    int noteReport(FILE* stream, const char* format, va_list arguments)
    {
        const int written = std::vfprintf(stream, format, arguments);
        std::fflush(stream);
        failureReported = true;
        return written;
    }
}

TEST_F(GameLoadingTest, MissingLoadingVideoEndsTheProgramOnceTheLoaderHasReturned)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // The loader returns only after the failure was reported, however slow the main
            // thread is to get there, so the program must have waited for it.
            tools::Logger::setPrintHook(noteReport);
            gameRunLoader([] {
                for (int k = 0; k < 2000 && !failureReported; ++k)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                std::fputs("the loader has returned\n", stderr);
            });
        },
        ::testing::ExitedWithCode(1),
        "^Unable to play the video \\.\\./\\.\\./\\.\\./Data/Menu/Loading\\.ogv: [^\n]*\nthe loader has returned\n$");
}

#ifdef MIVO_TEST_SEAMS

TEST(GameLoadingProgramTest, EnteringALevelWithoutTheLoadingVideoEndsTheGameWithStatusOne)
{
    if (!testing_support::hasCommand("Xvfb"))
        GTEST_SKIP() << "needs Xvfb";
    struct Case
    {
        const char* name;
        bool loadingVideo;
        int status;
        std::size_t frames;  // trace lines
        const char* lastState;
        const char* lastLevel;
    };
    const Case cases[] = {
        {"with the loading video the level is entered", true, 0, 6, "3", "1"},
        {"without it the game ends as it enters the level", false, 1, 1, "1", "0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        testing_support::GameTree tree;
        if (c.loadingVideo)
            tree.writeData("Menu/Loading.ogv", game_video_test::clipBytes(GameVideoLoading, ClipShape()));
        testing_support::GameRunOptions options;
        options.script = "2 state 3\n";  // level A
        options.frames = 6;
        options.separateErrors = true;
        const testing_support::GameRunResult run = testing_support::runGame(tree, options);
        EXPECT_EQ(c.status, run.status) << run.output << run.errors;
        const std::vector<std::string> trace = testing_support::textLines(run.trace);
        ASSERT_EQ(c.frames, trace.size()) << run.trace;
        EXPECT_EQ(c.lastState, testing_support::traceValue(trace.back(), "state"));
        EXPECT_EQ(c.lastLevel, testing_support::traceValue(trace.back(), "level"));

        std::vector<std::string> naming;
        for (const std::string& line : testing_support::textLines(run.errors))
        {
            if (line.find("Loading.ogv") != std::string::npos)
                naming.push_back(line);
        }
        if (c.loadingVideo)
            EXPECT_TRUE(naming.empty()) << run.errors;
        else
        {
            ASSERT_EQ(1u, naming.size()) << run.errors;
            EXPECT_EQ(0u, naming[0].find("Unable to play the video ../../../Data/Menu/Loading.ogv: ")) << naming[0];
            EXPECT_EQ(std::string::npos, run.output.find("Loading.ogv")) << "the line is on the standard error";
        }
    }
}

#endif
