/*
 * These tests build the few enemies they need and call the level's own passes directly: enemy
 * loop, collisions, drawing or bomb. The shared lists hold the state, and the fixture empties the
 * enemy list before and after each test, so positions in it are known. A spawned craft goes to the
 * front with its turret right behind it, and std::next(begin()) relies on that order. Where time
 * must pass without new waves, enemyFrames() steps the enemies and shots under a fixed scenery
 * clock.
 */
#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include <cmath>

#include "Graphics/Sprite.h"
#include "game/levelB/LevelBShips.h"
#include "game/levelB/LevelBShots.h"
#include "game/levelB/LevelBWaves.h"
#include "tests/game/levelB/LevelBSupport.h"

// Level B's enemies: their records and turrets, the beams of the laser craft, the tank's
// cannon, the enemy loop and the bomb.

namespace
{
    using levelb_test::LevelBFixture;

    class LevelBEnemiesTest : public LevelBFixture
    {
    protected:
        void SetUp() override
        {
            LevelBFixture::SetUp();
            // The tests address enemies by their place in the list and by its size, so it has to
            // start empty.
            levelBFreeEnemies();
        }

        void TearDown() override
        {
            // Freed while the fixture's set-up still stands, hence before the base TearDown().
            levelBFreeEnemies();
            LevelBFixture::TearDown();
        }

        /// The enemy loop alone, as the waves step runs it, with spawning held off by the
        /// scenery clock.
        void enemyFrames(int count)
        {
            const float clock = levelBClock;
            for (int i = 0; i < count; ++i)
            {
                // 2600 lies in the stretch from 2500 to 4800 where no enemies spawn, but before
                // 3200, from where the airlock destroys them. It is set again for each step so
                // that the clock cannot drift out of that stretch.
                levelBClock = 2600.f;
                levelBUpdateWaves(false);
                levelBUpdateShots();
            }
            levelBClock = clock;
        }
    };

    TEST_F(LevelBEnemiesTest, ExpiredBeamIsForgottenByItsCraftSoItsDeathFreesNoOtherBeam)
    {
        LevelBEnemy& first = levelBSpawnEnemy(LevelBLaserShip, 0, nullptr);
        // A life of 0.01 s is shorter than one 0.02 s frame, so the beam expires in the first
        // step.
        first.laser = levelBFireLaser(first.x, first.y, 0.01f);
        enemyFrames(1);
        EXPECT_TRUE(levelBLaserBeams.empty());
        EXPECT_EQ(nullptr, first.laser) << "the craft no longer refers to its expired beam";
        // Another craft's beam, possibly at the freed beam's address.
        LevelBEnemy& second = levelBSpawnEnemy(LevelBLaserShip, 1, nullptr);
        second.laser = levelBFireLaser(second.x, second.y, 30.f);
        // If the first craft still held its old pointer, its death could free the second craft's
        // beam, as a new beam may be allocated at the freed address.
        first.hp = 0;
        enemyFrames(3);
        ASSERT_EQ(1u, levelBLaserBeams.size()) << "the dying craft leaves the other craft's beam alone";
        EXPECT_EQ(second.laser, levelBLaserBeams.front());
        second.hp = 0;
        enemyFrames(2);
        EXPECT_TRUE(levelBLaserBeams.empty()) << "a dying craft takes its own living beam with it";
    }

    TEST_F(LevelBEnemiesTest, TankDrawsOnlyItsOwnCannonBehindIt)
    {
        // Spawned first, so it ends up behind the tank and its cannon: the list reads tank,
        // cannon, zigzag.
        LevelBEnemy& other = levelBSpawnEnemy(LevelBZigzagHigh, 0, nullptr);
        other.x = 300.f;
        LevelBEnemy& tank = levelBSpawnEnemy(LevelBTank, 0, nullptr);
        // The cannon goes: what follows the tank is another enemy.
        auto cannon = std::next(levelBEnemies.begin());
        ASSERT_EQ(LevelBTurret, cannon->kind);
        ASSERT_EQ(&tank, cannon->parent);
        // Now the zigzag follows the tank directly. Drawing it as the cannon would place its
        // sprite at the tank rather than at x 300.
        levelBFreeEnemy(cannon);
        levelBDrawEnemies();
        EXPECT_FLOAT_EQ(300.f, other.sprite->getPosition().x) << "the enemy behind is drawn as itself";
        // At the end of the list.
        auto last = std::next(levelBEnemies.begin());
        // The tank is now the last record, so looking at the one behind it would step past the end
        // of the list.
        levelBFreeEnemy(last);
        ASSERT_EQ(1u, levelBEnemies.size());
        levelBDrawEnemies();
        EXPECT_FLOAT_EQ(tank.x, tank.sprite->getPosition().x);
    }

    TEST_F(LevelBEnemiesTest, BombRadiusGrowsOncePerEnemyAndClearsEnemyShots)
    {
        struct Case
        {
            int enemies;
            float radius;
        };
        // Each enemy adds 12 to the radius in one call: 1 x 12 = 12 and 5 x 12 = 60.
        const Case cases[] = {{1, 12.f}, {5, 60.f}};
        for (const Case& c : cases)
        {
            for (int i = 0; i < c.enemies; ++i)
                levelBSpawnEnemy(LevelBZigzagHigh, i, nullptr);
            // The shot is far outside the blast, at x 100 against 1650, so it goes because the
            // bomb clears every enemy shot, not because the radius reached it.
            levelBFireEnemyShot(100.f, 100.f, 0.f, 5, 450.f, 0);
            levelBBombBlast(1650.f, 100.f, false);
            EXPECT_FLOAT_EQ(c.radius, levelBGetBlastRadius()) << c.enemies << " enemies";
            EXPECT_TRUE(levelBEnemyShots.empty());
            // With true as its last argument the call puts the radius back to 0. Without that the
            // second case would start from 12 and end at 72.
            levelBBombBlast(1650.f, 100.f, true);
            EXPECT_FLOAT_EQ(0.f, levelBGetBlastRadius());
            levelBFreeEnemies();
        }
    }

    TEST_F(LevelBEnemiesTest, AimingAtATargetOnTheSamePointKeepsTheAngle)
    {
        LevelBEnemy& circler = levelBSpawnEnemy(LevelBCirclerLeft, 0, nullptr);
        LevelBEnemy& turret = *std::next(levelBEnemies.begin());
        circler.x = levelBShip1.x;
        circler.y = levelBShip1.y;
        // A value that is neither 0 nor a natural aiming result, so that a kept angle can be told
        // from one computed anew.
        turret.angle = 0.5f;
        levelBUpdateCirclerTurret(turret);
        EXPECT_FLOAT_EQ(0.5f, turret.angle);
        LevelBEnemy& elephant = levelBSpawnEnemy(LevelBElephantHigh, 0, nullptr);
        elephant.x = levelBShip1.x;
        elephant.y = levelBShip1.y;
        elephant.openTime = 0.f;
        levelBUpdateElephant(elephant);
        EXPECT_TRUE(std::isfinite(elephant.angle));
        EXPECT_FALSE(std::isnan(levelBShip1.x));
    }

    TEST_F(LevelBEnemiesTest, TurretDiesWithItsCraftAndCannotBeShot)
    {
        LevelBEnemy& circler = levelBSpawnEnemy(LevelBCirclerRight, 0, nullptr);
        circler.x = 1100.f;
        circler.y = 300.f;
        LevelBEnemy& turret = *std::next(levelBEnemies.begin());
        // One step lets the turret follow its craft to the new place before its position is used
        // for the shot.
        enemyFrames(1);
        levelBFirePlayerShot(turret.x, turret.y, 0.f, 5, 0.f, &levelBShip1);
        const int hp = circler.hp;
        levelBCollidePlayerShots();
        EXPECT_EQ(hp - 5, circler.hp) << "the shot hits the craft, not the turret riding on it";
        circler.hp = 0;
        enemyFrames(1);
        ASSERT_EQ(1u, levelBEnemies.size()) << "the turret is freed, the craft explodes";
        EXPECT_TRUE(levelBEnemies.front()->dying);
    }

    TEST_F(LevelBEnemiesTest, ShieldedElephantAbsorbsShots)
    {
        LevelBEnemy& elephant = levelBSpawnEnemy(LevelBElephantLow, 0, nullptr);
        // Moved well into the screen; the shield is not set here, as an elephant is spawned with
        // it closed.
        elephant.x = 800.f;
        levelBFirePlayerShot(elephant.x, elephant.y, 0.f, 5, 0.f, &levelBShip1);
        levelBCollidePlayerShots();
        // The shield costs the shot its effect but not its end: the hit points stay at 20, the
        // shot is used up and 8 pieces of debris appear.
        EXPECT_EQ(20, elephant.hp);
        EXPECT_TRUE(levelBPlayerShots.empty());
        EXPECT_EQ(8u, levelBDebris.size());
        elephant.shielded = false;
        levelBFirePlayerShot(elephant.x, elephant.y, 0.f, 5, 0.f, &levelBShip1);
        levelBCollidePlayerShots();
        EXPECT_EQ(15, elephant.hp);
    }
}

#endif
