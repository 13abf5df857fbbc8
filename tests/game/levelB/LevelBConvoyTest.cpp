/*
 * These tests skip the level's timeline and start right at the boss phase, then step frames until
 * a car reaches its place. The train is one list holding both the cars and their parts: a car's
 * `car` field points to itself, a part's to the car it belongs to. Setting the hit points of a
 * car's parts to 0 stands in for the fight; the next frame sees the car as beaten and lets the
 * following one advance. Destroyed parts stay in the list, so pointers to the records remain
 * usable through a whole test.
 */
#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include "game/levelB/LevelBShots.h"
#include "game/levelB/LevelBWaves.h"
#include "tests/game/levelB/LevelBSupport.h"

// Level B's convoy: the cars' order and places, when their parts can be hit, and what a
// destroyed part leaves.

namespace
{
    using levelb_test::LevelBFixture;

    class LevelBConvoyTest : public LevelBFixture
    {
    protected:
        void SetUp() override
        {
            LevelBFixture::SetUp();
            // Just past the 282 s at which the convoy comes, so that clock and state agree.
            levelBConvoyClock = 282.5f;
            levelBState = LevelBStateBoss;
        }

        LevelBTrainPart* car(int kind)
        {
            for (LevelBTrainPart& part : levelBTrain)
                if (part.car == &part && part.kind == kind)
                    return &part;
            return nullptr;
        }

        void destroyPartsOf(LevelBTrainPart* of)
        {
            for (LevelBTrainPart& part : levelBTrain)
                if (part.car == of && &part != of)
                    part.hp = 0;
        }

        /// Frames until the test holds (at most `limit`).
        template <class Test>
        int framesUntil(Test test, int limit = 2000)
        {
            int count = 0;
            // The test is checked before the first frame, so the result is 0 when it already
            // holds. Reaching the limit is not reported: the caller's next expectation has to show
            // it.
            while (!test() && count < limit)
            {
                frame();
                ++count;
            }
            return count;
        }
    };

    TEST_F(LevelBConvoyTest, CarsTakeTheirTurnsRearThenMiddleThenLocomotive)
    {
        frame();
        ASSERT_EQ(12u, levelBTrain.size());
        LevelBTrainPart* rear = car(LevelBTrainRear);
        LevelBTrainPart* middle = car(LevelBTrainMiddle);
        LevelBTrainPart* loco = car(LevelBTrainLoco);
        ASSERT_TRUE(rear && middle && loco);
        EXPECT_EQ(rear, &*levelBTrain.begin()) << "the rear wagon leads the list";

        framesUntil([&] { return rear->arrived; });
        EXPECT_FLOAT_EQ(900.f, rear->x);
        EXPECT_FALSE(middle->arrived);
        EXPECT_FLOAT_EQ(1600.f, middle->x) << "the middle wagon waits at its first stop";

        // The order of the turns matters: the middle wagon leaves 1600 only after the rear one's
        // parts are gone, and the locomotive leaves it only after the middle one's.
        destroyPartsOf(rear);
        framesUntil([&] { return middle->arrived; });
        EXPECT_TRUE(levelBTrainFlags.rearBeaten);
        EXPECT_FLOAT_EQ(900.f, middle->x);
        EXPECT_LT(rear->x, 900.f) << "the beaten wagon pulls back";
        framesUntil([&] { return loco->x <= 1600.f; });
        EXPECT_FLOAT_EQ(1600.f, loco->x);
        EXPECT_FALSE(loco->arrived) << "the locomotive waits for the middle wagon's end";

        destroyPartsOf(middle);
        framesUntil([&] { return loco->arrived; });
        EXPECT_TRUE(levelBTrainFlags.middleBeaten);
        EXPECT_FLOAT_EQ(700.f, loco->x);

        destroyPartsOf(loco);
        frame();
        EXPECT_TRUE(levelBTrainFlags.trainBeaten);
        EXPECT_FLOAT_EQ(500.f, loco->radius);
        for (const LevelBTrainPart& part : levelBTrain)
        {
            if (part.car == loco && &part != loco)
            {
                EXPECT_FLOAT_EQ(-10000.f, part.x) << "a destroyed part stays in the list, out of the way";
            }
        }
    }

    TEST_F(LevelBConvoyTest, PartsAreHitOnlyOnceTheirCarHasArrivedAndCarsNever)
    {
        frame();
        LevelBTrainPart* rear = car(LevelBTrainRear);
        LevelBTrainPart& part = *std::next(levelBTrain.begin());
        const int hp = part.hp;
        // The shot is created on the part itself and the collision pass is called without a frame
        // in between, so a miss can only come from the rule being tested.
        levelBFirePlayerShot(part.x, part.y, 0.f, 5, 0.f, &levelBShip1);
        levelBCollidePlayerShots();
        EXPECT_EQ(hp, part.hp) << "not before the car has arrived";
        framesUntil([&] { return rear->arrived; });
        // The first shot hit nothing; any shots left over from the wait are freed so that the loss
        // measured next is exactly one shot's 5.
        levelBFreePlayerShots();
        const int arrivedHp = part.hp;
        levelBFirePlayerShot(part.x, part.y, 0.f, 5, 0.f, &levelBShip1);
        levelBCollidePlayerShots();
        EXPECT_EQ(arrivedHp - 5, part.hp);
        // The hit is taken from the part, but the shooter is recorded on the car.
        EXPECT_EQ(&levelBShip1, rear->lastHitter);
        const int carHp = rear->hp;
        levelBFirePlayerShot(rear->x, rear->y, 0.f, 5, 0.f, &levelBShip1);
        levelBCollidePlayerShots();
        EXPECT_EQ(carHp, rear->hp) << "player shots never hit a car itself";
    }

    TEST_F(LevelBConvoyTest, LowestDifficultyTakesTheRearGunTurretsDamageToZero)
    {
        struct Case
        {
            int difficulty;
            int gunDamage;
            int gunHp;
        };
        // The figures fit factors of 0.6, 1 and 1.5 cut to whole numbers: 120 hit points become 72
        // or 180, while a damage of 1 becomes 0 (from 0.6) or stays 1 (from 1.5).
        const Case cases[] = {{0, 0, 72}, {1, 1, 120}, {2, 1, 180}};
        for (const Case& c : cases)
        {
            gameSetDifficulty(c.difficulty);
            // The reset builds the train with the difficulty set just before, so the order of the
            // two calls matters and the gun is looked up again in each case.
            levelBReset();
            auto gun = std::next(levelBTrain.begin());
            EXPECT_EQ(c.gunDamage, gun->shotDamage) << "difficulty " << c.difficulty;
            EXPECT_EQ(c.gunHp, gun->hp) << "difficulty " << c.difficulty;
        }
    }
}

#endif
