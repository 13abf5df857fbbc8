/*
 * These tests run the level through whole frames and compare what happens with its two clocks: the
 * scenery clock, which gains 2 per frame, and the convoy clock, which counts seconds of play at
 * 0.02 per frame. Waves, airlock and station follow the first, the convoy follows the second.
 * playUntilClock() brings a test to the moment it needs and can watch every frame on the way. The
 * end tests start at the boss phase instead, beat the convoy with beatConvoy() and let flyOut()
 * run until the level leaves that phase; the order of these two calls matters.
 */
#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/GameMenu.h"
#include "game/GameProgress.h"
#include "game/GameVideo.h"
#include "tests/game/GameVideoSupport.h"
#include "game/levelB/LevelBScenery.h"
#include "game/levelB/LevelBShips.h"
#include "game/levelB/LevelBShots.h"
#include "game/levelB/LevelBWaves.h"
#include "tests/game/levelB/LevelBSupport.h"

// Level B's timeline frame by frame: the first waves, the airlock, the station, the convoy at
// 282 s of play, players joining and leaving, and how the level ends and is left.

namespace
{
    using levelb_test::LevelBFixture;
    using levelb_test::steering;

    class LevelBFlowTest : public LevelBFixture
    {
    protected:
        /// Records with that wave index.
        std::vector<const LevelBEnemy*> spawnedAs(int waveIndex)
        {
            std::vector<const LevelBEnemy*> found;
            for (const LevelBEnemy& enemy : levelBEnemies)
                if (enemy.waveIndex == waveIndex && enemy.kind != LevelBTurret)
                    found.push_back(&enemy);
            return found;
        }

        /// Plays until the scenery clock passes `clock`, calling `check` after every frame.
        template <class Check>
        void playUntilClock(float clock, Check check)
        {
            // The clock goes up in steps of 2 and the loop also runs at the limit itself, so a
            // call with 2498 returns at 2500. Leaving level B ends it too, as the clock would then
            // no longer move.
            while (levelBClock <= clock && gameGetState() == GameStateLevelB)
            {
                frame();
                check();
            }
        }
    };

    TEST_F(LevelBFlowTest, FirstWaveSpawnsZigzagPairsOnPlayFrames2And39AndNoThird)
    {
        ASSERT_EQ(LevelBStatePlay, levelBState);
        std::vector<int> pairFrames;
        // 900 frames take the clock to 1800, still short of the pause at 2500, so the missing
        // third pair is due to the wave's own limit.
        for (int play = 1; play <= 900; ++play)
        {
            const std::size_t before = levelBEnemies.size();
            frame();
            // Only growth by a whole pair counts, and new records are at the front, so begin() and
            // the one after it are the pair just made.
            if (levelBEnemies.size() >= before + 2)
            {
                pairFrames.push_back(play);
                // Spawned at x 1650 and moved once by this frame's enemy loop.
                const LevelBEnemy& high = *levelBEnemies.begin();
                const LevelBEnemy& low = *std::next(levelBEnemies.begin());
                EXPECT_EQ(LevelBZigzagHigh, high.kind);
                EXPECT_EQ(LevelBZigzagLow, low.kind);
                // After one frame of 0.02 s: x is 1650 - 2.4 = 1647.6, the high one's y is 100 + 4
                // = 104 and the low one's 600 - 4 = 596.
                EXPECT_FLOAT_EQ(1650.f - 120.f * 0.02f, high.x);
                EXPECT_FLOAT_EQ(100.f + 200.f * 0.02f, high.y);
                EXPECT_FLOAT_EQ(600.f - 200.f * 0.02f, low.y);
            }
        }
        EXPECT_EQ((std::vector<int>{2, 39}), pairFrames);
    }

    TEST_F(LevelBFlowTest, AirlockStopsSpawnsDestroysEverythingAndSteersTheShips)
    {
        bool spawnedInPause = false;
        bool survivorInAirlock = false;
        bool textShown = false;
        bool inBandBeforeControlsReturn = false;
        // Returns at clock 2500, so the next frame is the first whose waves see the pause.
        playUntilClock(2498.f, [] {});
        int lastIndexCount = static_cast<int>(levelBEnemies.size());
        steering().moveX = 1.f;
        steering().moveY = 1.f;
        playUntilClock(4798.f, [&] {
            const float clock = levelBClock - 2.f;  // the clock the frame's waves saw
            const int count = static_cast<int>(levelBEnemies.size());
            // Enemies also disappear during the pause, so each frame is compared with the one
            // before it: only a rise in the count means a spawn.
            if (count > lastIndexCount && clock >= 2500.f && clock <= 4800.f)
                spawnedInPause = true;
            lastIndexCount = count;
            if (clock > 3200.f && clock < 4600.f)
                for (const LevelBEnemy& enemy : levelBEnemies)
                    if (enemy.hp > 0)
                        survivorInAirlock = true;
            if (clock > 3300.f && clock < 4800.f)
                textShown = textShown || levelBSasMessageShown;
            // The controls pull up and right; the airlock's pull wins until 4600.
            if (clock > 4590.f && clock < 4600.f)
                inBandBeforeControlsReturn = levelBShip1.y >= 393.f && levelBShip1.y <= 507.f;
        });
        EXPECT_FALSE(spawnedInPause);
        EXPECT_FALSE(survivorInAirlock);
        EXPECT_TRUE(textShown);
        EXPECT_TRUE(inBandBeforeControlsReturn) << "drawn into the band 400..500 whatever the controls say";
        // The watch ended at clock 4800, so this is the first frame to go past it, to 4802.
        frame();
        EXPECT_FALSE(levelBSasMessageShown) << "the text is cleared once the clock is past 4800";
    }

    TEST_F(LevelBFlowTest, StationLayersFromFrame1501StarLayersSwapAndSpeedSteps)
    {
        frames(1500);
        EXPECT_FLOAT_EQ(3000.f, levelBClock) << "the station is still hidden after frame 1500";
        frame();
        EXPECT_FLOAT_EQ(3002.f, levelBClock) << "frame 1501 draws the station's layers";
        // Returns at 4802, after a frame that still saw 4800; the swap needs a frame that starts
        // past it, which is the next one.
        playUntilClock(4800.f, [] {});
        mivom::Sprite* stars2 = levelBGetLayerSprite(LevelBLayerStars2);
        EXPECT_FALSE(levelBIsStarLayerSwapped(2));
        EXPECT_EQ(4, levelBGetSpeedStep());
        frame();
        EXPECT_TRUE(levelBIsStarLayerSwapped(2));
        EXPECT_NE(stars2, levelBGetLayerSprite(LevelBLayerStars2));
        const float airlockX = levelBGetLayerX(LevelBLayerAirlockFront);
        // +1 every 2 s of the station, up to 10.
        std::vector<int> steps;
        int last = levelBGetSpeedStep();
        // 1000 frames are 20 s. Six steps of 2 s take about 12 s, and the rest shows that the
        // speed stays at 10, since a further change would be added to the list.
        for (int i = 0; i < 50 * 20; ++i)
        {
            frame();
            if (levelBGetSpeedStep() != last)
            {
                last = levelBGetSpeedStep();
                steps.push_back(last);
            }
        }
        EXPECT_EQ((std::vector<int>{5, 6, 7, 8, 9, 10}), steps);
        EXPECT_FLOAT_EQ(airlockX, levelBGetLayerX(LevelBLayerAirlockFront)) << "the airlock stays where it was";
    }

    TEST_F(LevelBFlowTest, ConvoyComesAt282SecondsOfPlayAndPauseDoesNotAdvanceItsClock)
    {
        int frameCount = 0;
        // The limit of 15000 frames is 300 s of play, enough to pass 282 s but still an end if the
        // convoy does not come.
        while (levelBState != LevelBStateBoss && frameCount < 15000)
        {
            const float before = levelBConvoyClock;
            frame();
            ++frameCount;
            if (levelBState == LevelBStateBoss)
            {
                // The values on both sides of the change show that it happens in the very frame
                // that carries the clock past 282.
                EXPECT_LE(before, 282.f);
                EXPECT_GT(levelBConvoyClock, 282.f);
            }
        }
        ASSERT_EQ(LevelBStateBoss, levelBState);
        // 282 s / 0.02 s = 14100 frames; the margin of 2 allows for rounding in a float summed up
        // thousands of times.
        EXPECT_NEAR(14100, frameCount, 2);
        EXPECT_TRUE(levelBEnemies.empty()) << "the boss phase frees every enemy";
        frame();
        EXPECT_TRUE(levelBConvoyMessageShown);
        EXPECT_EQ(12u, levelBTrain.size()) << "three cars and their nine parts";
        const float convoyClock = levelBConvoyClock;
        // The convoy clock must hold still during the fight, or its value could no longer mark
        // when the convoy came.
        frames(10);
        EXPECT_FLOAT_EQ(convoyClock, levelBConvoyClock) << "the boss state does not advance it";
    }

    TEST_F(LevelBFlowTest, PlayerTwoJoinsFreshAtItsStartAndLeavesOffScreenWithCombo)
    {
        frames(3);
        frame(sf::Keyboard::Num1);
        EXPECT_EQ(1, gameGetPlayerCount()) << "the 1 key does nothing with one player";
        frame(sf::Keyboard::Num2);
        ASSERT_EQ(2, gameGetPlayerCount());
        EXPECT_FLOAT_EQ(50.f, levelBShip2.x);
        EXPECT_FLOAT_EQ(400.f, levelBShip2.y);
        EXPECT_FLOAT_EQ(100.f, levelBShip2.life);
        frame(sf::Keyboard::Num2);
        EXPECT_EQ(2, gameGetPlayerCount()) << "the 2 key does nothing with two players";
        // The average is (30 + 50) / 2 = 40, so player 2 keeps 50 - 40 = 10, which is also the
        // lowest value allowed.
        gameGetPlayerStats(1)->combo = 30.f;
        gameGetPlayerStats(2)->combo = 50.f;
        frame(sf::Keyboard::Num1);
        EXPECT_EQ(1, gameGetPlayerCount());
        // A player who has left keeps a ship record, put far outside the screen with no life.
        EXPECT_FLOAT_EQ(10000.f, levelBShip2.x);
        EXPECT_FLOAT_EQ(10000.f, levelBShip2.y);
        EXPECT_FLOAT_EQ(0.f, levelBShip2.life);
        EXPECT_FLOAT_EQ(10.f, gameGetPlayerStats(2)->combo) << "50 less the average 40, at least 10";
        frame(sf::Keyboard::Num2);
        EXPECT_FLOAT_EQ(50.f, levelBShip2.x) << "a rejoining player gets a fresh ship";
        EXPECT_FLOAT_EQ(100.f, levelBShip2.life);
    }

    TEST_F(LevelBFlowTest, SecondVisitAfterShiftEscapeStartsEmptyAtClockZero)
    {
        frames(600);
        // Debris and a beam are added by hand so that these lists have something to lose as well.
        levelBSpawnDebris(100.f, 100.f, 0.f);
        levelBFireLaser(800.f, 300.f, 3.f);
        ASSERT_FALSE(levelBEnemies.empty());
        ASSERT_GT(levelBClock, 0.f);
        // Shift+Escape: back to the menu without the level's reset.
        mivom::InputManager* input = mivom::InputManager::getInstance();
        input->update();
        input->getKeyboard(0)->onWindowEvent(testing_support::keyEvent(sf::Event::KeyPressed, sf::Keyboard::Escape, true));
        gameUpdate();
        ASSERT_EQ(GameStateMenu, gameGetState());
        EXPECT_TRUE(levelBEnemies.empty());
        EXPECT_TRUE(levelBPlayerShots.empty());
        EXPECT_TRUE(levelBEnemyShots.empty());
        EXPECT_TRUE(levelBLaserBeams.empty());
        EXPECT_TRUE(levelBDebris.empty());
        EXPECT_TRUE(levelBTrain.empty());
        EXPECT_FLOAT_EQ(0.f, levelBClock);
        EXPECT_FLOAT_EQ(0.f, levelBConvoyClock);
        // The key is let go before the second visit; otherwise Escape would still count as held
        // when the level runs again.
        input->getKeyboard(0)->onWindowEvent(testing_support::keyEvent(sf::Event::KeyReleased, sf::Keyboard::Escape, true));
        gameSetState(GameStateLevelB);
        frame();
        EXPECT_EQ(LevelBStatePlay, levelBState);
        // One frame from clock 0 gives 2; any other value would mean that the first visit's clock
        // was carried over.
        EXPECT_FLOAT_EQ(2.f, levelBClock);
        EXPECT_FLOAT_EQ(-1600.f + -4.2f, levelBGetLayerX(LevelBLayerStars1) - 0.f) << "the scenery at its start";
    }

    TEST_F(LevelBFlowTest, LosingEveryLifeEndsTheGame)
    {
        // The game is meant to be lost here, so the fixture must not keep the ship alive.
        keepAlive = false;
        // With no life in reserve, the next loss takes the count to -1, and that ends the game
        // rather than bringing the ship back.
        gameGetPlayerStats(1)->lives = 0;
        levelBShip1.life = -1.f;
        frame();
        EXPECT_EQ(-1, gameGetLives(1));
        EXPECT_EQ(LevelBShipDestroyed, levelBShip1.state);
        EXPECT_EQ(LevelBStateGameOver, levelBState);
        // The game-over video, then the hi-score page, the level reset for its next visit.
        game_video_test::ClipShape shape;
        shape.frames = 4;
        // The clip has to be in place before the next frame, which plays it and goes on to the
        // menu in one call; four frames keep it short.
        tree.get().writeData("Menu/gameover.ogv", game_video_test::clipBytes(GameVideoGameOver, shape));
        gameGetPlayerStats(1)->score = 4200;
        // The menu's real functions are linked in so that the hi-score page is truly opened.
        gameSeamsFlowLinks().initMenu = gameInitMenu;
        gameSeamsFlowLinks().deinitMenu = gameDeinitMenu;
        frame();
        EXPECT_EQ(GameStateMenu, gameGetState());
        EXPECT_EQ(GameMenuPageHiScores, gameGetMenuPage());
        EXPECT_EQ(LevelBStateRestart, levelBState);
        EXPECT_TRUE(gameHasPendingHiScore(0));
        EXPECT_FLOAT_EQ(0.f, levelBClock);
        gameSetState(GameStateQuit);
    }

    /// The convoy beaten: every part of each arrived car loses its hit points in turn.
    class LevelBEndTest : public LevelBFlowTest
    {
    protected:
        void beatConvoy()
        {
            levelBConvoyClock = 282.5f;
            levelBState = LevelBStateBoss;
            int guard = 0;
            // 5000 frames are 100 s. Only parts of cars that have arrived are destroyed, so the
            // cars still take their turns and the loop has to wait for each one to drive in.
            while (!levelBTrainFlags.trainBeaten && guard++ < 5000)
            {
                for (LevelBTrainPart& part : levelBTrain)
                    if (part.car != &part && part.car->arrived)
                        part.hp = 0;
                frame();
            }
            // A fatal assertion needs a function returning void, and it leaves only this helper,
            // not the test that called it.
            ASSERT_TRUE(levelBTrainFlags.trainBeaten);
        }

        /// Frames until the level ends (the convoy clock is back at 0).
        int flyOut()
        {
            int count = 0;
            // Gives up after 2000 frames, or 40 s, without failing; the callers' expectations on
            // the state show whether the level really ended.
            while (levelBState == LevelBStateBoss && count < 2000)
            {
                frame();
                ++count;
            }
            return count;
        }
    };

    TEST_F(LevelBEndTest, StoryModeUnlocksLevelCAndAsksForIt)
    {
        // 331 zero bytes mean that no level is finished, so a 1 found later can only come from
        // this run.
        tree.get().writeData("Commun/Progression.bin", std::string(331, '\0'));
        gameSetMode(GameModeStory);
        beatConvoy();
        // Beating the convoy does not unlock anything yet; that happens once the ship has flown
        // out.
        EXPECT_EQ(0, gameIsLevelUnlocked(2));
        flyOut();
        EXPECT_GT(levelBShip1.x, 1550.f);
        EXPECT_LE(levelBShip1.y, 150.f);
        // Read back from the disk, so the test covers the saved file and not just the value in
        // memory. The size shows that the other bytes were kept.
        std::ifstream file(tree.data("Commun/Progression.bin"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_EQ(331u, bytes.size());
        EXPECT_EQ(1, bytes[1]) << "level 2's byte";
        // Level C is only asked for at this point, with level B already reset; the change of state
        // takes place in the next frame.
        EXPECT_EQ(GameStateLevelC, gameGetPendingState());
        EXPECT_EQ(LevelBStatePlay, levelBState);
        EXPECT_FLOAT_EQ(0.f, levelBConvoyClock);
        EXPECT_FALSE(levelBTrainFlags.ended);
        EXPECT_EQ(12u, levelBTrain.size()) << "a fresh convoy waits for the next boss phase";
        frame();
        EXPECT_EQ(GameStateLevelC, gameGetState());
    }

    TEST_F(LevelBEndTest, ArcadeModeStartsOverAtOnceWithScoresKept)
    {
        tree.get().writeData("Commun/Progression.bin", std::string(331, '\0'));
        gameSetPlayerCount(2);
        // Ship 2 is set up by hand, because setting the player count directly skips the joining by
        // key that would do it.
        levelBInitShip2();
        // Makes sure the score is above 0, so that keeping it can be told apart from resetting it.
        gameAddScore(1, 100);
        beatConvoy();
        const int score = gameGetPlayerStats(1)->score;
        ASSERT_GT(score, 0);
        flyOut();
        EXPECT_EQ(0, gameIsLevelUnlocked(2));
        EXPECT_EQ(GameStateNone, gameGetPendingState());
        EXPECT_EQ(LevelBStatePlay, levelBState);
        EXPECT_FLOAT_EQ(50.f, levelBShip1.x) << "the arcade reset puts the ships back";
        EXPECT_FLOAT_EQ(50.f, levelBShip2.x);
        EXPECT_EQ(score, gameGetPlayerStats(1)->score);
        frame();
        EXPECT_EQ(GameStateLevelB, gameGetState());
        // The clock started again from 0 and has advanced by one frame.
        EXPECT_FLOAT_EQ(2.f, levelBClock);
    }
}

#endif

