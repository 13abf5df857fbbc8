#ifndef MIVOP_BOUNDINGCONVEX_H
#define MIVOP_BOUNDINGCONVEX_H

#include "Geometry/BoundingShape.h"

namespace mivop
{
    /// A polygon bounding shape. It keeps the radius of the circle around the polygon
    /// (the farthest point from the centre) for the broad phase, recomputed whenever the
    /// polygon changes through this class; a change made on the shape directly does not
    /// update it.
    class BoundingConvex : public BoundingShape
    {
    public:
        /// An empty polygon; radius 0.
        BoundingConvex();

        /// A clone of the shape, with its radius computed.
        explicit BoundingConvex(const GeomShape<float>& shape);

        BoundingConvex(const BoundingConvex& other);

        BoundingConvex* clone() const override;

        /// Writes the "BoundingConvex" block: angle, the polygon's block, circleRadius.
        void writeBody(std::ostream& stream) override;

        /// Reads the block, then recomputes the radius.
        void readBody(std::istream& stream) override;

        /// "angle" and "circleRadius"; other keys as for every bounding shape.
        void setValue(const std::string& key, const std::string& value) override;

        /// Takes the shape; a shape that is not a polygon is kept with a warning.
        void setShape(GeomShape<float>* newShape) override;

        void setBoundingRadius(float radius) override { circleRadius = radius; }
        float getBoundingRadius() const override { return circleRadius; }

        /// The polygon's inertia about its centre: a rod for two points, the triangle
        /// formula for three, a box of the polygon's size for four, a fan of triangles
        /// otherwise; 0 for fewer than two points. A circle held here counts as a disc.
        float getInertia(float mass) const override;

        void scale(float sx, float sy) override;
        void scale(const Point<float>& factors) override;

        /// circleRadius = the largest distance from the centre to a point (a circle's
        /// radius when a circle is held); 0 without a shape or points.
        void updateCircleRadius();

    private:
        float circleRadius;
    };
}

#endif
