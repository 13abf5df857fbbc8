/*
 * Checks a table of whole-degree cosines, the angle functions that read it and the rotation
 * matrices built from it. Results are quantised to whole or half degrees, so comparisons are exact
 * and the expected values are landmarks such as 0.5 or entries of the table itself. The table is
 * one shared instance whose first use seeds the random generator with the time, unless it is
 * seeded already. That case needs a fresh process, hence the death test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "Geometry/RotationMatrix.h"
#include "Geometry/TrigTable.h"
#include "utils/Random.h"

using mivop::Vector2;

TEST(TrigTableTest, FillsWholeDegreeCosinesWithExactLandmarks)
{
    const TrigTable* table = TrigTable::getInstance();
    EXPECT_EQ(table->getCosine(0), 1.f);
    EXPECT_EQ(table->getCosine(60), 0.5f);
    EXPECT_EQ(table->getCosine(90), 0.f);
    // The expected value uses pi cut to 3.14159f and rounds to float last; a more precise pi could
    // change the last bits and break the exact comparison.
    EXPECT_EQ(table->getCosine(45), static_cast<float>(std::cos(45 * static_cast<double>(3.14159f) / 180.0)));
    EXPECT_EQ(table->getCosine(91), 0.f);
    EXPECT_EQ(TrigTable::getInstance(), table);
}

TEST(TrigTableTest, SineAndCosineTruncateAndFoldTheAngle)
{
    const float cos30 = TrigTable::getInstance()->getCosine(30);
    struct Case
    {
        float angle;
        float sine;
        float cosine;
    };
    // -719 folds to 1 degree, whose sine is the entry for 89. For 1e12 the expected values come
    // from the same functions after fmod, so that row checks the folding alone.
    const Case cases[] = {
        {0.f, 0.f, 1.f},
        {30.9f, 0.5f, cos30},      // truncated to 30 degrees
        {-30.f, -0.5f, cos30},
        {90.f, 1.f, 0.f},
        {120.f, cos30, -0.5f},
        {-120.f, -cos30, -0.5f},
        {150.f, 0.5f, -cos30},
        {-150.f, -0.5f, -cos30},
        {180.f, 0.f, -1.f},
        {-180.f, 0.f, -1.f},
        {270.f, -1.f, 0.f},        // folded to -90
        {-270.f, 1.f, 0.f},
        {360.f, 0.f, 1.f},
        {390.5f, 0.5f, cos30},
        {-719.f, TrigTable::getInstance()->getCosine(89), TrigTable::getInstance()->getCosine(1)},
        {1e12f, TrigTable::sin(std::fmod(1e12f, 360.f)), TrigTable::cos(std::fmod(1e12f, 360.f))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(TrigTable::sin(c.angle), c.sine);
        EXPECT_EQ(TrigTable::cos(c.angle), c.cosine);
    }
}

TEST(TrigTableTest, AcosGivesHalfDegreesBetweenEntries)
{
    struct Case
    {
        float value;
        float degrees;
    };
    // 0.7 lies between cos 45 (about 0.7071) and cos 46 (about 0.6947), hence 45.5. The sign is
    // dropped: -0.5 gives 60, not 120.
    const Case cases[] = {
        {0.5f, 60.f}, {1.f, 0.f}, {2.f, 0.f}, {0.f, 90.f}, {0.7f, 45.5f}, {-0.5f, 60.f}, {0.9999f, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TrigTable::acos(c.value), c.degrees);
    }
}

TEST(TrigTableTest, GetAngleAtTheQuantisationEdges)
{
    struct Case
    {
        float x, y;
        float degrees;
    };
    // The half degree carries over into the other quadrants: (-1, 1) gives 180 - 45.5 = 134.5.
    const Case cases[] = {
        {0.f, 1.f, 90.f},  {-1.f, 0.f, 180.f}, {0.f, -5.f, -90.f}, {3.f, 0.f, 0.f},
        {1.f, 1.f, 45.5f}, // cos 45 in the table lies just above 1/sqrt(2)
        {-1.f, 1.f, 134.5f}, {1.f, -1.f, -45.5f}, {-1.f, -1.f, -134.5f},
        {0.5f, 0.866026f, 60.f}, {0.f, 0.f, 0.f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(TrigTable::getAngle(Vector2<float>(c.x, c.y)), c.degrees);
    }
    EXPECT_EQ(TrigTable::getAngle(Vector2<float>(0.f, 1.f), true), 90.f * 3.14159f / 180.f);
}

TEST(TrigTableTest, RotationMatricesComeFromTheTable)
{
    const RotationMatrix<float> quarter(90.f);
    EXPECT_EQ(quarter.m00, 0.f);
    EXPECT_EQ(quarter.m01, -1.f);
    EXPECT_EQ(quarter.m10, 1.f);
    EXPECT_EQ(quarter.m11, 0.f);

    // The int matrix truncates its entries: 45 degrees turns everything to (0, 0).
    const RotationMatrix<int> diagonal(45);
    EXPECT_EQ(diagonal.m00, 0);
    EXPECT_EQ(diagonal.m01, 0);
    EXPECT_EQ(diagonal.transform(Vector2<int>(10, 10)), Vector2<int>(0, 0));
    // Cosine 0 and sine -1 survive the truncation: x = 0 * 3 + 1 * 4 = 4 and y = -1 * 3 + 0 * 4 =
    // -3.
    EXPECT_EQ(RotationMatrix<int>(-90).transform(Vector2<int>(3, 4)), Vector2<int>(4, -3));

    const mivop::Point<float> turned = RotationMatrix<float>(180.f).transform(mivop::Point<float>(2.f, -1.f));
    EXPECT_EQ(turned, mivop::Point<float>(-2.f, 1.f));
}

TEST(TrigTableTest, DoesNotReseedAGeneratorSeededBefore)
{
    tools::seedRandom(42);
    const int first = tools::random();
    const int second = tools::random();

    // The same seed restarts the same sequence, so a reseed or a draw made by the table or the
    // matrix would shift the numbers compared below.
    tools::seedRandom(42);
    TrigTable::getInstance();
    TrigTable::sin(10.f);
    RotationMatrix<float> unused(30.f);
    EXPECT_EQ(tools::random(), first);
    EXPECT_EQ(tools::random(), second);
    EXPECT_EQ(tools::getRandomSeed(), 42u);
}

TEST(TrigTableDeathTest, FirstUseSeedsTheGeneratorWithTheTime)
{
    // A fresh process, where nothing has touched the table or the generator yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code names the failed check: 2 if the generator was seeded at the start, 3 if the
    // matrix left it unseeded or the seed lies outside the two clock readings, 4 if a second use
    // replaced the seed 7.
    EXPECT_EXIT(
        {
            const unsigned before = static_cast<unsigned>(std::time(nullptr));
            if (tools::isRandomSeeded())
                std::_Exit(2);
            RotationMatrix<float> first(10.f);
            const unsigned seed = tools::getRandomSeed();
            const unsigned after = static_cast<unsigned>(std::time(nullptr));
            if (!tools::isRandomSeeded() || seed < before || seed > after)
                std::_Exit(3);
            // A second use does not seed again.
            tools::seedRandom(7);
            TrigTable::getInstance();
            std::_Exit(tools::getRandomSeed() == 7 ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}
