#ifndef MIVOP_WORLDPOLYGON_H
#define MIVOP_WORLDPOLYGON_H

#include <vector>

#include "Geometry/Vector2.h"

namespace mivop
{
    class BoundingShape;

    /// A polygon bounding shape as placed in the world: its world points and the unit normals
    /// of its edges, worked out once for the several tests that one body takes part in within
    /// a physics step. The lists keep their storage from one placing to the next.
    struct WorldPolygon
    {
        /// Fills both lists from the shape as it is placed now (nothing for a circle).
        void place(const BoundingShape& shape);

        /// BoundingShape::getWorldPoints of the shape.
        std::vector<Vector2<float>> points;

        /// The unit normal of each edge between consecutive points, in order; a repeated
        /// point gives no edge and so no normal.
        std::vector<Vector2<float>> edgeNormals;
    };
}

#endif
