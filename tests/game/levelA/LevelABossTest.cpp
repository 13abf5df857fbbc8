/*
 * Plays level A's boss frame by frame by writing to the level's global state, then checks what the
 * level's own code makes of it. The phase number carries the fight: 0 after a reset, 1 while the
 * story's radio text shows, 2 for the fight, 3 once the heart is destroyed and 4 at the end. Tests
 * shorten the way by forcing the boss state, lowering hit points or placing shots right on their
 * targets. Scores, bombs and the unlocked level are read back through the game's own functions.
 */
#include "game/levelA/LevelAFixture.h"

#include <cmath>

#include "Graphics/Sprite.h"

// Level A's boss: its arrival, its parts, the door and the minions, the heart and the thirty
// explosions that finish the level.

namespace level_a_test
{
    class LevelABossTest : public LevelATest
    {
    public:
        /// The boss state from its first frame, the ship parked out of harm's way.
        void enterBoss(const Settings& settings = Settings())
        {
            enter(settings);
            // Forcing the state after enter skips the waves that come before the boss.
            levelAState = LevelAStateBoss;
        }

        /// The boss in place and fighting.
        void enterFight(const Settings& settings = Settings())
        {
            enterBoss(settings);
            // The cap of 400 frames leaves room for the 363 that the slide-in takes. In story mode
            // phase 1 waits for Escape, so this helper would time out there; use enterBoss
            // instead. A failed ASSERT leaves only this helper, and the calling test runs on.
            ASSERT_GT(framesUntil([] { return levelABossPhase == 2; }, 400), 0);
        }

        // Call this before each frame that must not hurt the ship: it resets the invincibility
        // clock as well as the state, so the protection cannot run out during a long wait.
        void keepShipAway()
        {
            levelAShip1.x = 1350.f;
            levelAShip1.y = 860.f;
            levelAShip1.health = 100.f;
            levelAShip1.state = LevelAShipInvincible;
            levelAShip1.invincibleClock = 0.f;
        }

        void shootAt(float x, float y)
        {
            // The angle is minus a quarter turn, straight up, as y grows downwards. The shot
            // starts on its target instead of flying there, and it is credited to ship 1, whose
            // score the tests read.
            levelAAddPlayerShot(x, y, -1.570795f, 5, 0.f, &levelAShip1);
        }
    };

    // The boss moves 5.46 a frame from -1156: after 362 frames it is at 820.52, after 363 at
    // 825.98, which the tolerance of 0.05 accepts as 826. If the fight never starts, the counter
    // stays 0 and the comparison fails.
    TEST_F(LevelABossTest, BossSlidesInAndFightsInFrame363InArcade)
    {
        enterBoss();
        int fight = 0;
        for (int n = 1; n <= 400 && !fight; ++n)
        {
            keepShipAway();
            frame();
            if (levelABossPhase == 2)
                fight = n;
            else
                EXPECT_NEAR(-1156.f + 5.46f * static_cast<float>(n), levelABoss.x, 0.01f) << "frame " << n;
        }
        EXPECT_EQ(363, fight);
        EXPECT_NEAR(826.f, levelABoss.x, 0.05f) << "in place";
    }

    TEST_F(LevelABossTest, PartHitPointsFollowTheDifficulty)
    {
        struct Case
        {
            int difficulty;
            int turret, laser, cannon, generator;
        };
        // Difficulty 1 is the base; 0 gives 0.6 of it and 2 gives 1.5, so a generator has 90, 150
        // or 225. Launchers, the cannons of kind 2, keep 100 and the heart keeps 300 at every
        // difficulty.
        const Case cases[] = {{0, 60, 60, 30, 90}, {1, 100, 100, 50, 150}, {2, 150, 150, 75, 225}};
        enter();
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty);
            // The difficulty counts when the boss is set up (the level's load, reset or restart).
            gameSetDifficulty(c.difficulty);
            levelAResetBoss();
            // Still two on the second and third rounds, so a reset must replace the parts instead
            // of adding to them.
            ASSERT_EQ(2u, levelALists.turrets.size());
            for (const LevelABossTurret& turret : levelALists.turrets)
                EXPECT_EQ(c.turret, turret.hitPoints);
            for (const LevelABossLaser& laser : levelALists.bossLasers)
                EXPECT_EQ(c.laser, laser.hitPoints);
            int guns = 0, launchers = 0;
            for (const LevelABossCannon& cannon : levelALists.cannons)
            {
                EXPECT_EQ(cannon.kind == 2 ? 100 : c.cannon, cannon.hitPoints);
                (cannon.kind == 2 ? launchers : guns) += 1;
            }
            EXPECT_EQ(6, guns);
            EXPECT_EQ(6, launchers);
            for (const LevelABossGenerator& generator : levelALists.generators)
                EXPECT_EQ(c.generator, generator.hitPoints);
            EXPECT_EQ(300, levelABoss.heartHitPoints);
        }
    }

    TEST_F(LevelABossTest, GeneratorsGaugeThenTheDoorThenMinionsThenTheHeart)
    {
        enterFight();
        ASSERT_EQ(2u, levelALists.generators.size());
        // This refers to an element of the list, so it must not be used once the generators are
        // destroyed below.
        LevelABossGenerator& generator = *levelALists.generators.begin();
        // The shield takes shots aimed at its middle while a generator stands.
        shootAt(levelABoss.x - 50.f, levelABoss.y + 100.f);
        keepShipAway();
        frame();
        EXPECT_EQ(300, levelABoss.heartHitPoints);

        generator.hitPoints = 75;
        keepShipAway();
        frame();
        ASSERT_NE(nullptr, generator.gauge);
        // 81 x 75 / 150 is 40.5, and the width drops the fraction.
        EXPECT_EQ(40, generator.gauge->getTextureRect().width) << "81 x 75 / 150";

        const int scoreBefore = gameGetPlayerStats(1)->score;
        for (LevelABossGenerator& each : levelALists.generators)
        {
            // Both generators fall in the same frame, and the first raises the combo for the
            // second: 100 + 120 = 220 points.
            each.hitPoints = 5;
            shootAt(each.x, each.y);
        }
        keepShipAway();
        frame();
        EXPECT_TRUE(levelALists.generators.empty());
        EXPECT_NEAR(scoreBefore + 100 + 120, gameGetPlayerStats(1)->score, 1) << "100 at x1.0, then 100 at x1.2";
        keepShipAway();
        frame();
        EXPECT_TRUE(levelABoss.doorOpen);
        EXPECT_EQ("Anim_Boss_Porte_A", levelABoss.door->getAnimationName());

        // Minions: the first wave two seconds on, six of them, then one every ten seconds.
        const int first = framesUntil(
            [&] {
                keepShipAway();
                return countEnemies(LevelAEnemyMinion) > 0;
            },
            300);
        EXPECT_NEAR(114, first, 3) << "the left-drifting timer starts half-way";
        // The first minion appears before the wave is known to be complete, so the count of six
        // waits until minionWaves reaches 1.
        framesUntil(
            [&] {
                keepShipAway();
                return levelABoss.minionWaves == 1;
            },
            300);
        EXPECT_EQ(1, levelABoss.minionWaves);
        EXPECT_EQ(6, countEnemies(LevelAEnemyMinion));

        // The heart: a shot from the ship's side, scored at the combo the generators left.
        levelABoss.heartHitPoints = 5;
        // Combo and score are read before the shot, because the hit may change both. The combo is
        // kept in tenths: a value of 12 would make the heart worth 1000 x 12 x 0.1 = 1200.
        const float combo = gameGetPlayerStats(1)->combo;
        const int before = gameGetPlayerStats(1)->score;
        shootAt(levelABoss.x - 59.f, levelABoss.y + 60.f);
        keepShipAway();
        frame();
        EXPECT_LE(levelABoss.heartHitPoints, 0);
        EXPECT_NEAR(before + 1000.f * combo * 0.1f, gameGetPlayerStats(1)->score, 1.f);
        EXPECT_EQ(3, levelABossPhase);
        // Destroying the heart moves the wave counter from 1 straight to 5, the value at which no
        // further wave comes.
        EXPECT_EQ(5, levelABoss.minionWaves) << "no more minions";
    }

    TEST_F(LevelABossTest, BeamsAndBarragesHurtNormalShipsByTheSecond)
    {
        struct Case
        {
            const char* cause;
            int shipState;
            float healthAfter;
        };
        // Both causes take 100 health per second, so a frame of 0.02 s would leave 98. A rolling
        // or invincible ship loses nothing.
        const Case cases[] = {
            {"beam", LevelAShipNormal, 100.f - 100.f * frameTime},
            {"barrage", LevelAShipNormal, 100.f - 100.f * frameTime},
            {"beam", LevelAShipRollRight, 100.f},
            {"barrage", LevelAShipInvincible, 100.f},
        };
        enterBoss();
        // Position and phase are set by hand, which saves the slide-in.
        levelABoss.x = 826.f;
        levelABossPhase = 2;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.cause << ", ship state " << c.shipState);
            // A barrage left by the previous case would hurt the ship again in this one.
            levelALists.barrages.clear();
            LevelAShip& ship = levelAShip1;
            ship.state = c.shipState;
            ship.health = 100.f;
            LevelABossLaser& laser = *levelALists.bossLasers.begin();
            laser.angle = 1.570795f;
            // With no angular step the beam stays pointing straight down, at the ship placed below
            // it.
            laser.angularStep = 0.f;
            // The conversion to std::string compares the text; == on two char pointers would
            // compare addresses.
            if (std::string(c.cause) == "beam")
            {
                // Straight down, on one of its long frames.
                laser.beam->setCurrentFrame(4);
                ship.x = laser.x;
                ship.y = laser.y + 300.f;
            }
            else
            {
                // The expected loss allows for one source only, so the beam is set back to its
                // first frame while the barrage does the damage.
                laser.beam->setCurrentFrame(0);
                ship.x = 800.f;
                ship.y = 700.f;
                LevelABossBarrage& barrage = levelALists.barrages.pushFront();
                barrage.x = ship.x + 80.f;
                barrage.y = ship.y - 20.f;
            }
            // Stepping the boss alone, not a whole frame, applies its damage exactly once and
            // leaves the rest of the level still.
            levelAStepBoss();
            EXPECT_FLOAT_EQ(c.healthAfter, ship.health);
        }
    }

    TEST_F(LevelABossTest, ThirtyExplosionsSetTheLevelByteAndRestartInArcade)
    {
        enterFight();
        EXPECT_EQ(0, gameIsLevelUnlocked(1));
        levelABoss.heartHitPoints = 0;
        // Waiting stops on the very frame that ends the fight, while the explosions are still
        // listed and the restart has not yet run.
        const int blown = framesUntil(
            [&] {
                keepShipAway();
                return levelABossPhase == 4 || levelAState != LevelAStateBoss;
            },
            700);
        ASSERT_GT(blown, 0);
        EXPECT_EQ(30u, levelALists.explosions.size());
        EXPECT_EQ(1, gameIsLevelUnlocked(1));
        EXPECT_EQ(LevelAStateRestart, levelAState);
        EXPECT_EQ(3 + 0, gameGetPlayerStats(1)->bombs) << "the bomb for the boss, at most three";
        for (const LevelABossExplosion& explosion : levelALists.explosions)
        {
            // With the offset of 200, no explosion may have x from 631 to 899 with y above 100:
            // (800, 300) would fail, (800, 50) would pass.
            const int d = static_cast<int>(explosion.x) - 200, c = static_cast<int>(explosion.y);
            EXPECT_FALSE(430 < d && d < 700 && c > 100) << "away from the hull's middle";
        }
        // A single frame carries out the restart: play resumes with the phase, the level time and
        // the explosions all reset.
        frame();
        EXPECT_EQ(LevelAStatePlay, levelAState);
        EXPECT_EQ(0, levelABossPhase);
        EXPECT_FLOAT_EQ(0.f, levelATime);
        EXPECT_TRUE(levelALists.explosions.empty());
    }

    TEST_F(LevelABossTest, ALongFrameDuringTheExplosionsDoesNotStopTheLevelEnding)
    {
        enterFight();
        levelABoss.heartHitPoints = 0;
        frames(5);
        ASSERT_EQ(3, levelABossPhase);
        // Two seconds in one frame: the clock passes several steps at once.
        mivom::SFMLManager::getInstance()->setFrameTime(2.f);
        frame();
        // The normal frame time must be back before the next frame, which then shows that the time
        // left over sets off exactly one explosion without a new wait.
        mivom::SFMLManager::getInstance()->setFrameTime(frameTime);
        const int count = levelABoss.explosionCount;
        frame();
        EXPECT_EQ(count + 1, levelABoss.explosionCount) << "the next step at once";
        const int ended = framesUntil(
            [&] {
                keepShipAway();
                return levelABossPhase == 4 || levelAState == LevelAStateRestart;
            },
            700);
        EXPECT_GT(ended, 0) << "the level ends";
    }

    TEST_F(LevelABossTest, StoryModeShowsTheRadioUntilEscapeThenGoesToLevelB)
    {
        Settings story;
        story.mode = GameModeStory;
        enterBoss(story);
        // Escape skips the radio text here, not as the pause control.
        *gameGetControlCode(gameGetPlayer1Controls(), GameControlPause) = 0xC000;
        ASSERT_GT(framesUntil([] { return levelABossPhase == 1; }, 400), 0);
        // Ten frames without a key show that the radio text does not end by itself in that time.
        frames(10);
        EXPECT_EQ(1, levelABossPhase);
        // The key goes down within the frame, and the phase has changed by its end; the release
        // follows in a frame of its own so that Escape does not stay held.
        frame([&] { key(sf::Keyboard::Escape, true); });
        EXPECT_EQ(2, levelABossPhase);
        frame([&] { key(sf::Keyboard::Escape, false); });
        levelABoss.heartHitPoints = 0;
        ASSERT_GT(framesUntil(
                      [&] {
                          keepShipAway();
                          return gameGetPendingState() == GameStateLevelB;
                      },
                      700),
                  0);
        EXPECT_EQ(1, gameIsLevelUnlocked(1));
        // In story mode the level is already back in its play state when it asks for level B,
        // without passing the restart state on to a later frame.
        EXPECT_EQ(LevelAStatePlay, levelAState) << "the level reset for a later visit";
    }
}
