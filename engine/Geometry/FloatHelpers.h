#ifndef MIVOP_FLOATHELPERS_H
#define MIVOP_FLOATHELPERS_H

namespace mivop
{
    /// The engine's value of pi, for turning degrees into radians and back.
    constexpr float pi = 3.14159f;

    /// A float counts as zero when it lies within this distance of 0; squared lengths are
    /// held to it as they are (a vector counts as null when its squared length is within it).
    constexpr float zeroTolerance = 0.0001f;

    /// Whether value lies strictly within zeroTolerance of 0.
    inline bool isNearZero(float value)
    {
        return value > -zeroTolerance && value < zeroTolerance;
    }

    /// The value truncated toward zero and held inside the range of int: values beyond it
    /// (infinities included) give the nearest end, NaN gives 0. Every conversion of a value
    /// read from a file or computed from one goes through it.
    inline int toIntClamped(double value)
    {
        if (!(value == value))
            return 0;
        if (value >= 2147483647.0)
            return 2147483647;
        if (value <= -2147483648.0)
            return -2147483647 - 1;
        return static_cast<int>(value);
    }

    /// 0 below 0, 1 above 1, else x.
    float clamp01(float x);

    /// Whether the closed intervals [a0, a1] and [b0, b1] overlap; touching ends overlap.
    bool intervalsOverlap(float a0, float a1, float b0, float b1);

    /// Whether two axis-aligned rectangles (corner, width, height) overlap on both axes.
    bool rectanglesOverlap(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2);
}

#endif
