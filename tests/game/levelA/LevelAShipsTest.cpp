/*
 * Checks how the ships take damage, fire, roll, push each other apart and combine their shots,
 * with exact numbers. The tests start from quietPlay(), then place ships, shots or enemies by
 * writing the records. Some call a single pass directly, such as levelACollidePlayers(), so that
 * nothing else moves between setup and check; others run whole frames, so that input and timing
 * take part. Many expected values are a rate per second times the 0.02 s frame.
 */
#include "game/levelA/LevelAFixture.h"

#include <cmath>

// Level A's ships: damage by cause, the fire cadence, rolls and ships that meet on one spot.

namespace level_a_test
{
    class LevelAShipsTest : public LevelATest
    {
    public:
        /// Player 1's shots fired so far (each one plays the next shot sound).
        int shotsFired() const { return levelAAudio.playerShotIndex; }

        /// The enemy pass and the scheduler are out of the way: nothing spawns.
        void quietPlay(const Settings& settings = Settings())
        {
            enterPlay(settings);
            // The timers are written after the level is entered, so that nothing done on entry can
            // overwrite them.
            levelAWaves.waveTimer = 0.f;
            levelAWaves.spawnTimer = 0.f;
        }
    };

    // Touching an enemy costs 10, a shot costs the 15 it was given, and a laser burns 200 a
    // second, so one frame takes 200 * 0.02 = 4 and leaves 96. A hit also lowers the combo from 30
    // to 25. A ship already below 0 keeps its -1, yet the hit still uses up the shot and lowers
    // the combo.
    TEST_F(LevelAShipsTest, DamageToAShipByCause)
    {
        struct Case
        {
            const char* cause;
            int shipState;
            float healthBefore;
            float healthAfter;
            bool comboLowered;
        };
        // One frame of contact each; only normal ships are hurt.
        const Case cases[] = {
            {"enemy", LevelAShipNormal, 100.f, 90.f, true},
            {"enemy shot", LevelAShipNormal, 100.f, 85.f, true},
            {"enemy shot at a ship below 0", LevelAShipNormal, -1.f, -1.f, true},
            {"laser", LevelAShipNormal, 100.f, 100.f - 200.f * frameTime, true},
            {"enemy", LevelAShipRollLeft, 100.f, 100.f, false},
            {"enemy shot", LevelAShipInvincible, 100.f, 100.f, false},
        };
        quietPlay();
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.cause << ", ship state " << c.shipState);
            // The lists are emptied first, so that objects from an earlier case cannot add their
            // damage to this one.
            levelAClearBossLists();
            levelARemoveAllLasers();
            levelALists.enemyShots.clear();
            LevelAShip& ship = levelAShip1;
            ship.x = 800.f;
            ship.y = 700.f;
            ship.state = c.shipState;
            ship.health = c.healthBefore;
            gameGetPlayerStats(1)->combo = 30.f;
            LevelAEnemy* enemy = nullptr;
            const std::string cause = c.cause;
            // The whole string is compared: the shot cases also begin with "enemy", but they fall
            // through to the last branch.
            if (cause == "enemy")
            {
                enemy = &levelASpawnEnemy(LevelAEnemyPelicanLeft, 0);
                enemy->x = ship.x + 20.f;
                enemy->y = ship.y;
            }
            else if (cause == "laser")
            {
                levelAAddLaser(ship.x, ship.y - 100.f, 1.f);
            }
            else
                levelAAddEnemyShot(ship.x, ship.y + 10.f, 0.f, 15, 0.f, 0);
            // Read before the collision because contact hurts both sides: the enemy loses 10 as
            // well, unless the ship is rolling.
            const float enemyPoints = enemy ? enemy->hitPoints : 0.f;
            // Called on its own instead of through frame(), so that one contact is counted and
            // nothing moves out of reach first.
            levelACollidePlayers();
            EXPECT_FLOAT_EQ(c.healthAfter, ship.health);
            EXPECT_EQ(c.comboLowered ? 25.f : 30.f, gameGetPlayerStats(1)->combo);
            if (enemy)
            {
                EXPECT_FLOAT_EQ(enemyPoints - (c.comboLowered ? 10.f : 0.f), enemy->hitPoints);
            }
            // This matches both kinds of shot case. A shot that does no harm stays in the list, so
            // the list must be empty exactly when the combo was lowered.
            if (cause.find("shot") != std::string::npos)
            {
                EXPECT_EQ(c.comboLowered, levelALists.enemyShots.empty()) << "a shot that hits is gone";
            }
        }
    }

    TEST_F(LevelAShipsTest, FireHeldShootsEverySeventhFramePressesWithinAnEighthOfASecond)
    {
        quietPlay();
        // 20 frames are 0.4 s, well past the 0.125 s within which a press fires in its own frame.
        frames(20);  // a long idle
        const int before = shotsFired();
        frame([&] { key(sf::Keyboard::Space, true); });
        EXPECT_EQ(before, shotsFired()) << "no shot in the press frame after an idle";
        frame();
        EXPECT_EQ(before + 1, shotsFired()) << "the held state fires";
        const int next = framesUntil([&] { return shotsFired() == before + 2; }, 20);
        // Seven frames are 0.14 s, the first whole number of frames past 0.125 s; six would be
        // 0.12 s.
        EXPECT_EQ(7, next);
        const int third = framesUntil([&] { return shotsFired() == before + 3; }, 20);
        EXPECT_EQ(7, third);

        // A tap within 0.125 s of the last shot fires in its press frame.
        frame([&] { key(sf::Keyboard::Space, false); });
        // Read after the release frame, so a shot fired in that frame is not taken for the tap's.
        // The tap comes three frames after the last shot: 3 * 0.02 = 0.06 s.
        const int fired = shotsFired();
        frame();
        frame([&] { key(sf::Keyboard::Space, true); });
        EXPECT_EQ(fired + 1, shotsFired());
        // The newest shot is at the front of the list. It starts 40 above the ship and has moved
        // 2000 * 0.02 = 40, so it is 80 above; an older one would be further up.
        const LevelAPlayerShot& shot = *levelALists.playerShots.begin();
        EXPECT_FLOAT_EQ(levelAShip1.y - 40.f - 2000.f * frameTime, shot.y) << "fired and moved in this frame";
        EXPECT_EQ(5, shot.power);
        EXPECT_FLOAT_EQ(2000.f, shot.speed);
    }

    TEST_F(LevelAShipsTest, RollLastsTwentyFourToTwentyFiveFramesAtFifteenPixelsAFrame)
    {
        quietPlay();
        levelAShip1.x = 900.f;
        frame([&] {
            key(sf::Keyboard::LShift, true);
            key(sf::Keyboard::Q, true);
        });
        // Taken after the press frame, because the roll starts in the frame after it, once both
        // keys count as held.
        float x = levelAShip1.x;
        frame();
        ASSERT_EQ(LevelAShipRollLeft, levelAShip1.state) << "dodge and left held";
        EXPECT_FLOAT_EQ(x - 15.f, levelAShip1.x);
        frame([&] {
            key(sf::Keyboard::LShift, false);
            key(sf::Keyboard::Q, false);
        });
        // The two frames already run count as rolling. The limit of 40 ends the loop if the roll
        // never does.
        int rolling = 2;
        while (levelAShip1.state == LevelAShipRollLeft && rolling < 40)
        {
            // Saved before each frame, so that after the loop x is the position just before the
            // frame that ended the roll.
            x = levelAShip1.x;
            frame();
            rolling += levelAShip1.state == LevelAShipRollLeft ? 1 : 0;
        }
        // The frame that ends the roll still moves by its step.
        EXPECT_FLOAT_EQ(x - 15.f, levelAShip1.x);
        // The last frame moved the ship but was not counted in the loop. A roll of 24 or 25 frames
        // covers 360 or 375 px in 0.48 or 0.5 s.
        const int moving = rolling + 1;
        EXPECT_GE(moving, 24);
        EXPECT_LE(moving, 25);
        EXPECT_FLOAT_EQ(0.f, levelAShip1.rollClock);
        EXPECT_EQ(LevelAShipNormal, levelAShip1.state);
    }

    TEST_F(LevelAShipsTest, ShipsOnOneSpotPartWithoutLosingTheirPlaces)
    {
        Settings two;
        two.players = 2;
        quietPlay(two);
        struct Case
        {
            const char* name;
            float x2, y2;
        };
        // Two ships on one spot have no direction between them, and scaling a zero distance would
        // give values that are not finite. The second case has a real distance of 40.
        const Case cases[] = {{"same spot", 700.f, 600.f}, {"side by side", 740.f, 600.f}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            levelAShip1.x = 700.f;
            levelAShip1.y = 600.f;
            levelAShip2.x = c.x2;
            levelAShip2.y = c.y2;
            levelAShip1.state = levelAShip2.state = LevelAShipNormal;
            levelACollidePlayers();
            for (const LevelAShip* ship : {&levelAShip1, &levelAShip2})
                EXPECT_TRUE(std::isfinite(ship->x) && std::isfinite(ship->y));
            // In both cases the push adds 60 to the gap: 0 becomes 60 and 40 becomes 100.
            EXPECT_FLOAT_EQ(60.f + (c.x2 - 700.f), levelAShip2.x - levelAShip1.x);
            frame();
            EXPECT_TRUE(std::isfinite(levelAShip1.x) && std::isfinite(levelAShip2.x)) << "ships stay on screen";
        }
    }

    TEST_F(LevelAShipsTest, ComboShotsFanUpwardsOrSplitSideways)
    {
        Settings two;
        two.players = 2;
        quietPlay(two);
        levelAShip1.x = 500.f;
        levelAShip1.y = 700.f;
        levelAShip2.x = 900.f;
        levelAShip2.y = 700.f;
        // Each shot is placed at one ship but owned by the other, which is what makes a combo. The
        // angle is about minus a quarter turn, straight up, as y grows downwards.
        levelAAddPlayerShot(levelAShip1.x, levelAShip1.y + 10.f, -1.570795f, 5, 2000.f, &levelAShip2);
        levelAAddPlayerShot(levelAShip2.x, levelAShip2.y + 10.f, -1.570795f, 5, 2000.f, &levelAShip1);
        EXPECT_TRUE(levelAComboShots());
        ASSERT_EQ(4u, levelALists.playerShots.size());
        int fanned = 0, split = 0;
        for (const LevelAPlayerShot& shot : levelALists.playerShots)
        {
            EXPECT_FLOAT_EQ(1200.f, shot.speed);
            // The owner tells the results apart. Ship 2's shot met ship 1 and became two of power
            // 6 at ship 1's height; ship 1's shot met ship 2 and became two of power 7 there.
            if (shot.owner == &levelAShip2)
                fanned += shot.power == 6 && shot.y == levelAShip1.y ? 1 : 0;
            else
                split += shot.power == 7 && shot.y == levelAShip2.y ? 1 : 0;
        }
        EXPECT_EQ(2, fanned);
        EXPECT_EQ(2, split);
    }
}
