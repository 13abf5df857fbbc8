/*
 * Checks the direction and angle helpers on ordinary points, on coinciding points and on
 * coordinates that are not finite. In the last two cases the caller's own value has to survive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/GameMath.h"

namespace
{
    const float Nan = std::numeric_limits<float>::quiet_NaN();
    const float Inf = std::numeric_limits<float>::infinity();
}

TEST(GameMathTest, UnitVectorPointsAtTheTargetOrKeepsTheCallersDirection)
{
    struct Case
    {
        float x1, y1, x2, y2;
        bool found;
        float ux, uy;
    };
    const Case cases[] = {
        {0.f, 0.f, 3.f, 4.f, true, 0.6f, 0.8f},
        {10.f, 10.f, 10.f, 5.f, true, 0.f, -1.f},
        {2.f, 2.f, 2.f, 2.f, false, 0.25f, 0.5f},  // one place: no direction
        {0.f, 0.f, Nan, 1.f, false, 0.25f, 0.5f},
        {0.f, 0.f, Inf, 1.f, false, 0.25f, 0.5f},
    };
    for (const Case& c : cases)
    {
        // These starting values are no unit vector, so an unwanted write shows. From (0, 0) to (3,
        // 4) the length is 5, giving 0.6 and 0.8.
        float ux = 0.25f, uy = 0.5f;
        EXPECT_EQ(gameUnitVector(c.x1, c.y1, c.x2, c.y2, ux, uy), c.found) << c.x2 << "," << c.y2;
        EXPECT_NEAR(ux, c.ux, 1e-6f);
        EXPECT_NEAR(uy, c.uy, 1e-6f);
    }
}

TEST(GameMathTest, AngleTowardsKeepsThePreviousAngleWhereThereIsNoDirection)
{
    // The fallback 9 lies outside the range of atan2, so it cannot pass for a computed angle.
    EXPECT_NEAR(gameAngleTowards(0.f, 0.f, 0.f, 1.f, 9.f), std::atan2(1.f, 0.f), 1e-6f);
    EXPECT_NEAR(gameAngleTowards(1.f, 1.f, 0.f, 1.f, 9.f), std::atan2(0.f, -1.f), 1e-6f);
    EXPECT_EQ(gameAngleTowards(5.f, 5.f, 5.f, 5.f, 1.5f), 1.5f);
    EXPECT_EQ(gameAngleTowards(0.f, 0.f, Nan, 0.f, 1.5f), 1.5f);
    EXPECT_EQ(gameAngleTowards(0.f, 0.f, 1.f, -Inf, 1.5f), 1.5f);
}
