/*
 * Steps level C's boss by calling its update, laser and draw functions directly, so the camera's
 * scroll stands still while the boss advances. The fixture plays one frame and then creates the
 * boss; tests that need it past its entry run 120 updates first. Results are read from the global
 * boss parts, laser, ships and level state. Hits and contact are settled in the update, while the
 * explosions and the victory that follows them advance in the draw call.
 */
#include "game/levelC/LevelCBoss.h"

#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "game/levelC/LevelCFixture.h"
#include "support/CaptureReports.h"

// Level C's boss: its entry, its attacks, the laser, the centre behind its wings and the
// victory, in the test process.

using levelc_testing::LevelCFixture;

namespace
{
    class LevelCBossTest : public LevelCFixture
    {
    protected:
        void SetUp() override
        {
            // The loader leaves the level resuming, and the one frame brings it into play and the
            // scroll from 450 to 458. The boss is placed relative to that scroll, so it must be
            // created last.
            LevelCFixture::SetUp();
            frame();
            levelCInitBoss();
        }

        // Uses up the still part of the entry exactly: the next update is the first in which the
        // boss moves.
        void playThroughEntry()
        {
            for (int n = 0; n < 120; ++n)
                levelCUpdateBoss();
        }

        // Returns the list's own element, so a test can read its alive mark after the boss update;
        // a hit clears that mark and leaves the shot in the list.
        LevelCShot& playerShotAt(float x, float y)
        {
            LevelCShot& shot = levelCShots.pushFront();
            shot.x = x;
            shot.y = y;
            shot.alive = 1;
            shot.kind = LevelCShotShip1;
            return shot;
        }

        /// The ship somewhere the boss cannot touch it.
        void shipOutOfReach()
        {
            ship().x = 800.0;
            ship().y = levelCBossCentre.y - 2000.0;
        }
    };

    /// The lines of the text that are a whole number alone.
    std::vector<int> numberLines(const std::string& text)
    {
        std::vector<int> numbers;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line))
        {
            char* end = nullptr;
            const long value = std::strtol(line.c_str(), &end, 10);
            // The end pointer must reach the end of the line, so "12" is kept and "12 a" is
            // dropped. An empty line also ends at once with value 0, hence the separate test for
            // it.
            if (!line.empty() && *end == '\0')
                numbers.push_back(static_cast<int>(value));
        }
        return numbers;
    }
}

TEST_F(LevelCBossTest, EntersStillForItsFirst120FramesThenKeepsPaceWithTheScroll)
{
    const float centreY = levelCBossCentre.y;
    // The scroll is 458 here, so the centre starts at 1878.
    EXPECT_FLOAT_EQ(static_cast<float>(levelCCamera.scroll + 1420.0), centreY);
    EXPECT_FLOAT_EQ(300.f, levelCBossWing1.x);
    EXPECT_FLOAT_EQ(994.f, levelCBossWing2.x);
    EXPECT_EQ(1, levelCBossCentre.invulnerable);
    shipOutOfReach();
    // After 119 updates the phase is still 1. The 120th leaves the boss in place, and the 121st
    // moves it by 8, the scroll's own step per frame: 1878 becomes 1886, and the first turret
    // stands at 1511.
    for (int n = 0; n < 119; ++n)
        levelCUpdateBoss();
    EXPECT_EQ(1, levelCBossPhase());
    levelCUpdateBoss();
    EXPECT_FLOAT_EQ(centreY, levelCBossCentre.y) << "still for 120 frames";
    levelCUpdateBoss();
    EXPECT_FLOAT_EQ(centreY + 8.f, levelCBossCentre.y);
    EXPECT_FLOAT_EQ(centreY + 8.f - 375.f, levelCBossCentre.turrets->turret[0].y);
    EXPECT_EQ(0, levelCBossCentre.invulnerable);
    EXPECT_EQ(2, levelCBossPhase());
}

TEST_F(LevelCBossTest, AttackNumbersGoToTheOutputWithinTheirRanges)
{
    shipOutOfReach();
    playThroughEntry();
    std::string withWings, withoutWings;
    {
        testing_support::CaptureReports capture;
        for (int n = 0; n < 1500; ++n)
        {
            // Clearing the cool-down on every pass lets the boss choose attacks far more often
            // than in play. The shots are cleared so that they do not pile up, and the diagnostics
            // are flushed while the capture still exists.
            levelCBossCentre.coolDown = 0;
            levelCUpdateBoss();
            levelCUpdateLaser();
            levelCClearShots();
            levelCFlushDiagnostics();
        }
        withWings = capture.str();
    }
    // With both wings at zero the choice moves from numbers 0 to 10 to numbers 11 to 16. The
    // second capture has its own scope, so the two outputs stay apart.
    levelCBossWing1.hitPoints = 0;
    levelCBossWing2.hitPoints = 0;
    {
        testing_support::CaptureReports capture;
        for (int n = 0; n < 300; ++n)
        {
            levelCBossCentre.coolDown = 0;
            levelCUpdateBoss();
            levelCUpdateLaser();
            levelCClearShots();
            levelCFlushDiagnostics();
        }
        withoutWings = capture.str();
    }
    const std::vector<int> first = numberLines(withWings);
    const std::vector<int> second = numberLines(withoutWings);
    // Without these checks an empty output would pass, as the loops below would have nothing to
    // test.
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    for (int number : first)
        EXPECT_TRUE(number >= 0 && number <= 10) << number;
    for (int number : second)
        EXPECT_TRUE(number >= 11 && number <= 16) << number;
}

TEST_F(LevelCBossTest, LaserChargesThenKillsAlongItsStripWhateverTheShipsY)
{
    struct Case
    {
        int index;
        double dx;  // from the laser's x
        bool killed;
    };
    // The pairs sit on either side of the strip's edges: ship 1 dies from -24 to 239, while for
    // ship 2 the right edge comes earlier, at 199.
    const Case cases[] = {
        {0, -25.0, false}, {0, -24.0, true}, {0, 239.0, true}, {0, 240.0, false},
        {1, 199.0, true},  {1, 200.0, false}, {1, -24.0, true},
    };
    gameSetPlayerCount(2);
    levelCCreateShip(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE("ship " + std::to_string(c.index + 1) + " at laser x + " + std::to_string(c.dx));
        levelCLaser = LevelCLaser();
        levelCStartLaser();
        for (int k = 0; k < 2; ++k)
        {
            // Clears the destroyed mark left by the case before and parks both ships at x 2000,
            // off the strip; only the target is then moved back.
            levelCShips[k]->flags = LevelCShipShowNeutral;
            levelCShips[k]->health = LevelCShipFullHealth;
            levelCShips[k]->x = 2000.0;
        }
        LevelCShip& target = ship(c.index);
        target.x = levelCLaser.x + c.dx;
        // Ship 1 stands 3000 and ship 2 6000 below the centre's y, to show that height does not
        // matter.
        target.y = levelCBossCentre.y - 3000.0 * (c.index + 1);
        for (int n = 0; n < 201; ++n)
            levelCUpdateLaser();
        EXPECT_EQ(0, levelCLaser.firing) << "201 frames of charging";
        EXPECT_FALSE(target.flags & LevelCShipDestroyed);
        int frames = 0;
        // The charging mark stays set during the fire as well and is cleared at its end, so a full
        // cycle takes 402 updates.
        while (levelCLaser.charging)
        {
            levelCUpdateLaser();
            ++frames;
        }
        EXPECT_EQ(201, frames) << "then 201 frames of fire";
        EXPECT_EQ(c.killed, (target.flags & LevelCShipDestroyed) != 0);
    }
    // The tear-down does not reset the player count.
    gameSetPlayerCount(1);
}

TEST_F(LevelCBossTest, CentreAbsorbsShotsUntilBothWingsAreGone)
{
    shipOutOfReach();
    playThroughEntry();
    LevelCBossPart& centre = levelCBossCentre;
    struct Case
    {
        int wing1, wing2;
        int centreAfter;
    };
    // One wing left standing is enough to protect the centre; only with both at zero does the hit
    // take it from 60 to 59.
    const Case cases[] = {{35, 35, 60}, {0, 35, 60}, {35, 0, 60}, {0, 0, 59}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("wings " + std::to_string(c.wing1) + ", " + std::to_string(c.wing2));
        centre.hitPoints = 60;
        // A long cool-down keeps the boss from attacking during the single update, so the test's
        // shot is the only one in play.
        centre.coolDown = 1000;
        levelCBossWing1.hitPoints = c.wing1;
        levelCBossWing2.hitPoints = c.wing2;
        levelCClearShots();
        LevelCShot& shot = playerShotAt(centre.x, centre.y);
        levelCUpdateBoss();
        EXPECT_EQ(0, shot.alive) << "the shot dies either way";
        EXPECT_EQ(c.centreAfter, centre.hitPoints);
    }
}

TEST_F(LevelCBossTest, DestroyedWingLetsShotsThrough)
{
    shipOutOfReach();
    playThroughEntry();
    levelCBossCentre.coolDown = 1000;
    levelCBossWing1.hitPoints = 0;
    LevelCShot& shot = playerShotAt(levelCBossWing1.x - 100.f, levelCBossWing1.y);
    levelCUpdateBoss();
    EXPECT_EQ(1, shot.alive);
    // The counterpart of the first half: a wing with points left stops the shot and loses one
    // point, 5 to 4.
    levelCBossWing2.hitPoints = 5;
    LevelCShot& other = playerShotAt(levelCBossWing2.x + 100.f, levelCBossWing2.y);
    levelCUpdateBoss();
    EXPECT_EQ(0, other.alive);
    EXPECT_EQ(4, levelCBossWing2.hitPoints);
}

TEST_F(LevelCBossTest, ContactWearsTheShipDownEvenInvulnerableAndDestroysItAtZero)
{
    // Within the centre's reach only.
    ship().x = levelCBossCentre.x;
    // The entry is not played through, so the centre stands still over both updates. The first
    // contact takes one point and moves the ship from 300 to 200 above the centre's y, which is
    // still within reach for the second.
    ship().y = levelCBossCentre.y + 300.0;
    ship().flags = LevelCShipShowNeutral | LevelCShipInvulnerable;
    ship().health = 2;
    levelCUpdateBoss();
    EXPECT_EQ(1, ship().health);
    EXPECT_DOUBLE_EQ(levelCBossCentre.y + 200.0, ship().y);
    EXPECT_FALSE(ship().flags & LevelCShipDestroyed);

    levelCUpdateBoss();
    EXPECT_EQ(0, ship().health);
    EXPECT_TRUE(ship().flags & LevelCShipDestroyed) << "worn down to nothing, the ship explodes";
}

TEST_F(LevelCBossTest, VictoryComesWhenTheCentresExplosionHasEnded)
{
    shipOutOfReach();
    playThroughEntry();
    levelCBossWing1.hitPoints = 0;
    levelCBossWing2.hitPoints = 0;
    // Drawing starts the wings' explosions, but the level stays in play as long as the centre has
    // points.
    levelCDrawBoss();
    EXPECT_EQ(1, levelCWing1Exploded);
    EXPECT_EQ(1, levelCWing2Exploded);
    EXPECT_EQ(LevelCStatePlay, levelCState);
    levelCBossCentre.hitPoints = 0;
    // The update must come before the draw: it retires the wings, and the draw then carries the
    // centre's explosion to its end, marked by 2, and sets the victory.
    levelCUpdateBoss();
    EXPECT_EQ(0, levelCBossWing1.active) << "the wings go with the centre";
    // Without data the explosion has no animation, which counts as having ended.
    levelCDrawBoss();
    EXPECT_EQ(2, levelCCentreExploded);
    EXPECT_EQ(0, levelCBossCentre.active);
    EXPECT_EQ(LevelCStateVictory, levelCState);
}

#endif
