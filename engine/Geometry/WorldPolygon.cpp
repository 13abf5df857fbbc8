/*
 * Turns a placed shape into world points and unit edge normals for collision tests.
 */
#include "Geometry/WorldPolygon.h"

#include "Geometry/BoundingShape.h"

namespace mivop
{
    void WorldPolygon::place(const BoundingShape& shape)
    {
        points.clear();
        edgeNormals.clear();
        shape.getWorldPoints(points);
        const std::size_t count = points.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            // For four points, index 3 pairs with (3 + 1) % 4 = 0.
            const Vector2<float> normal = BoundingShape::edgeNormal(points[i], points[(i + 1) % count]);
            if (normal.getX() != 0.f || normal.getY() != 0.f)
                edgeNormals.push_back(normal);
        }
    }
}
