/*
 * Keeps fractions within 0 to 1 and tests spans for overlap; rectanglesOverlap runs the interval
 * test once per axis, on the spans from x1 to x1 + w1 and x2 to x2 + w2.
 */
#include "Geometry/FloatHelpers.h"

namespace mivop
{
    float clamp01(float x)
    {
        if (x < 0.f)
            return 0.f;
        if (x > 1.f)
            return 1.f;
        // NaN fails both comparisons and comes back as NaN.
        return x;
    }

    bool intervalsOverlap(float a0, float a1, float b0, float b1)
    {
        return (b0 >= a0 && a1 >= b1) || (a0 >= b0 && a1 <= b1) || (b0 <= a0 && a0 <= b1) ||
               (b0 <= a1 && a1 <= b1);
    }

    bool rectanglesOverlap(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2)
    {
        return intervalsOverlap(x1, x1 + w1, x2, x2 + w2) && intervalsOverlap(y1, y1 + h1, y2, y2 + h2);
    }
}
