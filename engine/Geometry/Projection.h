#ifndef MIVOP_PROJECTION_H
#define MIVOP_PROJECTION_H

#include <vector>

#include "Geometry/FloatHelpers.h"
#include "Geometry/Vector2.h"

namespace mivop
{
    /// The extreme of a point list along an axis, with the point that has it and a second
    /// point within 0.0001 of it (-1 when none): two points mean an edge, not a vertex,
    /// supports the list on that side.
    struct Projection
    {
        float value;
        int index;
        int second;

        bool isEdge() const { return second >= 0; }
    };

    /// The smallest projection of the points on the axis.
    inline Projection projectMin(const Vector2<float>* points, int count, const Vector2<float>& axis)
    {
        Projection result = {0.f, -1, -1};
        for (int i = 0; i < count; ++i)
        {
            const float d = points[i].dot(axis);
            if (result.index < 0 || d < result.value - zeroTolerance)
            {
                result = {d, i, -1};
            }
            else if (d < result.value)
            {
                // A new minimum close to the old one: the two share the support.
                result = {d, i, result.index};
            }
            else if (d - result.value < zeroTolerance && result.second < 0)
            {
                result.second = i;
            }
        }
        return result;
    }

    /// The largest projection of the points on the axis.
    inline Projection projectMax(const Vector2<float>* points, int count, const Vector2<float>& axis)
    {
        Projection result = {0.f, -1, -1};
        for (int i = 0; i < count; ++i)
        {
            const float d = points[i].dot(axis);
            if (result.index < 0 || d > result.value + zeroTolerance)
            {
                result = {d, i, -1};
            }
            else if (d > result.value)
            {
                result = {d, i, result.index};
            }
            else if (result.value - d < zeroTolerance && result.second < 0)
            {
                result.second = i;
            }
        }
        return result;
    }
}

#endif
