/*
 * Drives level B's ship code through whole game frames or through single collision and charge
 * steps, then reads the global ships and shot lists. The wanted controls go into the shared
 * steering state, which the fixture's hook copies onto player 1 whenever the controls are read.
 * Those values persist between frames, so a test releases a control itself.
 */
#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include <cmath>
#include <vector>

#include "game/GameEffects.h"
#include "game/levelB/LevelBShips.h"
#include "game/levelB/LevelBShots.h"
#include "tests/game/levelB/LevelBSupport.h"

// Level B's ships frame by frame: the fire cadence of the doubled input step, rolls, the play
// area, and what touches them.

namespace
{
    using levelb_test::LevelBFixture;
    using levelb_test::steering;

    class LevelBShipsTest : public LevelBFixture
    {
    protected:
        void SetUp() override
        {
            // The base set-up comes first because it resets the run and enters the level; the
            // clock is then moved on top of that fresh state.
            LevelBFixture::SetUp();
            // Nothing comes on screen: the wave machine sees no record and starts waves, so
            // the tests keep the list empty themselves.
            levelBClock = 2600.f;
        }

        int shotsOf(const LevelBShip* ship)
        {
            int count = 0;
            for (const LevelBPlayerShot& shot : levelBPlayerShots)
                count += shot.owner == ship ? 1 : 0;
            return count;
        }

        // The hook shifts the state into the top two bits of the control's code, so it must lie
        // within 0 to 3. A press does not turn into a hold by itself: the test makes that second
        // call.
        void hold(int control, int state)
        {
            steering().states[control] = state;
        }
    };

    TEST_F(LevelBShipsTest, FreshPressFiresTwiceInItsFrameAndHoldingFiresEveryFifthFrame)
    {
        hold(GameControlFire, GameInputPressed);
        frame();
        EXPECT_EQ(2, shotsOf(&levelBShip1)) << "both input steps see the fresh press";
        for (const LevelBPlayerShot& shot : levelBPlayerShots)
            EXPECT_FLOAT_EQ(levelBShip1.y, shot.y);
        // The two shots of the press are taken out so that they play no part in the size
        // comparisons below.
        levelBFreePlayerShots();
        hold(GameControlFire, GameInputHeld);
        std::vector<int> firing;
        for (int f = 1; f <= 30; ++f)
        {
            // A frame counts as firing when the list has grown across it, however many shots were
            // added.
            const std::size_t before = levelBPlayerShots.size();
            frame();
            if (levelBPlayerShots.size() > before)
                firing.push_back(f);
        }
        // Three firing frames give two gaps to measure; with fewer than two the loop below would
        // check nothing and pass.
        ASSERT_GE(firing.size(), 3u);
        for (std::size_t i = 1; i < firing.size(); ++i)
            EXPECT_EQ(5, firing[i] - firing[i - 1]);
    }

    TEST_F(LevelBShipsTest, DodgeRollsLastTwelveToThirteenFramesInTheDirectionGiven)
    {
        struct Case
        {
            int direction;
            int state;
        };
        const Case cases[] = {
            {GameControlUp, LevelBShipRollUp},
            {GameControlDown, LevelBShipRollDown},
            {GameControlLeft, LevelBShipRollUp},
            {GameControlRight, LevelBShipRollDown},
        };
        for (const Case& c : cases)
        {
            // The previous case has moved and rolled the ship, so each case starts again from the
            // same height, state and timer.
            levelBShip1.y = 400.f;
            levelBShip1.state = LevelBShipNormal;
            levelBShip1.rollTimer = 0.f;
            hold(GameControlDodge, GameInputHeld);
            hold(c.direction, GameInputHeld);
            frame();
            EXPECT_EQ(c.state, levelBShip1.state) << "control " << c.direction;
            // Both controls are released after one frame, so the count below measures a single
            // roll and not one renewed by held keys.
            hold(GameControlDodge, GameInputIdle);
            hold(c.direction, GameInputIdle);
            // Starts at 1 because the frame that began the roll counts too. The limit of 40 ends
            // the loop if the roll never does, and the upper bound then fails.
            int rolling = 1;
            while (levelBShip1.state == c.state && rolling < 40)
            {
                frame();
                ++rolling;
            }
            // At 0.02 s a frame this is a roll of 0.24 to 0.26 s.
            EXPECT_GE(rolling, 12) << "control " << c.direction;
            EXPECT_LE(rolling, 13) << "control " << c.direction;
            EXPECT_EQ(LevelBShipNormal, levelBShip1.state);
        }
    }

    TEST_F(LevelBShipsTest, ShipStaysInsideThePlayArea)
    {
        steering().moveY = -1.f;
        steering().moveX = -1.f;
        frames(100);
        // Pushing moveY to -1 raises y, so 690 is the largest y, while moveX at -1 lowers x to 40.
        EXPECT_FLOAT_EQ(690.f, levelBShip1.y);
        EXPECT_FLOAT_EQ(40.f, levelBShip1.x);
        EXPECT_FLOAT_EQ(0.f, levelBShip1.stepY);
    }

    TEST_F(LevelBShipsTest, EnemyShotsHurtOnceAndNotBelowZero)
    {
        struct Case
        {
            float lifeBefore;
            float lifeAfter;
        };
        // A living ship drops from 100 to 95. One already at -3 stays at -3: it is neither hurt
        // further nor lifted to zero.
        const Case cases[] = {{100.f, 95.f}, {-3.f, -3.f}};
        for (const Case& c : cases)
        {
            levelBShip1.state = LevelBShipNormal;
            levelBShip1.life = c.lifeBefore;
            levelBFireEnemyShot(levelBShip1.x + 10.f, levelBShip1.y, 0.f, 5, 0.f, 0);
            levelBCollideShips();
            EXPECT_FLOAT_EQ(c.lifeAfter, levelBShip1.life);
            EXPECT_TRUE(levelBEnemyShots.empty()) << "the shot is removed either way";
        }
    }

    TEST_F(LevelBShipsTest, ShipsCloserThan70ArePushed30ApartOnlyInTheNormalState)
    {
        gameSetPlayerCount(2);
        levelBInitShip2();
        struct Case
        {
            int state2;
            float distanceAfter;
        };
        // The ships start 550 - 500 = 50 apart. In the normal state one call adds 60, giving 110;
        // with ship 2 rolling the distance stays 50.
        const Case cases[] = {{LevelBShipNormal, 110.f}, {LevelBShipRollUp, 50.f}};
        for (const Case& c : cases)
        {
            levelBShip1.x = 500.f;
            levelBShip1.y = 300.f;
            levelBShip2.x = 550.f;
            levelBShip2.y = 300.f;
            levelBShip2.state = c.state2;
            levelBCollideShips();
            EXPECT_NEAR(c.distanceAfter, levelBShip2.x - levelBShip1.x, 1e-3f);
            EXPECT_FLOAT_EQ(300.f, levelBShip1.y);
        }
    }

    TEST_F(LevelBShipsTest, HitFromTheShipsOwnCentreGivesAShieldWaveWithoutNaN)
    {
        levelBShip1.state = LevelBShipNormal;
        LevelBEnemy& enemy = levelBSpawnEnemy(LevelBZigzagHigh, 0, nullptr);
        // With both centres equal the distance between them is zero, and a direction found by
        // dividing by it would be 0/0, which is NaN.
        enemy.x = levelBShip1.x;
        enemy.y = levelBShip1.y;
        levelBCollideShips();
        EXPECT_FLOAT_EQ(90.f, levelBShip1.life);
        // A comparison with NaN is false, so this check also fails if the time left is NaN.
        EXPECT_GT(gameGetShieldWaveTimeLeft(1), 0.f);
        levelBFreeEnemies();
    }

    TEST_F(LevelBShipsTest, PartnerChargeFiresAFanOnTheThirdCaughtShot)
    {
        gameSetPlayerCount(2);
        levelBInitShip2();
        levelBShip1.x = 300.f;
        levelBShip2.x = 800.f;
        for (int i = 0; i < 3; ++i)
        {
            // The shot belongs to ship 2 but starts beside ship 1, with the ships 500 apart, so it
            // is ship 1 that catches its partner's fire. Updating after each shot makes the
            // catches come one by one.
            levelBFirePlayerShot(levelBShip1.x + 10.f, levelBShip1.y, 0.f, 5, 0.f, &levelBShip2);
            levelBUpdateTeamCharge();
        }
        // Exactly three remain because the caught shots leave the list; had they stayed, there
        // would be six.
        ASSERT_EQ(3u, levelBPlayerShots.size()) << "three caught, three in the fan";
        for (const LevelBPlayerShot& shot : levelBPlayerShots)
        {
            // The fan starts 40 to the right of ship 1, at x = 340, yet still belongs to ship 2,
            // and its damage is 12 a shot.
            EXPECT_EQ(&levelBShip2, shot.owner);
            EXPECT_EQ(12, shot.damage);
            EXPECT_FLOAT_EQ(levelBShip1.x + 40.f, shot.x);
        }
        EXPECT_EQ(0, levelBGetTeamCharge());
    }
}

#endif
