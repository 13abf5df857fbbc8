#ifndef MIVOP_BOUNDINGCIRCLE_H
#define MIVOP_BOUNDINGCIRCLE_H

#include "Geometry/BoundingShape.h"

namespace mivop
{
    /// A circle bounding shape: its radius is the broad phase's radius.
    class BoundingCircle : public BoundingShape
    {
    public:
        /// A circle of radius 0 at (0, 0).
        BoundingCircle();

        /// A circle of that radius at (0, 0).
        explicit BoundingCircle(float radius);

        BoundingCircle(const BoundingCircle& other) : BoundingShape(other) {}

        BoundingCircle* clone() const override;

        /// Writes the "BoundingCircle" block: angle, the circle's block, an empty line.
        void writeBody(std::ostream& stream) override;

        /// Sets the circle's radius; nothing when the shape is not a circle.
        void setBoundingRadius(float radius) override;

        /// The circle's radius; for a polygon held here the farthest point's distance; 0
        /// without a shape.
        float getBoundingRadius() const override;

        /// mass * r * r / 2 for the circle; a polygon held here gives the polygon's inertia.
        float getInertia(float mass) const override;
    };
}

#endif
