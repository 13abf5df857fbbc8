#ifndef MIVOM_SHADOWEDGE_H
#define MIVOM_SHADOWEDGE_H

#include <map>

#include "Geometry/Segment.h"
#include "Geometry/Vector2.h"

namespace mivom
{
    /// One straight piece of an obstacle's outline that casts a shadow, as a light sees it.
    struct ShadowEdge
    {
        /// Distance from the light to the edge's supporting line: the sort key of the list.
        float distance = 0.f;

        /// The edge; its world points are its centre plus each of its two points.
        mivop::Segment<float> segment;

        /// The unit normal into the obstacle for polygon edges, the segment's own normal for
        /// wall segments, (0, 0) for the pieces of a circle. The sector cutting ignores it.
        mivop::Vector2<float> normal;
    };

    /// The edges of one light update, nearest first; equal distances keep their order.
    using ShadowEdgeList = std::multimap<float, ShadowEdge>;
}

#endif
