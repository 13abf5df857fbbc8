#ifndef MIVOP_INTERSECTIONCONVEXCIRCLE_H
#define MIVOP_INTERSECTIONCONVEXCIRCLE_H

#include <vector>

#include "Geometry/BoundingShape.h"
#include "Geometry/Vector2.h"
#include "Geometry/WorldPolygon.h"

namespace mivop
{
    /// The narrow phase between a moving polygon (first) and a moving circle (second):
    /// whether they touch within [0, dt], when, along which normal, where, and how far
    /// the circle must move to leave the polygon. The work happens in the polygon's frame:
    /// the circle moves at the velocity relative to it.
    class IntersectionConvexCircle
    {
    public:
        /// All vectors (0, 0), time of impact -1.
        IntersectionConvexCircle();
        virtual ~IntersectionConvexCircle() {}

        /// Stores the polygon and the circle (not owned), the circle's velocity and the
        /// step length, computes the relative velocity (circle - polygon) and clears the
        /// results.
        void setup(BoundingShape* first, const Vector2<float>& firstVelocity, const Vector2<float>& secondVelocity,
                   float dt, BoundingShape* second);

        /// After setup: the polygon's world points as already worked out for the shape as
        /// placed now (null: worked out by compute).
        void setPlaced(const WorldPolygon* first) { firstPlaced = first; }

        /// True when the shapes touch within the step, with the results filled.
        bool compute();

        /// Unit normal from the polygon towards the circle.
        const Vector2<float>& getNormal() const { return normal; }

        /// The circle's point on the normal at the time of impact.
        const Vector2<float>& getContactPoint() const { return contactPoint; }

        /// The push that moves the circle out of the polygon.
        const Vector2<float>& getPenetration() const { return penetration; }

        /// Seconds from the start of the step; -1 before compute.
        float getTimeOfImpact() const { return timeOfImpact; }

        /// The perpendicular of the polygon edge nearest to the circle's centre.
        const Vector2<float>& getFallbackNormal() const { return fallbackNormal; }

        const Vector2<float>& getRelativeVelocity() const { return relativeVelocity; }
        BoundingShape* getFirstShape() const { return firstShape; }
        BoundingShape* getSecondShape() const { return secondShape; }

    private:
        /// The nearest point of the polygon's outline to a point, the squared distance to
        /// it, the edge it lies on, and whether the point lies inside the polygon.
        struct Closest
        {
            Vector2<float> point;
            Vector2<float> edge;
            float squaredDistance;
            bool inside;
        };

        Closest findClosest(const Vector2<float>& centre) const;

        /// The earliest time in [0, 1] at which the moving circle touches the edge a-b;
        /// false when it does not.
        bool findEdgeTime(const Vector2<float>& a, const Vector2<float>& b, const Vector2<float>& centre, float radius,
                          float& time) const;

        /// The earliest time at which the moving circle touches any edge; false when it
        /// touches none.
        bool findFirstEdgeTime(const Vector2<float>& centre, float radius, float& time) const;

        Vector2<float> normal;
        Vector2<float> contactPoint;
        Vector2<float> penetration;
        float timeOfImpact;
        BoundingShape* firstShape;
        BoundingShape* secondShape;
        Vector2<float> relativeVelocity;
        Vector2<float> secondVelocity;
        float dt;
        Vector2<float> fallbackNormal;

        // The polygon's world points, kept between calls so that a reused test allocates
        // nothing.
        std::vector<Vector2<float>> points;
        const WorldPolygon* firstPlaced = nullptr;
    };
}

#endif
