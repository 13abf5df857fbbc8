#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

#include "Core/EventManager.h"
#include "Core/InputEvents.h"
#include "Core/InputManager.h"
#include "Core/Keyboard.h"
#include "Core/SFMLManager.h"
#include "GUI/GUIManager.h"
#include "game/GameFlow.h"
#include "game/GameSeams.h"
#include "game/GameVideo.h"
#include "game/GameVideoSupport.h"
#include "platform/video/Video.h"
#include "support/Display.h"
#include "support/OwnDisplay.h"
#include "support/X11Window.h"

// The video table, opening and closing, the pacer and the blocking play loop, over clips
// whose every frame is a colour of its own, in a real window.

using game_video_test::centreOnceItShows;
using game_video_test::ClipShape;
using game_video_test::fillWindow;
using game_video_test::VideoTree;

namespace
{
    const float frameTime = 1.f / 25.f;

#ifdef MIVO_TEST_SEAMS
    /// Time of the tests' own: the loops sleep in it without waiting, and every turn of a
    /// loop takes a little work besides.
    double virtualNow = 10.0;
    double virtualWork = 0.005;
    /// A stall of the whole program, once, at the sleep of that turn (0: none).
    int stallTurn = 0;
    double stallSeconds = 0.0;
    int turns = 0;

    float virtualClock()
    {
        return static_cast<float>(virtualNow);
    }

    void virtualSleep(float seconds)
    {
        ++turns;
        virtualNow += seconds + virtualWork + (turns == stallTurn ? stallSeconds : 0.0);
    }

    void resetVirtualTime()
    {
        virtualNow = 10.0;
        virtualWork = 0.005;
        stallTurn = 0;
        stallSeconds = 0.0;
        turns = 0;
    }
#endif

    /// Readings handed out one after the other, for the pacer on its own.
    std::vector<float> readings;
    std::size_t nextReading = 0;

    float scriptedClock()
    {
        return readings.at(nextReading++);
    }

    class GameVideoTest : public ::testing::Test
    {
    protected:
        void TearDown() override
        {
            gameDeleteVideoPlayer();
            gameSetVideoSkippable(0);
#ifdef MIVO_TEST_SEAMS
            gameSeamsSetVideoTime(nullptr, nullptr);
#endif
            mivom::InputManager::kill();
            mivom::EventManager::kill();
            mivom::GUIManager::kill();
            mivom::SFMLManager::kill();
        }

        /// The window and the input devices.
        sf::RenderWindow& openWindow()
        {
            sf::RenderWindow& window = game_video_test::openWindow();
            mivom::InputManager::getInstance()->createDevices();
            return window;
        }

        VideoTree tree;
    };

    /// The tests that read the window's pixels on screen: a display of their own, so that no
    /// other test's window lies over theirs.
    class GameVideoOnDisplayChild : public GameVideoTest
    {
    };

    const char* const childVariable = "MIVO_GAME_VIDEO_ON_DISPLAY";
}

TEST_F(GameVideoTest, OpensTheVideoOfItsIndexModSixStretchedOverTheWindow)
{
    REQUIRE_DISPLAY();
    openWindow();
    // Each video its own size, so that every open shows its own texture rectangle.
    for (int video = 0; video < gameVideoCount; ++video)
        tree.write(static_cast<GameVideo>(video), ClipShape{16 + 8 * video, 10 + 6 * video, 2, false});
    struct Case
    {
        unsigned char index;
        const char* file;
        int video;
    };
    const Case cases[] = {
        {0, "../../../Data/Menu/logoBelkora.ogv", 0},
        {1, "../../../Data/Menu/intro.ogv", 1},
        {2, "../../../Data/Menu/Loading.ogv", 2},
        {3, "../../../Data/Menu/gameover.ogv", 3},
        {4, "../../../Data/Menu/Victoire_Lumivane.ogv", 4},
        {5, "../../../Data/Menu/D_faite_Lumivane.ogv", 5},
        {6, "../../../Data/Menu/logoBelkora.ogv", 0},
        {8, "../../../Data/Menu/Loading.ogv", 2},
        {255, "../../../Data/Menu/gameover.ogv", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.index));
        gameOpenVideo(c.index);
        const platform::Video* video = gameGetVideoPlayer();
        ASSERT_NE(nullptr, video);
        EXPECT_EQ(c.file, video->getName());
        const int width = 16 + 8 * c.video, height = 10 + 6 * c.video;
        EXPECT_EQ(sf::IntRect(0, 0, width, height), video->getTextureRect());
        EXPECT_EQ(sf::Vector2f(width / 2.f, height / 2.f), video->getOrigin());
        EXPECT_EQ(sf::Vector2f(160.f, 90.f), video->getPosition());
        EXPECT_FLOAT_EQ(320.f / width, video->getScale().x);
        EXPECT_FLOAT_EQ(180.f / height, video->getScale().y);
    }
}

TEST_F(GameVideoTest, OpeningTheOpenVideoAgainRewindsItWithoutLoadingIt)
{
    REQUIRE_DISPLAY();
    openWindow();
    tree.write(GameVideoLoading);
    for (int again : {2, 8})
    {
        SCOPED_TRACE(again);
        gameOpenVideo(GameVideoLoading);
        platform::Video* video = gameGetVideoPlayer();
        video->update(5 * frameTime);
        ASSERT_EQ(5, video->getFrameIndex());

        // Without its file a new load would fail: the clip open is rewound instead.
        tree.remove(GameVideoLoading);
        gameOpenVideo(static_cast<unsigned char>(again));
        EXPECT_EQ(video, gameGetVideoPlayer());
        EXPECT_TRUE(video->hasClip());
        EXPECT_EQ(gameVideoFile(GameVideoLoading), video->getName());
        EXPECT_EQ(0.f, video->getTime());
        EXPECT_EQ(0, video->getFrameIndex());
        tree.write(GameVideoLoading);
    }
}

TEST_F(GameVideoTest, ClosesOnlyTheTablesVideosAndADeletedPlayerOpensAnew)
{
    REQUIRE_DISPLAY();
    openWindow();
    gameCloseVideo();
    EXPECT_EQ(nullptr, gameGetVideoPlayer()) << "closing makes no player";

    tree.write(GameVideoGameOver);
    gameOpenVideo(GameVideoGameOver);
    gameCloseVideo();
    EXPECT_FALSE(gameGetVideoPlayer()->hasClip());

    // A clip that is none of the table's stays open.
    tree.getTree().writeData("Menu/other.ogv", game_video_test::clipBytes(0, ClipShape()));
    ASSERT_TRUE(gameGetVideoPlayer()->loadFromFile("../../../Data/Menu/other.ogv"));
    gameCloseVideo();
    EXPECT_TRUE(gameGetVideoPlayer()->hasClip());

    // Once the player is deleted, its video is no longer open: opening it loads it again.
    gameOpenVideo(GameVideoGameOver);
    gameDeleteVideoPlayer();
    EXPECT_EQ(nullptr, gameGetVideoPlayer());
    gameOpenVideo(GameVideoGameOver);
    ASSERT_NE(nullptr, gameGetVideoPlayer());
    EXPECT_TRUE(gameGetVideoPlayer()->hasClip());
    EXPECT_EQ(gameVideoFile(GameVideoGameOver), gameGetVideoPlayer()->getName());
}

TEST_F(GameVideoTest, PacerKeepsAFixedScheduleAndNeverStepsBack)
{
    struct Tick
    {
        const char* name;
        float now;
        float wait, step;
    };
    // One frame is 0.04 s; the schedule starts at 10.00.
    const Tick ticks[] = {
        {"the first frame is due a frame after the start", 10.00f, 0.04f, 0.04f},
        {"a turn that worked 10 ms waits the rest of the frame", 10.05f, 0.03f, 0.04f},
        {"and so on", 10.10f, 0.02f, 0.04f},
        {"a quicker turn waits longer", 10.15f, 0.01f, 0.04f},
        {"late by 30 ms: no wait, the schedule kept", 10.23f, 0.f, 0.04f},
        {"caught up by the next frame", 10.235f, 0.005f, 0.04f},
        {"a stall of 220 ms: the step covers it and the schedule starts again", 10.50f, 0.f, 0.26f},
        {"from the present", 10.50f, 0.04f, 0.04f},
    };
    readings = {10.00f};
    for (const Tick& tick : ticks)
        readings.push_back(tick.now);
    nextReading = 0;
    GameFramePacer pacer;
    pacer.clock = scriptedClock;
    pacer.start(frameTime);
    EXPECT_EQ(0.f, pacer.getLastStep());
    for (const Tick& tick : ticks)
    {
        SCOPED_TRACE(tick.name);
        EXPECT_NEAR(tick.wait, pacer.tick(), 1e-5);
        EXPECT_NEAR(tick.step, pacer.getLastStep(), 1e-5);
    }

    struct Start
    {
        float seconds;
        float frameTime;
    };
    const Start starts[] = {
        {0.1f, 0.1f},
        {-0.04f, 0.04f},
        {0.f, frameTime},  // a clip of no frames or no length
        {std::numeric_limits<float>::quiet_NaN(), frameTime},
        {std::numeric_limits<float>::infinity(), frameTime},
    };
    for (const Start& start : starts)
    {
        SCOPED_TRACE(start.seconds);
        readings = {10.f, 10.f};
        nextReading = 0;
        pacer.start(start.seconds);
        EXPECT_FLOAT_EQ(start.frameTime, pacer.frameTime);
        EXPECT_FLOAT_EQ(start.frameTime, pacer.tick());
    }
}

TEST_F(GameVideoTest, VideoClockIsWallTimeInSecondsFromTenOn)
{
    const float first = gameVideoClockSeconds();
    EXPECT_GE(first, 10.f);
    // A thread that sleeps uses no processor time; the clock moves on all the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_GE(gameVideoClockSeconds() - first, 0.059f);
}

#ifdef MIVO_TEST_SEAMS

TEST(GameVideoOnDisplayTest, PlayingShowsOnScreen)
{
    RUN_CHILD_TESTS_ON_OWN_DISPLAY("GameVideoOnDisplayChild.*", childVariable);
}

TEST_F(GameVideoOnDisplayChild, PlaysToTheEndOrToASkipThenLeavesTheWindowBlackAndTheClipSilent)
{
    REQUIRE_CHILD_OF(childVariable, "GameVideoOnDisplayTest");
    sf::RenderWindow& window = openWindow();
    gameSeamsSetVideoTime(virtualClock, virtualSleep);
    tree.write(GameVideoGameOver);  // 10 frames: 0.4 s
    const float length = 10 * frameTime;

    bool played = true;
    EXPECT_NO_FATAL_FAILURE(played = gamePlayVideo());
    EXPECT_FALSE(played) << "no clip open";

    struct Case
    {
        const char* name;
        unsigned char skippable;
        int key;  // -1: none
        bool toTheEnd;
    };
    const Case cases[] = {
        {"plays to its end", 0, -1, true},
        {"Escape does not shorten a video that is not skippable", 0, sf::Keyboard::Escape, true},
        {"Space neither", 0, sf::Keyboard::Space, true},
        {"Escape ends a skippable video", 1, sf::Keyboard::Escape, false},
        {"Space too", 1, sf::Keyboard::Space, false},
        {"other keys do not", 1, sf::Keyboard::Enter, true},
    };
    mivom::SFMLManager* sfml = mivom::SFMLManager::getInstance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fillWindow(window, sf::Color::White);
        mivom::InputManager::getInstance()->getKeyboard(0)->clear();
        mivom::EventManager::getInstance()->clearEvents();
        resetVirtualTime();
        gameSetVideoSkippable(c.skippable);
        gameOpenVideo(GameVideoGameOver);
        if (c.key >= 0)
            mivom::EventManager::getInstance()->addEvent(
                testing_support::keyEvent(sf::Event::KeyPressed, static_cast<sf::Keyboard::Key>(c.key)));
        sfml->startClock();
        const float clockStart = sfml->getStartTime();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));

        EXPECT_TRUE(gamePlayVideo());
        const double elapsed = virtualNow - 10.0;
        if (c.toTheEnd)
            EXPECT_GE(elapsed, length - 1e-4);
        else
            EXPECT_LE(elapsed, 2 * frameTime);
        const platform::Video* video = gameGetVideoPlayer();
        EXPECT_TRUE(video->hasClip());
        EXPECT_EQ(0.f, video->getTime()) << "rewound";
        EXPECT_EQ(sf::SoundSource::Stopped, video->getSoundStatus());
        EXPECT_GT(sfml->getStartTime(), clockStart) << "the frame clock restarted";
        EXPECT_EQ(0x000000, centreOnceItShows(window, 0x000000)) << "the window is left black";
        gameCloseVideo();
    }
}

TEST_F(GameVideoTest, PictureKeepsTimeWithTheClockThroughAStall)
{
    // A clip with sound plays in real time: the picture must not fall behind it, neither by
    // the work of each turn nor by a stall of the whole program.
    REQUIRE_DISPLAY();
    openWindow();
    gameSeamsSetVideoTime(virtualClock, virtualSleep);
    tree.write(GameVideoGameOver);
    struct Case
    {
        const char* name;
        double work;
        int stallTurn;
        double stall;
    };
    const Case cases[] = {
        {"10 ms of work a turn", 0.010, 0, 0.0},
        {"a stall of 150 ms at the third turn", 0.005, 3, 0.150},
        {"a turn longer than a frame", 0.050, 0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        resetVirtualTime();
        virtualWork = c.work;
        stallTurn = c.stallTurn;
        stallSeconds = c.stall;
        gameOpenVideo(GameVideoGameOver);
        ASSERT_TRUE(gamePlayVideo());
        // The clip ends within a frame and a turn of its length on the clock.
        const double elapsed = virtualNow - 10.0;
        EXPECT_GE(elapsed, 10 * frameTime - 1e-4);
        EXPECT_LE(elapsed, 10 * frameTime + frameTime + c.work + 1e-3);
        gameCloseVideo();
    }
}

TEST_F(GameVideoOnDisplayChild, PlaysOnASecondThreadAndHandsTheWindowBack)
{
    // The intro's shape: the logo plays on a second thread while this one waits.
    REQUIRE_CHILD_OF(childVariable, "GameVideoOnDisplayTest");
    sf::RenderWindow& window = openWindow();
    tree.write(GameVideoLogo, ClipShape{32, 18, 3, false});
    fillWindow(window, sf::Color::White);
    gameOpenLogoVideo();
    gameSetCurrentVideo(GameVideoLogo);
    mivom::SFMLManager* sfml = mivom::SFMLManager::getInstance();
    sfml->startClock();
    const float clockStart = sfml->getStartTime();
    gameRunWithThread(nullptr, [] { EXPECT_TRUE(gamePlayVideo()); });
    EXPECT_EQ(0x000000, centreOnceItShows(window, 0x000000));
    EXPECT_EQ(clockStart, sfml->getStartTime()) << "the main thread's clock is left alone";

    // The window draws on this thread again.
    fillWindow(window, sf::Color::Blue);
}

#endif
