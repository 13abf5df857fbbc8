/*
 * Plays level C frame by frame and checks what the script and the camera do at given scroll
 * positions. Long stretches are skipped by writing the scroll and the script's flags directly,
 * just short of the place under test, and then running normal frames across it. Spawns are read
 * from a log that the level fills, and the rest from the global camera, boss and state variables.
 * Leaving and loading the level again within one test shows what is carried from one visit to the
 * next.
 */
#include "game/levelC/LevelCFlow.h"

#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include <string>
#include <vector>

#include "Graphics/Sprite.h"
#include "game/GameWrapper.h"
#include "game/levelC/LevelCResources.h"
#include "game/levelC/LevelCFixture.h"

// Level C's camera, its wave script, its sub-states across visits and the end of the boss, run
// frame by frame in the test process.

using levelc_testing::LevelCFixture;
using levelc_testing::expectedCameraX;
using levelc_testing::held;

namespace
{
    class LevelCFlowTest : public LevelCFixture
    {
    };

    /// The spawns made since the log was cleared, as "kind:column" in order.
    std::vector<std::string> spawnedKinds(std::size_t from = 0)
    {
        // Starts at the given entry; a start at or past the log's end gives an empty list.
        std::vector<std::string> kinds;
        const std::vector<LevelCSpawnRecord>& log = levelCSeamsSpawnLog();
        for (std::size_t k = from; k < log.size(); ++k)
            kinds.push_back(std::to_string(log[k].kind) + ":" + std::to_string(log[k].column));
        return kinds;
    }
}

TEST_F(LevelCFlowTest, ProjectionAndItsInverseGoBothWays)
{
    // For (800, 450) the projection gives about 1082.5 and 175. The last point lies as far out as
    // the boss, where the shortened constant below is off by about 0.0002, hence the wider
    // tolerance there than for the round trip.
    const double points[][2] = {{0, 0}, {800, 450}, {-300, 1234.5}, {1060, 56000}};
    for (const auto& point : points)
    {
        double sx, sy, x, y;
        levelCProject(point[0], point[1], sx, sy);
        EXPECT_NEAR(0.8660254 * (point[0] + point[1]), sx, 1e-3);
        EXPECT_NEAR(0.5 * (point[0] - point[1]), sy, 1e-3);
        levelCUnproject(sx, sy, x, y);
        EXPECT_NEAR(point[0], x, 1e-6);
        EXPECT_NEAR(point[1], y, 1e-6);
    }
}

TEST_F(LevelCFlowTest, FirstVisitPlaysFromItsFirstFrameAndScrollsEightAFrame)
{
    EXPECT_EQ(LevelCStateResume, levelCState) << "the loader leaves the level resuming";
    for (int n = 1; n <= 40; ++n)
    {
        frame();
        SCOPED_TRACE("play frame " + std::to_string(n));
        ASSERT_EQ(LevelCStatePlay, levelCState);
        // Compared exactly, since 450 and steps of 8 are whole numbers that a double holds without
        // rounding.
        EXPECT_EQ(450.0 + 8.0 * n, levelCCamera.scroll);
        EXPECT_EQ(expectedCameraX(n), levelCCameraX());
        EXPECT_EQ(levelCCamera.x, std::trunc(levelCCamera.x));
        EXPECT_EQ(levelCCamera.y, std::trunc(levelCCamera.y));
        // The camera's y is cut to a whole number, so it may differ from the formula by less than
        // 1. At n = 1 the formula gives 400 - 229 - 450 = -279.
        EXPECT_NEAR(0.5 * 800 - 0.5 * levelCCamera.scroll - 450, levelCCamera.y, 1.0);
    }
    // Pins the helper itself to a worked number: 0.8660254 * 1258 - 800 = 289.46, cut to 289.
    EXPECT_EQ(289, expectedCameraX(1));
}

TEST_F(LevelCFlowTest, FirstTriggerRowsFireOnceEachAtTheirWindowsInTurn)
{
    struct Row
    {
        int low, high;
        std::vector<std::string> kinds;
    };
    const std::vector<Row> rows = {
        {1640, 1680, {"6:-1", "6:1"}},
        {2040, 2080, {"6:-1", "6:1"}},
        {2800, 2840, {"5:1"}},
        {3200, 3240, {"5:0"}},
        {3600, 3640, {"5:-1"}},
        {4800, 4840, {"15:0", "15:0", "15:0", "15:0", "15:0", "15:0"}},
        {5600, 5640, {"4:1", "4:-1"}},
        {5840, 5880, {"4:1", "4:-1"}},
    };
    // The ship keeps out of the enemies' way: the test only watches the script.
    levelCFreeShip(0);
    std::vector<LevelCCamera> cameras;
    while (levelCCameraX() <= 5900)
    {
        // Stored before the frame runs, so entry k is the camera that frame k started from.
        cameras.push_back(levelCCamera);
        frame();
    }
    const std::vector<LevelCSpawnRecord>& log = levelCSeamsSpawnLog();
    std::size_t next = 0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE("row (" + std::to_string(row.low) + ", " + std::to_string(row.high) + "]");
        // Stops the test before the lines below read past the end of the log.
        ASSERT_LE(next + row.kinds.size(), log.size());
        const int cameraX = log[next].cameraX;
        EXPECT_GT(cameraX, row.low);
        EXPECT_LE(cameraX, row.high);
        // The camera's x grows by 8 * 0.866 = 6.93 a frame, so by 7 at most. For the row at 1640
        // the first frame inside has an x from 1641 to 1647.
        EXPECT_LE(cameraX - 7, row.low) << "on the first frame inside its window";
        for (std::size_t k = 0; k < row.kinds.size(); ++k)
        {
            const LevelCSpawnRecord& spawn = log[next + k];
            EXPECT_EQ(row.kinds[k], std::to_string(spawn.kind) + ":" + std::to_string(spawn.column));
            EXPECT_EQ(cameraX, spawn.cameraX) << "all in the same frame";
        }
        next += row.kinds.size();
    }
    // Each row has moved the index past its own spawns, so any left over came from outside the
    // table.
    EXPECT_EQ(log.size(), next) << "nothing else spawned";

    // Where they start: the base is the screen's top-left ground point as the enemy update of
    // the frame before found it.
    const LevelCSpawnRecord& first = log[0];
    std::size_t frameIndex = 0;
    // Looks one entry ahead: it stops where the next camera has the spawn's x, which leaves the
    // index on the frame before.
    while (frameIndex + 1 < cameras.size() && static_cast<int>(cameras[frameIndex + 1].x) != first.cameraX)
        ++frameIndex;
    float bx, by;
    levelCUnproject(static_cast<float>(cameras[frameIndex].x), static_cast<float>(cameras[frameIndex].y), bx, by);
    EXPECT_FLOAT_EQ(bx + 900.f - 185.f, first.x);
    EXPECT_FLOAT_EQ(by + 900.f, first.y);
    EXPECT_EQ(0, levelCQgMessagePending) << "the radio message of the first row showed";
}

TEST_F(LevelCFlowTest, StretchOf36400To37700SpawnsByDifficultyWhileEveryRowPassesItsFlag)
{
    struct Case
    {
        int difficulty;
        std::vector<std::string> kinds;
    };
    const std::vector<std::string> three5 = {"5:0", "5:1", "5:-1"};
    const std::vector<std::string> three6 = {"6:0", "6:1", "6:-1"};
    auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // Difficulty 0 gets two groups of each kind, 12 spawns; the other two get three of each, 18
    // spawns.
    const Case cases[] = {
        {0, join({three5, three5, three6, three6})},
        {1, join({three5, three5, three5, three6, three6, three6})},
        {2, join({three5, three5, three5, three6, three6, three6})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
        gameSetDifficulty(c.difficulty);
        levelCFreeShip(0);
        levelCClearEnemies();
        // The log keeps growing across cases, and the comparison below reads it from its start.
        levelCSeamsSpawnLog().clear();
        // The script stands just before the stretch: the row before it (34400, A) has fired.
        levelCTriggerA = 0;
        levelCTriggerB = 1;
        levelCMiniBossActive = 0;
        levelCScriptOffset = 0.f;
        levelCCamera.scroll = scrollFor(36380) - 16.0;
        // Brings the camera to the new scroll before the loop reads it. From the second case on,
        // the old camera is already past 37720, and the loop would end without running a frame.
        levelCUpdateCamera();
        while (levelCCameraX() <= 37720)
            frame();
        EXPECT_EQ(c.kinds, spawnedKinds());
        EXPECT_EQ(1, levelCTriggerB) << "the last row (A) passed the turn to B";
    }
}

TEST_F(LevelCFlowTest, SecondVisitStartsWithThePanelsClosedAndOpensThemBeforePlayResumes)
{
    frames(3);
    ASSERT_EQ(LevelCStatePlay, levelCState);
    levelCDeinit();
    EXPECT_EQ(LevelCStateResume, levelCState);
    levelCLoad();
    float upperX, upperY;
    gameGetPosition(levelCImageSprites[LevelCImageUpperPanel], &upperX, &upperY);
    EXPECT_FLOAT_EQ(-3.f, upperX) << "the panels cover the screen";
    EXPECT_FLOAT_EQ(1189.f, levelCHudP1IconsX);

    int resumeFrames = 0;
    // The limit of 200 ends the loop if the panels never open; the state check after it then
    // fails.
    while (levelCState == LevelCStateResume && resumeFrames < 200)
    {
        frame();
        ++resumeFrames;
        // The frame that ends the resume already scrolls by 8, so only frames still resuming are
        // held to 450.
        if (levelCState == LevelCStateResume)
        {
            EXPECT_EQ(450.0, levelCCamera.scroll) << "frozen while the panels open";
        }
    }
    EXPECT_EQ(LevelCStatePlay, levelCState);
    EXPECT_EQ(75, resumeFrames) << "the upper panel reaches its play place";
    EXPECT_EQ(458.0, levelCCamera.scroll) << "the frame that opens them plays";
}

TEST_F(LevelCFlowTest, PauseAndTheOptionsPageFreezeTheLevel)
{
    frames(5);
    const double scroll = levelCCamera.scroll;
    // The state is set directly instead of through a key, and ten frames are enough for the pause
    // to slide in.
    levelCState = LevelCStatePauseIn;
    frames(10);
    EXPECT_EQ(LevelCStatePaused, levelCState);
    EXPECT_EQ(scroll, levelCCamera.scroll);
    levelCState = LevelCStateOptions;
    frames(3);
    EXPECT_EQ(scroll, levelCCamera.scroll) << "the options page freezes it too";
}

TEST_F(LevelCFlowTest, BossArrivalHoldsTheScrollSwapsTheSceneryAndCallsTheBossIn)
{
    levelCMiniBossActive = 0;
    levelCTriggerA = 0;
    levelCTriggerB = 1;
    // One frame's scroll short of camera x 56395, with the turn at B, so the arrival row can fire
    // almost at once.
    levelCCamera.scroll = scrollFor(56395) - 8.0;
    while (!levelCScrollHeld)
        frame();
    EXPECT_EQ(100, levelCFieldLeft);
    EXPECT_EQ(1, levelCBossArrivalCounter);
    // Hides the imported held() for the rest of this test.
    const double held = levelCCamera.scroll;
    // The frame that began the hold counted 1, so 248 more give 249.
    frames(248);
    EXPECT_EQ(held, levelCCamera.scroll) << "the scroll holds for 250 frames";
    EXPECT_EQ(249, levelCBossArrivalCounter);
    // The last frame of the hold takes the counter from 249 to 252 in one go, so code that waits
    // for a value in between would miss it.
    frame();
    EXPECT_EQ(0, levelCScrollHeld);
    EXPECT_EQ(252, levelCBossArrivalCounter);
    EXPECT_EQ(levelCCamera.scroll, ship().y) << "the ship is put on the scroll line";
    // Compares pointers: the background must use the very same image object.
    EXPECT_EQ(gameGetImage("MapBoss0").get(), levelCImageSprites[LevelCImageBackground]->getImage().get());
    while (!levelCBossCentre.active)
        frame();
    EXPECT_EQ(451, levelCBossArrivalCounter);
    EXPECT_EQ(1, levelCBossIntroCounter) << "the boss's first frame came with it";
}

TEST_F(LevelCFlowTest, ArcadeModeHasNoBossAndScrollsOn)
{
    // Starts from the same place and flags as the boss arrival test, so the mode alone makes the
    // difference; frame() also chooses the arcade update by it.
    gameSetMode(GameModeArcade);
    levelCMiniBossActive = 0;
    levelCTriggerA = 0;
    levelCTriggerB = 1;
    levelCCamera.scroll = scrollFor(56395) - 8.0;
    frames(600);
    EXPECT_EQ(0, levelCScrollHeld);
    EXPECT_EQ(0, levelCBossCentre.active);
    // 600 frames move the camera by about 4157, well over the 3000 asked for, while a hold of 250
    // frames would leave it short.
    EXPECT_GT(levelCCameraX(), 56395 + 500 * 6);
}

TEST_F(LevelCFlowTest, SecondVisitAfterQuittingDuringTheCentresExplosionMeetsNoDeadBoss)
{
    frames(2);
    levelCInitBoss();
    levelCBossWing1.hitPoints = 0;
    levelCBossWing2.hitPoints = 0;
    levelCWing1Exploded = 1;
    levelCWing2Exploded = 1;
    levelCBossCentre.hitPoints = 0;
    // 1 stands for an explosion still running, so the visit ends just before the victory would be
    // set.
    levelCCentreExploded = 1;
    levelCState = LevelCStateQuit;
    levelCDeinit();

    levelCLoad();
    // Opening the panels takes 75 frames on a second visit, so 100 frames reach well into play,
    // where a leftover boss would show.
    frames(100);
    EXPECT_NE(LevelCStateVictory, levelCState);
    EXPECT_EQ(0, levelCBossCentre.active);
    EXPECT_EQ(0, levelCCentreExploded);
}

#endif
