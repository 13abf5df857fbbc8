/*
 * Each test enters play through the fixture, arranges the level's global lists, ships and wave
 * timer by hand, runs whole frames or a single pass, and reads the same globals back. Except in
 * the first test, waveTimer is set to 0 after enterPlay() so that the waves add no enemies of
 * their own. New enemies go to the front of levelALists.enemies, which is why a partner or a
 * turret is found with begin() and std::next(). The references taken that way are kept across
 * frames, so they count on the record still being in the list when it is read.
 */
#include "game/levelA/LevelAFixture.h"

#include <cmath>

// Level A's enemies and waves, frame by frame with the seams' fixed frame time and seed.

namespace level_a_test
{
    class LevelAWavesTest : public LevelATest
    {
    };

    TEST_F(LevelAWavesTest, FirstWavesStartAtOnceOnAnEmptyScreenThenPairsFollow)
    {
        enterPlay();
        frame();
        EXPECT_TRUE(levelALists.enemies.empty()) << "no enemy on the first play frame";
        // The empty screen ended kind 0 at once: kind 1 starts spawning in the next frame.
        EXPECT_EQ(1, levelAWaves.kind);
        EXPECT_FLOAT_EQ(10.f, levelAWaves.waveTimer);

        frame();
        ASSERT_EQ(2u, levelALists.enemies.size());
        LevelAEnemy& partner = *levelALists.enemies.begin();
        LevelAEnemy& first = *std::next(levelALists.enemies.begin());
        EXPECT_EQ(LevelAEnemyZigzagLeft, partner.type) << "the kind-0 partner is the newer";
        EXPECT_EQ(LevelAEnemyZigzagRight, first.type);
        // Spawned at (1200, -50) and (400, -50), then one frame of their zigzag.
        EXPECT_FLOAT_EQ(1200.f - 350.f * frameTime, first.x);
        EXPECT_FLOAT_EQ(-50.f + 30.f * frameTime, first.y);
        EXPECT_FLOAT_EQ(400.f + 350.f * frameTime, partner.x);
        EXPECT_FLOAT_EQ(-50.f + 30.f * frameTime, partner.y);
        EXPECT_FLOAT_EQ(10.f, first.hitPoints);
        EXPECT_FLOAT_EQ(10.f, partner.hitPoints);
        EXPECT_EQ(0, first.slot);

        // Counted from the frame that spawned the first pair, so this is the gap between two pairs
        // of the same wave.
        const int later = framesUntil([&] { return levelALists.enemies.size() > 2; }, 100);
        EXPECT_EQ(37, later) << "the second pair";
        EXPECT_EQ(2, countEnemies(LevelAEnemyZigzagRight));
        // The kind-1 limit holds the wave at two pairs.
        frames(100);
        EXPECT_EQ(2, countEnemies(LevelAEnemyZigzagRight));
    }

    TEST_F(LevelAWavesTest, ZigzagKillsScoreByPlayersAndDifficulty)
    {
        struct Case
        {
            int players;
            int difficulty;
            float hitPoints;
            int shotsToKill;
            int score;
        };
        // One player at difficulty 1 is the base: 10 hit points and 100 points. A second player
        // raises only the hit points, to 15; difficulty 2 and 0 scale both, to 15 and 150 or to 6
        // and 60. A shot takes 5, so 6 hit points still need two shots (6 - 5 = 1, then -4).
        const Case cases[] = {
            {1, 1, 10.f, 2, 100},
            {2, 1, 15.f, 3, 100},
            {1, 2, 15.f, 3, 150},
            {1, 0, 6.f, 2, 60},
        };
        enterPlay();
        levelAWaves.waveTimer = 0.f;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.players << " players, difficulty " << c.difficulty);
            // The settings count when an enemy is made.
            gameSetPlayerCount(c.players);
            gameSetDifficulty(c.difficulty);
            // Score and combo are put back for each case, because both carry over from the kill
            // before and the combo is expected to go from 10 to 12 each time.
            gameGetPlayerStats(1)->score = 0;
            gameGetPlayerStats(1)->combo = 10.f;
            levelAClearBossLists();
            LevelAEnemy& zigzag = levelASpawnEnemy(LevelAEnemyZigzagLeft, 0);
            EXPECT_FLOAT_EQ(c.hitPoints, zigzag.hitPoints);
            int shots = 0;
            // The limit of 10 shots ends the loop if hits stop taking hit points; the shot count
            // below then fails instead of the test hanging.
            while (zigzag.hitPoints > 0.f && shots < 10)
            {
                // The shot is made on the enemy's own position and the hit pass runs straight
                // away, without a frame, so neither can move in between.
                levelAAddPlayerShot(zigzag.x, zigzag.y, -1.570795f, 5, 2000.f, &levelAShip1);
                levelAHitEnemies();
                ++shots;
            }
            EXPECT_EQ(c.shotsToKill, shots);
            EXPECT_EQ(c.score, gameGetPlayerStats(1)->score);
            // The combo rises by 2 for the kill, not for each hit: cases with two and with three
            // shots both end at 12.
            EXPECT_FLOAT_EQ(12.f, gameGetPlayerStats(1)->combo);
            EXPECT_EQ(&levelAShip1, zigzag.lastHitter);
            // The hit pass has already given the score and recorded the shooter; the explosion
            // state needs one more frame.
            frame();
            EXPECT_EQ(1, zigzag.state) << "exploding from the next enemy pass";
        }
    }

    TEST_F(LevelAWavesTest, LineEnemyLaserIsRemovedOnceWhenItFliesOn)
    {
        enterPlay();
        levelAWaves.waveTimer = 0.f;  // no wave spawns meanwhile
        LevelAEnemy& line = levelASpawnEnemy(LevelAEnemyLineRight, 0);
        // The captured reference is tested after frames that may change the list, so the enemy has
        // to live until its first station, which must come within 400 frames.
        const int arrived = framesUntil([&] { return line.laser != nullptr; }, 400);
        ASSERT_GT(arrived, 0) << "the first station fires a laser";
        EXPECT_FLOAT_EQ(1260.f, line.x);
        EXPECT_FLOAT_EQ(250.f, line.y);
        EXPECT_EQ(1u, levelALists.lasers.size());

        // On to the second arc: the laser goes once, the enemy flies on without it.
        line.clock = 7.f;
        frames(60);
        // Pointer and list are checked together: a laser removed from the list but still referred
        // to would be removed a second time when the enemy dies.
        EXPECT_EQ(nullptr, line.laser);
        EXPECT_TRUE(levelALists.lasers.empty());
        EXPECT_LT(line.x, 1260.f);

        // Its second laser goes with its explosion.
        const int second = framesUntil([&] { return line.laser != nullptr; }, 600);
        ASSERT_GT(second, 0);
        line.hitPoints = 0.f;
        frames(3);
        EXPECT_EQ(1, line.state);
        EXPECT_EQ(nullptr, line.laser);
        EXPECT_TRUE(levelALists.lasers.empty());
    }

    TEST_F(LevelAWavesTest, TurretStandingOnItsTargetKeepsItsAim)
    {
        enterPlay();
        levelAWaves.waveTimer = 0.f;
        LevelAEnemy& carrier = levelASpawnEnemy(LevelAEnemyCircleLeft, 0);
        LevelAEnemy& turret = *std::next(levelALists.enemies.begin());
        ASSERT_EQ(LevelAEnemyTurret, turret.type);
        EXPECT_EQ(&carrier, turret.carrier) << "right behind its carrier";
        // Carrier and ship share one point, so the turret on the carrier has no distance to its
        // target. Dividing by that distance to get a direction would give NaN.
        carrier.x = 800.f;
        carrier.y = 300.f;
        levelAShip1.x = carrier.x;
        levelAShip1.y = carrier.y;
        // A shot clock of 0 makes the turret fire within the one direct update below.
        turret.shotClock = 0.f;
        turret.update(turret);
        EXPECT_TRUE(std::isfinite(turret.angle));
        ASSERT_FALSE(levelALists.enemyShots.empty());
        for (const LevelAEnemyShot& shot : levelALists.enemyShots)
        {
            EXPECT_TRUE(std::isfinite(shot.x) && std::isfinite(shot.y) && std::isfinite(shot.angle));
        }
        // A frame on: every shot moved and stays a number, so it can leave the screen.
        frame();
        for (const LevelAEnemyShot& shot : levelALists.enemyShots)
            EXPECT_TRUE(std::isfinite(shot.x) && std::isfinite(shot.y));

        // The carrier's death is the turret's.
        carrier.hitPoints = 0.f;
        frame();
        EXPECT_EQ(0, countEnemies(LevelAEnemyTurret));
    }

    TEST_F(LevelAWavesTest, BombsLastFrameDestroysEveryEnemyAndItsShots)
    {
        enterPlay();
        levelAWaves.waveTimer = 0.f;
        LevelAEnemy& far = levelASpawnEnemy(LevelAEnemyPelicanRight, 0);
        levelAAddEnemyShot(100.f, 100.f, 1.f, 10, 100.f, 6);
        gameTriggerBomb(1, 200.f, 800.f);
        // Either sign of death ends the wait, since the hit points run out in one pass and the
        // state changes in a later one.
        const int ended = framesUntil([&] { return far.hitPoints <= 0.f || far.state == 1; }, 100);
        EXPECT_GT(ended, 0);
        EXPECT_TRUE(levelALists.enemyShots.empty());
    }
}
