/*
 * Computes crossings for the light code by writing lines as y = k x + c, with vertical ones
 * handled apart because their slope would divide by nearly zero. The segment test builds on the
 * line test and then checks that the crossing falls within both segments. Both keep no state.
 */
#include "Graphics/LightPolygon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mivom
{
    namespace
    {
        const float vertical = 0.0001f;
        // Gives the box of an axis-parallel segment some thickness, so a crossing that is off by
        // rounding still counts.
        const float boxMargin = 0.001f;

        /// Whether value lies between the two bounds (either order), widened by the margin.
        bool withinSpan(float value, float bound1, float bound2)
        {
            return value >= std::min(bound1, bound2) - boxMargin && value <= std::max(bound1, bound2) + boxMargin;
        }
    }

    mivop::Vector2<float> intersectLines(const mivop::Vector2<float>& a1, const mivop::Vector2<float>& a2,
                                         const mivop::Vector2<float>& b1, const mivop::Vector2<float>& b2)
    {
        const float dxa = a2.getX() - a1.getX();
        const float dxb = b2.getX() - b1.getX();
        const bool aVertical = std::fabs(dxa) < vertical;
        const bool bVertical = std::fabs(dxb) < vertical;
        // Must come before the slopes, as neither line could be divided by its x span; coinciding
        // vertical lines end here too.
        if (aVertical && bVertical)
            return mivop::Vector2<float>();

        // Each line that is not vertical as y = k x + c.
        if (aVertical)
        {
            const float kb = (b2.getY() - b1.getY()) / dxb;
            const float cb = b1.getY() - b1.getX() * kb;
            return mivop::Vector2<float>(a1.getX(), cb + a1.getX() * kb);
        }
        const float ka = (a2.getY() - a1.getY()) / dxa;
        const float ca = a1.getY() - a1.getX() * ka;
        if (bVertical)
            return mivop::Vector2<float>(b1.getX(), ca + b1.getX() * ka);

        const float kb = (b2.getY() - b1.getY()) / dxb;
        const float cb = b1.getY() - b1.getX() * kb;
        // Coinciding lines have equal slopes as well, so overlapping segments report no crossing.
        if (ka == kb)
        {
            // Parallel lines never meet.
            const float none = std::numeric_limits<float>::quiet_NaN();
            return mivop::Vector2<float>(none, none);
        }
        // Setting both equations equal gives x: for (0,0)-(4,4) and (0,4)-(4,0), (4 - 0) / (1 + 1)
        // = 2, hence (2, 2).
        const float x = (cb - ca) / (ka - kb);
        return mivop::Vector2<float>(x, ca + ka * x);
    }

    mivop::Vector2<float> intersectSegments(const mivop::Vector2<float>& a1, const mivop::Vector2<float>& a2,
                                            const mivop::Vector2<float>& b1, const mivop::Vector2<float>& b2)
    {
        // The crossing already lies on both lines, so box checks suffice. The (0, 0) of two
        // vertical lines comes out as (0, 0) whether or not it passes them.
        const mivop::Vector2<float> crossing = intersectLines(a1, a2, b1, b2);
        const float x = crossing.getX();
        const float y = crossing.getY();
        // Non-finite crossings of parallel lines fail every comparison and are rejected here.
        if (withinSpan(x, a1.getX(), a2.getX()) && withinSpan(x, b1.getX(), b2.getX()) &&
            withinSpan(y, a1.getY(), a2.getY()) && withinSpan(y, b1.getY(), b2.getY()))
            return crossing;
        return mivop::Vector2<float>();
    }
}
