#ifndef MIVOM_LIGHTPOLYGON_H
#define MIVOM_LIGHTPOLYGON_H

#include "Geometry/Vector2.h"

namespace mivom
{
    /// Where the line through a1, a2 meets the line through b1, b2. Both lines nearly
    /// vertical (x spans below 0.0001) give (0, 0); parallel lines give non-finite values.
    mivop::Vector2<float> intersectLines(const mivop::Vector2<float>& a1, const mivop::Vector2<float>& a2,
                                         const mivop::Vector2<float>& b1, const mivop::Vector2<float>& b2);

    /// Where the segment a1-a2 meets the segment b1-b2, or (0, 0) when they do not meet
    /// (each segment's box is widened by 0.001). Since the light code works relative to
    /// the light, a result of null length doubles as "no crossing".
    mivop::Vector2<float> intersectSegments(const mivop::Vector2<float>& a1, const mivop::Vector2<float>& a2,
                                            const mivop::Vector2<float>& b1, const mivop::Vector2<float>& b2);
}

#endif
