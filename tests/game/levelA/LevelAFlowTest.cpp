/*
 * Runs the level one 0.02 s frame at a time and checks which state it reaches after key presses,
 * clicks or a forced state. Several tests write the level's records, such as levelAState or
 * levelABossPhase, to jump to the moment they need, then let the next frame react. A key stays
 * down until its release event is sent, and the pause checks depend on that. Durations are counted
 * in frames, so they do not depend on the machine's speed. The restart test also compares sprite
 * and heap counts, and the game-over test replaces the video's clock.
 */
#include "game/levelA/LevelAFixture.h"

#include <cstdio>

#include <malloc.h>

#include "Graphics/Sprite.h"
#include "game/GameMenu.h"
#include "game/GameVideo.h"
#include "game/GameWrapper.h"
#include "support/CaptureReports.h"

// Level A's flow: the intro and the tutorial, the pause doors and buttons, leaving and coming
// back, restarts, the backdrop's decor and the first track's length.

// The address sanitizer's count of live heap bytes; absent from other builds.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace level_a_test
{
    class LevelAFlowTest : public LevelATest
    {
    public:
        float leftPanelX() { return gameGetPositionVector(levelASprites.leftPanel.get()).getX(); }

        float leftPanelWidth() { return gameGetSize(levelASprites.leftPanel.get()).getX(); }

        /// Live heap bytes (the sanitizer's count leaves its quarantine out).
        static std::size_t heapInUse()
        {
            // The weak symbol has a null address when the sanitizer is not linked in, so the
            // address is tested before the call; an unconditional call would crash in a plain
            // build.
            if (__sanitizer_get_current_allocated_bytes)
                return __sanitizer_get_current_allocated_bytes();
            // In glibc uordblks is the total size of the allocated blocks, so freed memory that
            // the allocator keeps for reuse does not count.
            return mallinfo2().uordblks;
        }
    };

    TEST_F(LevelAFlowTest, IntroOpensThePanelsThenTheTutorialIsSkippedByHoldingPause)
    {
        enter();
        EXPECT_EQ(LevelAStateIntro, levelAState);
        // Escape goes down here and stays down until the last frame of the test: the same press is
        // ignored by the intro and later skips the tutorial.
        frame([&] { key(sf::Keyboard::Escape, true); });
        EXPECT_EQ(LevelAStateIntro, levelAState) << "a pause press in the intro opens nothing";
        const int opened = framesUntil([] { return levelAState != LevelAStateIntro; }, 100);
        // 40 frames at 15 px cover 600 px, the same travel as the pause doors. The count starts
        // after the key-press frame, so it may differ from 40 by 1.
        EXPECT_NEAR(40, opened, 1) << "15 px a frame";
        EXPECT_EQ(LevelAStateTutorial, levelAState);
        frame();
        EXPECT_EQ(LevelAStatePlay, levelAState) << "the held pause control skips the tutorial";
        frame([&] { key(sf::Keyboard::Escape, false); });
        EXPECT_EQ(LevelAStatePlay, levelAState);
    }

    TEST_F(LevelAFlowTest, TutorialTextsTakeEmptyControlNames)
    {
        // A control bound to nothing has an empty name; the texts are formatted all the same.
        *gameGetControlCode(gameGetPlayer1Controls(), GameControlFire) = 0xC000;
        EXPECT_EQ("", levelAGetPlayer1KeyName(GameControlFire));
        EXPECT_EQ("Space", levelAGetControlName(&gameGetControlPreset(0)->codes[GameControlFire]));
        enter();
        // Down, up and left are marked as done in advance, so moving right is the one direction
        // the first step still waits for.
        levelATutorial.movedDown = levelATutorial.movedUp = levelATutorial.movedLeft = true;
        ASSERT_GT(framesUntil([] { return levelAState == LevelAStateTutorial; }, 100), 0);
        // D is pressed in this frame and still held in the next. The step is checked after both,
        // since the ship has to reach full speed first.
        frame([&] { key(sf::Keyboard::D, true); });
        frame();
        EXPECT_EQ(1, levelATutorial.step) << "moved right at full speed";
    }

    TEST_F(LevelAFlowTest, PauseDoorsCloseAndOpenInFortyFramesAndResumeThePlay)
    {
        enterPlay();
        frames(5);
        frame([&] { key(sf::Keyboard::Escape, true); });
        ASSERT_EQ(LevelAStatePause, levelAState);
        EXPECT_EQ(LevelAStatePlay, levelASavedState);
        // Shut, the panel's right edge is at 800, the middle of the 1600 px window. Open, that
        // edge rests at 200, so closing takes (800 - 200) / 15 = 40 frames.
        const float shut = 800.f - leftPanelWidth();
        const int closed = framesUntil([&] { return leftPanelX() >= shut; }, 100);
        EXPECT_EQ(40, closed);
        // Escape has been down since the pause began. Shut doors stay shut while it is held; the
        // release below is what starts them opening.
        frames(5);
        EXPECT_EQ(LevelAStatePause, levelAState) << "held while shut: still paused";
        frame([&] { key(sf::Keyboard::Escape, false); });
        const int opened = framesUntil([] { return levelAState != LevelAStatePause; }, 100);
        EXPECT_NEAR(40, opened, 1);
        EXPECT_EQ(LevelAStatePlay, levelAState);
        EXPECT_FLOAT_EQ(200.f - leftPanelWidth(), leftPanelX());
    }

    TEST_F(LevelAFlowTest, QuitButtonResetsTheLevelAndGoesToTheMenu)
    {
        enterPlay();
        // 60 frames are 1.2 s of play, enough for enemies to appear, so the check for an empty
        // list at the end has something to prove.
        frames(60);
        ASSERT_FALSE(levelALists.enemies.empty());
        frame([&] { key(sf::Keyboard::Escape, true); });
        // The doors need 40 frames to shut, and 50 leaves a margin for the buttons. Escape is not
        // released, because a release would open the doors again.
        frames(50);
        mivom::Sprite* quit = levelASprites.pauseButtons[2].get();
        const mivop::Vector2<float> place = gameGetPositionVector(quit);
        EXPECT_GE(place.getX(), 100.f) << "the buttons slid in";
        // The click point is taken after the slide, since the button's position changes while it
        // moves in.
        const int x = static_cast<int>(place.getX()) + 10, y = static_cast<int>(place.getY());
        // The pointer moves before the button goes down, so that the press finds it over the quit
        // button. The result is checked after the release frame.
        frame([&] {
            pointer(x, y);
            mouseButton(true);
        });
        frame([&] { mouseButton(false); });
        EXPECT_EQ(GameStateMenu, gameGetState());
        EXPECT_FLOAT_EQ(0.f, levelATime);
        EXPECT_EQ(0, levelAWaves.kind);
        EXPECT_TRUE(levelALists.enemies.empty());
    }

    TEST_F(LevelAFlowTest, SecondVisitAfterShiftEscapeStartsClean)
    {
        enterPlay();
        frames(80);
        ASSERT_FALSE(levelALists.enemies.empty());
        ASSERT_FALSE(levelALists.enemyShots.empty());
        // key() clears every modifier, so the Shift+Escape event is built by hand. Each modifier
        // field is set because sf::Event does not initialise them.
        frame([&] {
            sf::Event event;
            event.type = sf::Event::KeyPressed;
            event.key.code = sf::Keyboard::Escape;
            event.key.shift = true;
            event.key.alt = event.key.control = event.key.system = false;
            input->getKeyboard(0)->onWindowEvent(event);
        });
        ASSERT_EQ(GameStateMenu, gameGetState());
        for (bool empty : {levelALists.enemies.empty(), levelALists.enemyShots.empty(), levelALists.playerShots.empty(),
                           levelALists.lasers.empty(), levelALists.debris.empty(), levelALists.turrets.empty()})
            EXPECT_TRUE(empty);
        EXPECT_FLOAT_EQ(0.f, levelATime);

        // Without this release Escape would still count as held when the second visit starts.
        frame([&] { key(sf::Keyboard::Escape, false); });
        // gameSetState is called instead of enter(), so neither the seed nor the shared data is
        // set up again: the clean start has to come from the level itself.
        gameSetState(GameStateLevelA);
        levelAState = LevelAStatePlay;
        // The first frame spawns nothing and the second brings the first pair. Enemies left over,
        // or a schedule that carried on from the last visit, would break one of the two checks.
        frame();
        EXPECT_TRUE(levelALists.enemies.empty()) << "the wave schedule starts again";
        frame();
        EXPECT_EQ(2, countEnemies(LevelAEnemyZigzagLeft) + countEnemies(LevelAEnemyZigzagRight));
    }

    TEST_F(LevelAFlowTest, TenArcadeRestartsDeleteEverySpriteTheyReplace)
    {
        enterPlay();
        long sprites[11] = {};
        std::size_t after[11] = {};
        for (int round = 0; round <= 10; ++round)
        {
            // Forcing the boss state and then phase 4 ends the fight without playing it. In arcade
            // mode, the default in Settings, the next frame asks for a restart and the one after
            // is back in play.
            levelAState = LevelAStateBoss;
            frames(3);
            levelABossPhase = 4;
            frame();
            ASSERT_EQ(LevelAStateRestart, levelAState);
            frame();
            ASSERT_EQ(LevelAStatePlay, levelAState);
            sprites[round] = levelASeamsLiveSprites();
            after[round] = heapInUse();
        }
        // Rounds 1 and 10 are nine restarts apart, so one sprite left behind per restart would
        // make the counts differ by 9. Round 0 is not compared, so anything created once in it
        // does not look like growth.
        EXPECT_EQ(sprites[1], sprites[10]) << "the level's sprites after one restart and after ten";
        // The software renderer's buffers come and go by tens of megabytes: only a steady
        // growth of that size would show here.
        EXPECT_LT(after[10], after[1] + 64u * 1024u * 1024u) << after[1] << " bytes after one restart, " << after[10]
                                                            << " after ten";
    }

    namespace
    {
        /// The video loops' time: each of their waits moves it on.
        float videoSeconds = 10.f;
        int videoWaits = 0;
    }

    TEST_F(LevelAFlowTest, GameOverPlaysItsVideoThenOpensTheHiScorePage)
    {
        struct Case
        {
            const char* name;
            int mode;
        };
        for (const Case& c : {Case{"story", GameModeStory}, Case{"arcade", GameModeArcade}})
        {
            SCOPED_TRACE(c.name);
            // From the menu, as a second game enters the level.
            if (gameGetState() == GameStateLevelA)
                gameSetState(GameStateMenu);
            // Shared data, mode and players are set up in each case, because the second one runs
            // in the same process after a finished game.
            gameInitShared();
            gameSetMode(c.mode);
            gameSetPlayerCount(1);
            gameResetPlayers();
            gameSetState(GameStateLevelA);
            levelAState = LevelAStatePlay;
            frames(3);
            gameGetPlayerStats(1)->score = 1234;
            // Three lost lives and a health below 0 leave nothing to carry on with, so the next
            // frame ends the game.
            gameLoseLife(1);
            gameLoseLife(1);
            gameLoseLife(1);
            levelAShip1.health = -1.f;
            levelAShip1.state = LevelAShipNormal;
            frame();
            ASSERT_EQ(LevelAStateGameOver, levelAState) << "no life left";
            videoWaits = 0;
            // The replacement wait returns at once and moves the clock on by the time asked for.
            // The whole video then fits into one frame() call without real waiting; a clock that
            // stood still could keep its loop from ending.
            gameSeamsSetVideoTime([] { return videoSeconds; },
                                  [](float seconds) {
                                      videoSeconds += seconds;
                                      ++videoWaits;
                                  });
            frame();
            gameSeamsSetVideoTime(nullptr, nullptr);
            EXPECT_GT(videoWaits, 0) << "the game-over video played";
            EXPECT_EQ(GameStateMenu, gameGetState());
            EXPECT_EQ(GameMenuPageHiScores, gameGetMenuPage());
            EXPECT_TRUE(gameHasPendingHiScore(0)) << "player 1's score ranked";
            EXPECT_EQ(LevelAStatePlay, levelAState) << "the level reset";
        }
    }

    TEST_F(LevelAFlowTest, DecorSpawnWithEveryDecorSpriteTakenIsSkipped)
    {
        enterPlay();
        // At 0, 0 a sprite counts as taken, so the spawn finds no free one and the count stays as
        // it was.
        for (LevelASprite& sprite : levelASprites.decor)
            gameSetPosition(sprite.get(), 0.f, 0.f);
        const int before = levelAGetDecorCount();
        levelASpawnDecor();
        EXPECT_EQ(before, levelAGetDecorCount());
        // A sprite this far off the screen counts as free. It is not the first in the list, so a
        // search that gave up at the first taken sprite would fail here.
        gameSetPosition(levelASprites.decor[3].get(), 10000.f, 10000.f);
        levelASpawnDecor();
        EXPECT_EQ(before + 1, levelAGetDecorCount()) << "the one free sprite is found";
    }

    TEST_F(LevelAFlowTest, FirstTrackThatDoesNotOpenPlaysADefaultLength)
    {
        // The track has to go before the level is entered, since its length is already set when
        // entry returns. The result 0 proves that the file was there to remove.
        ASSERT_EQ(0, std::remove(run.data("Sounds/Prot5Piste1.OGG").c_str()));
        // Created before the level is entered, so that it catches the report naming the track.
        testing_support::CaptureReports reports;
        enterPlay();
        EXPECT_FLOAT_EQ(80.f, levelAAudio.firstTrackSeconds);
        EXPECT_NE(std::string::npos, reports.str().find("Prot5Piste1.OGG")) << reports.str();
        frames(5);
        EXPECT_EQ(LevelAStatePlay, levelAState) << "the play state goes on";
    }
}
