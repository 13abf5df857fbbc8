/*
 * Checks the rules of play in level C against exact numbers: firing, movement, scoring,
 * collisions, rebuilding, the bomb, and the small helpers for geometry and lists. A test either
 * steps whole play with frame(), the keys being set through held(), or arranges a situation in the
 * shared lists levelCShots and levelCEnemies and calls one rule directly, such as
 * levelCCollideShots(). Several places along the ground are given relative to levelCCamera.scroll,
 * because reach depends on it. Tests that switch to two players switch back to one at their end.
 */
#include "game/levelC/LevelCShips.h"

#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include <cmath>
#include <string>

#include "game/levelC/LevelCFixture.h"
#include "support/CaptureReports.h"

// Level C's ships, shots, enemies and mini boss, frame by frame in the test process.

using levelc_testing::LevelCFixture;
using levelc_testing::held;

namespace
{
    class LevelCShipsTest : public LevelCFixture
    {
    protected:
        /// Player 1's shots made this frame (they have moved once: 43 ahead of the ship).
        int newPlayerShots()
        {
            int count = 0;
            // An older shot has moved further on, so the exact distance picks out the new ones.
            for (const LevelCShot& shot : levelCShots)
                count += shot.kind == LevelCShotShip1 && shot.y - ship().y == 43.f ? 1 : 0;
            return count;
        }

        // The spawn puts the new enemy at the front of the list, and its place is then
        // overwritten. The reference has to outlive later spawns, since a test may hold two
        // enemies at once.
        LevelCEnemy& enemyAt(int kind, float x, float y)
        {
            levelCSpawnEnemy(kind, 0);
            LevelCEnemy& enemy = *levelCEnemies.front();
            enemy.x = x;
            enemy.y = y;
            return enemy;
        }

        // Sets only place, life and kind; a test that depends on how far the shot moves sets its
        // speed itself.
        LevelCShot& shotAt(int kind, float x, float y)
        {
            LevelCShot& shot = levelCShots.pushFront();
            shot.x = x;
            shot.y = y;
            shot.alive = 1;
            shot.kind = kind;
            return shot;
        }
    };
}

TEST_F(LevelCShipsTest, HeldFireShootsEverySeventhFrameAndSoundsEveryFourth)
{
    held().fire = true;
    // The sound count must still be 0 here, or frame 1 would pass for a frame with a sound.
    int lastSoundCount = 0;
    for (int n = 1; n <= 40; ++n)
    {
        frame();
        SCOPED_TRACE("play frame " + std::to_string(n));
        // Shots come at frames 7, 14, 21, 28 and 35. The sound runs on a rhythm of its own, so
        // frame 35 is the first with both.
        EXPECT_EQ(n % 7 == 0 ? 1 : 0, newPlayerShots());
        const bool sounded = levelCFireSoundCount != lastSoundCount;
        EXPECT_EQ(n >= 11 && (n - 11) % 4 == 0, sounded);
        lastSoundCount = levelCFireSoundCount;
    }
    EXPECT_EQ(8, levelCFireSoundCount) << "frames 11, 15, ..., 39: Tir1 and Tir2 in turn";
}

TEST_F(LevelCShipsTest, MovementKeepsPaceWithTheScrollAndLeftAndUpWin)
{
    struct Case
    {
        const char* name;
        bool left, right, up, down;
        double dx, dy;
    };
    // The ship's own step is 10 and the scroll adds 8 to y: up gives 10 + 8 = 18, but down gives
    // -10 and not -2, because the drift is left out.
    const Case cases[] = {
        {"nothing", false, false, false, false, 0, 8},
        {"up", false, false, true, false, 0, 18},
        {"down: no scroll drift", false, false, false, true, 0, -10},
        {"left and right: left", true, true, false, false, -10, 8},
        {"up and down: up", false, false, true, true, 0, 18},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        held() = levelc_testing::Hold();
        held().left = c.left;
        held().right = c.right;
        held().up = c.up;
        held().down = c.down;
        // The frame in which the keys change is not measured; the step is taken over the next one,
        // with the same keys held.
        frame();
        const double x = ship().x;
        const double y = ship().y;
        frame();
        EXPECT_DOUBLE_EQ(c.dx, ship().x - x);
        EXPECT_DOUBLE_EQ(c.dy, ship().y - y);
    }
}

TEST_F(LevelCShipsTest, KillScoreRaisesTheComboFirstAndAppliesTheDifficultyTwice)
{
    // The expected scores fit factors of 0.6, 1 and 1.5 for difficulties 0, 1 and 2: 60 x 12 x 0.1
    // x 0.6 = 43.2, kept as 43, and 150 x 12 x 0.1 x 1.5 = 270.
    struct Case
    {
        int difficulty;
        int mode;
        int shotKind;
        // Ship 2's shots score for player 1 in story mode and for player 2 in arcade mode.
        int scoredPlayer;
        int score;
    };
    // points = trunc(factor x 100), score += points x combo (12 after the raise) x 0.1 x factor
    const Case cases[] = {
        {0, GameModeStory, LevelCShotShip1, 1, 43},
        {1, GameModeStory, LevelCShotShip1, 1, 120},
        {2, GameModeStory, LevelCShotShip1, 1, 270},
        {1, GameModeStory, LevelCShotShip2, 1, 120},
        {1, GameModeArcade, LevelCShotShip2, 2, 120},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty) + ", mode " + std::to_string(c.mode) + ", kind " +
                     std::to_string(c.shotKind));
        gameSetMode(c.mode);
        gameSetPlayerCount(2);
        // Score and combo start afresh for each case; otherwise the second 120 would be added to
        // the first.
        gameResetPlayers();
        gameSetDifficulty(c.difficulty);
        levelCClearShots();
        levelCClearEnemies();
        LevelCEnemy& enemy = enemyAt(5, 500.f, static_cast<float>(levelCCamera.scroll + 300.0));
        shotAt(c.shotKind, 510.f, enemy.y);
        levelCCollideShots();
        // The killed enemy stays in the list with 0 hit points, so the reference can still be
        // read.
        EXPECT_EQ(0, enemy.hitPoints);
        EXPECT_TRUE(levelCShots.empty()) << "the shot died on the hit";
        EXPECT_EQ(c.score, gameGetPlayerStats(c.scoredPlayer)->score);
        EXPECT_FLOAT_EQ(12.f, gameGetPlayerStats(c.scoredPlayer)->combo);
    }
    // A failed EXPECT does not leave the test, so this line is reached even when a case above
    // fails.
    gameSetPlayerCount(1);
}

TEST_F(LevelCShipsTest, StoryShotsFarAheadPassThroughAndOneShotHitsOneEnemy)
{
    // Enemy and shot share one spot, so only the distance ahead of the scroll can prevent the hit.
    const float far = static_cast<float>(levelCCamera.scroll + 750.0);
    LevelCEnemy& ahead = enemyAt(5, 500.f, far);
    shotAt(LevelCShotShip1, 500.f, far);
    levelCCollideShots();
    EXPECT_EQ(1, ahead.hitPoints) << "scroll + 750 is out of reach in story mode";

    // The shot that passed through is still in the list and has to go before the second part.
    levelCClearShots();
    LevelCEnemy& first = enemyAt(4, 700.f, 800.f);
    LevelCEnemy& second = enemyAt(4, 700.f, 800.f);
    shotAt(LevelCShotShip1, 700.f, 800.f);
    levelCCollideShots();
    // Each enemy starts with 4 hit points. The sum, 7, leaves open which of the two takes the hit.
    EXPECT_EQ(first.hitPoints + second.hitPoints, 2 * 4 - 1);
}

TEST_F(LevelCShipsTest, DestroyedShipRebuildsLosesALifeOnReturnAndStaysInvulnerable61Frames)
{
    frame();
    levelCDestroyShip(&ship());
    int reappearedAt = 0, wholeAt = 0, vulnerableAt = 0;
    // The limit ends the loop if the ship never becomes vulnerable; vulnerableAt then stays 0 and
    // the last check fails.
    for (int n = 1; n <= 300 && !vulnerableAt; ++n)
    {
        frame();
        const bool destroyed = ship().flags & LevelCShipDestroyed;
        if (!reappearedAt && (ship().flags & LevelCShipReappearing))
            reappearedAt = n;
        if (!wholeAt && !destroyed)
        {
            wholeAt = n;
            EXPECT_EQ(2, gameGetLives(1)) << "the life goes when the ship comes back";
            EXPECT_EQ(LevelCShipFullHealth, ship().health);
        }
        if (destroyed)
        {
            EXPECT_EQ(3, gameGetLives(1));
        }
        if (wholeAt && !(ship().flags & LevelCShipInvulnerable))
            vulnerableAt = n;
    }
    // Health climbs from 0 on odd frames, so step 63 falls on frame 2 x 63 - 1 = 125. Full health,
    // 150, takes 75 steps and comes at frame 149.
    EXPECT_EQ(125, reappearedAt) << "health 126 after 63 steps of 2, one every other frame";
    EXPECT_EQ(149, wholeAt);
    EXPECT_EQ(61, vulnerableAt - wholeAt);
}

TEST_F(LevelCShipsTest, RammingHurtsUnlessInvulnerableAndTheMiniBossKillsOutright)
{
    struct Case
    {
        const char* name;
        int kind;
        bool invulnerable;
        int health;
        bool destroyed;
        int enemyHitPoints;
    };
    // Ramming costs the ship 20 of its 150 health. Invulnerability protects the ship alone: the
    // ordinary enemy still drops to 0, while the mini boss keeps its 75 in both cases.
    const Case cases[] = {
        {"an ordinary enemy", 5, false, 130, false, 0},
        {"while invulnerable", 5, true, 150, false, 0},
        {"the mini boss", LevelCMiniBossKind, false, 0, true, 75},
        {"the mini boss, invulnerable", LevelCMiniBossKind, true, 150, false, 75},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        levelCClearEnemies();
        ship().health = LevelCShipFullHealth;
        // Assigning the whole set of flags also drops LevelCShipDestroyed, which the case before
        // may have left.
        ship().flags = c.invulnerable ? LevelCShipShowNeutral | LevelCShipInvulnerable : LevelCShipShowNeutral;
        ship().vx = ship().vy = 0.f;
        LevelCEnemy& enemy = enemyAt(c.kind, static_cast<float>(ship().x + 30.0), static_cast<float>(ship().y));
        levelCCollideShips();
        EXPECT_EQ(c.health, ship().health);
        EXPECT_EQ(c.destroyed, (ship().flags & LevelCShipDestroyed) != 0);
        EXPECT_EQ(c.enemyHitPoints, enemy.hitPoints);
    }
}

TEST_F(LevelCShipsTest, ShipsOnTheSameSpotArePushedApartFinitely)
{
    gameSetPlayerCount(2);
    levelCCreateShip(1);
    // With no distance between the ships there is no direction to push in, and dividing by that
    // distance would give an infinity or a NaN.
    ship(1).x = ship(0).x;
    ship(1).y = ship(0).y;
    ship(0).vx = ship(0).vy = 0.f;
    levelCCollideShips();
    EXPECT_TRUE(std::isfinite(ship(0).vx) && std::isfinite(ship(0).vy));
    EXPECT_TRUE(std::isfinite(ship(1).vx) && std::isfinite(ship(1).vy));
    gameSetPlayerCount(1);
}

TEST_F(LevelCShipsTest, FastSquareRootReadsTheBitsAndStaysFiniteAtZero)
{
    struct Case
    {
        float x;
        float root;
        float tolerance;
    };
    // The root is approximate, so the tolerance is wider for the large value: 0.3 at 130.
    const Case cases[] = {{4.f, 2.f, 0.01f}, {100.f, 10.f, 0.02f}, {16900.f, 130.f, 0.3f}, {0.25f, 0.5f, 0.002f}};
    for (const Case& c : cases)
        EXPECT_NEAR(c.root, levelCFastSqrt(c.x), c.tolerance) << c.x;
    // Zero gives a tiny positive number, not 0, so dividing by this result is not a division by
    // zero.
    const float zero = levelCFastSqrt(0.f);
    EXPECT_GT(zero, 1e-20f);
    EXPECT_LT(zero, 1e-19f);
}

TEST_F(LevelCShipsTest, LineAgainstCircleCutsTouchesOrMisses)
{
    // The result is a code and not the number of common points: 1 when the line cuts the circle
    // (distance 3, radius 4), 2 when it just touches (4 and 4), 0 when it misses.
    const LevelCLine line = levelCLineThrough(0.f, 0.f, 10.f, 0.f);  // y = 0
    EXPECT_EQ(1, levelCLineCircleCount(line, 5.f, 3.f, 4.f));
    EXPECT_EQ(2, levelCLineCircleCount(line, 5.f, 4.f, 4.f));
    EXPECT_EQ(0, levelCLineCircleCount(line, 5.f, 5.f, 4.f));
}

TEST_F(LevelCShipsTest, ListInsertsByPlaceCountedFromOne)
{
    struct Case
    {
        int position;
        std::vector<int> order;
    };
    // Places below 1 count as the front and places past the end as the end; place 2 puts the 9
    // between 1 and 2.
    const Case cases[] = {
        {-3, {9, 1, 2, 3}}, {1, {9, 1, 2, 3}}, {2, {1, 9, 2, 3}}, {3, {1, 2, 9, 3}}, {4, {1, 2, 3, 9}}, {10, {1, 2, 3, 9}},
    };
    for (const Case& c : cases)
    {
        LevelCList<int> list;
        // Each value goes to the front, so pushing 3, 2, 1 leaves 1, 2, 3.
        for (int value : {3, 2, 1})
            list.pushFront(value);
        levelCListInsert(list, c.position) = 9;
        EXPECT_EQ(c.order, std::vector<int>(list.begin(), list.end())) << "position " << c.position;
    }
}

TEST_F(LevelCShipsTest, MiniBossSpawnsItsSwarmOnceAtSixtyHitPoints)
{
    struct Case
    {
        int difficulty;
        std::size_t swarm;
    };
    for (const Case& c : {Case{0, 10}, Case{1, 19}, Case{2, 19}})
    {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
        gameSetDifficulty(c.difficulty);
        levelCClearEnemies();
        levelCSpawnEnemy(LevelCMiniBossKind, 0);
        LevelCEnemy& boss = *levelCEnemies.front();
        EXPECT_EQ(75, boss.hitPoints);
        for (int hits = 0; hits < 25; ++hits)
        {
            // Hit 15 brings 75 down to 60 and the swarm appears. Its own point makes that 59, so
            // 60 is not met again, and the ten hits left end at 49.
            boss.hitPoints -= 1;
            levelCUpdateEnemies();
        }
        std::size_t swarm = 0;
        for (const LevelCEnemy& enemy : levelCEnemies)
            swarm += enemy.kind == 16 ? 1 : 0;
        EXPECT_EQ(c.swarm, swarm);
        EXPECT_EQ(49, boss.hitPoints) << "the swarm takes one point of its own";
    }
}

TEST_F(LevelCShipsTest, BombClearsTheShotsAndExplodesAllButTheMiniBoss)
{
    levelCSpawnEnemy(5, 0);
    levelCSpawnEnemy(LevelCMiniBossKind, 0);
    shotAt(LevelCShotEnemy, 500.f, 500.f);
    levelCBombBlast();
    EXPECT_TRUE(levelCShots.empty());
    int exploding = 0, spared = 0;
    for (const LevelCEnemy& enemy : levelCEnemies)
    {
        exploding += enemy.hitPoints == 0 ? 1 : 0;
        spared += enemy.hitPoints == 75 ? 1 : 0;
    }
    EXPECT_EQ(1, exploding);
    EXPECT_EQ(1, spared);
    // Enemies destroyed by the bomb earn the player no points.
    EXPECT_EQ(0, gameGetPlayerStats(1)->score);
}

TEST_F(LevelCShipsTest, HostileShotLinesWaitInTheBufferUntilTheFrameEnds)
{
    // Empties the buffer before the capture begins, so that lines left from earlier cannot end up
    // in it.
    levelCFlushDiagnostics();
    testing_support::CaptureReports capture;
    LevelCShot& shot = shotAt(LevelCShotEnemy, 500.f, static_cast<float>(levelCCamera.scroll + 500.0));
    shot.speed = 10.f;
    shotAt(LevelCShotShip1, 600.f, static_cast<float>(levelCCamera.scroll));
    levelCUpdateShots();
    EXPECT_EQ("", capture.str()) << "nothing is written while the frame runs";
    levelCFlushDiagnostics();
    char expected[64];
    // The shot moves before its line is made: 500 - 10 = 490 above the scroll. The count of 2
    // includes the player's shot, which writes no line.
    std::snprintf(expected, sizeof expected, "%f,  %f  ,%d \n", 500.0, levelCCamera.scroll + 490.0, 2);
    EXPECT_EQ(expected, capture.str()) << "one line for the hostile shot, the list's count as it stood";
}

#endif
