#ifndef MIVOP_INTERSECTIONCIRCLECIRCLE_H
#define MIVOP_INTERSECTIONCIRCLECIRCLE_H

#include "Geometry/BoundingShape.h"
#include "Geometry/Vector2.h"

namespace mivop
{
    /// The narrow phase between two moving circles: whether they touch within [0, dt],
    /// when, along which normal, where, and by how much they overlap.
    class IntersectionCircleCircle
    {
    public:
        /// All vectors (0, 0), time of impact -1.
        IntersectionCircleCircle();
        virtual ~IntersectionCircleCircle() {}

        /// Stores the two shapes (not owned), the first velocity and the step length,
        /// computes the relative velocity (second - first) and clears the results.
        void setup(BoundingShape* first, const Vector2<float>& firstVelocity, const Vector2<float>& secondVelocity,
                   float dt, BoundingShape* second);

        /// True when the circles touch within the step, with the results filled.
        bool compute();

        /// Unit normal from the first circle's centre towards the second's.
        const Vector2<float>& getNormal() const { return normal; }

        /// The point of the first circle facing the second at the time of impact; (0, 0)
        /// when the circles touch at the start.
        const Vector2<float>& getContactPoint() const { return contactPoint; }

        /// Seconds from the start of the step; -1 before compute.
        float getTimeOfImpact() const { return timeOfImpact; }

        /// Along -normal, as long as the gap or overlap between the circles.
        const Vector2<float>& getPenetration() const { return penetration; }

        const Vector2<float>& getRelativeVelocity() const { return relativeVelocity; }
        BoundingShape* getFirstShape() const { return firstShape; }
        BoundingShape* getSecondShape() const { return secondShape; }

    private:
        Vector2<float> normal;
        Vector2<float> contactPoint;
        float timeOfImpact;
        Vector2<float> penetration;
        BoundingShape* firstShape;
        BoundingShape* secondShape;
        Vector2<float> relativeVelocity;
        Vector2<float> firstVelocity;
        float dt;
    };

    /// The radius a bounding shape collides with as a circle: its circle's radius, else
    /// its bounding radius.
    float getCollisionRadius(const BoundingShape& shape);
}

#endif
