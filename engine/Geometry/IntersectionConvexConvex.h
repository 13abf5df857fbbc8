#ifndef MIVOP_INTERSECTIONCONVEXCONVEX_H
#define MIVOP_INTERSECTIONCONVEXCONVEX_H

#include <vector>

#include "Geometry/BoundingShape.h"
#include "Geometry/Projection.h"
#include "Geometry/Vector2.h"
#include "Geometry/WorldPolygon.h"

namespace mivop
{
    /// The narrow phase between two moving polygons, by separating axes swept over the
    /// step: whether they touch within [0, dt], when, along which normal, where, and by
    /// how much they overlap when they already do. The polygons are taken as placed when
    /// compute runs: their points turned by their angles and set at their centres.
    class IntersectionConvexConvex
    {
    public:
        /// All vectors (0, 0), time of impact -1.
        IntersectionConvexConvex();
        virtual ~IntersectionConvexConvex() {}

        /// Stores the two shapes (not owned), their velocities and the step length, and
        /// clears the results.
        void setup(BoundingShape* first, const Vector2<float>& firstVelocity, const Vector2<float>& secondVelocity,
                   float dt, BoundingShape* second);

        /// After setup: the shapes' world points and edge normals as already worked out for
        /// the shapes as placed now (null for either: worked out by compute).
        void setPlaced(const WorldPolygon* first, const WorldPolygon* second)
        {
            firstPlaced = first;
            secondPlaced = second;
        }

        /// True when the polygons touch within the step, with the results filled.
        bool compute();

        /// Unit normal pointing from the second polygon towards the first.
        const Vector2<float>& getNormal() const { return normal; }
        const Vector2<float>& getReverseNormal() const { return reverseNormal; }

        /// The contact point at the time of impact.
        const Vector2<float>& getContactPoint() const { return contactPoint; }

        /// Seconds from the start of the step; -1 before compute.
        float getTimeOfImpact() const { return timeOfImpact; }

        /// When the polygons overlap at time 0: the normal times the smallest overlap, the
        /// push that separates the first polygon; else (0, 0).
        const Vector2<float>& getPenetration() const { return penetration; }

        const Vector2<float>& getRelativeVelocity() const { return relativeVelocity; }
        BoundingShape* getFirstShape() const { return firstShape; }
        BoundingShape* getSecondShape() const { return secondShape; }

    private:
        /// The state of the sweep over the axes.
        struct Sweep
        {
            Vector2<float> centres;  // second centre minus first centre
            float tFirst;            // latest entry time so far
            float tLast;             // earliest exit time so far
            float smallestOverlap;   // smallest overlap of the axes that overlap now
        };

        /// Projects both polygons on one axis and narrows the window of contact; false
        /// when the axis separates them for the whole step.
        bool sweepAxis(const Vector2<float>& axis, Sweep& sweep);

        /// The contact point at time t from the supports of both polygons along an axis:
        /// a supporting vertex of the first, else of the second, else the middle of the
        /// overlap of the two supporting edges.
        void computeContactPoint(const Projection& firstSupport, const Projection& secondSupport, float t);

        Vector2<float> normal;
        Vector2<float> reverseNormal;
        Vector2<float> contactPoint;
        float timeOfImpact;
        Vector2<float> penetration;
        BoundingShape* firstShape;
        BoundingShape* secondShape;
        Vector2<float> relativeVelocity;
        Vector2<float> firstVelocity;
        Vector2<float> secondVelocity;
        float dt;
        const WorldPolygon* firstPlaced = nullptr;
        const WorldPolygon* secondPlaced = nullptr;

        /// Appends a polygon's world points and its axes not yet in axes.
        void addPolygon(const BoundingShape& shape, const WorldPolygon* placed, std::vector<Vector2<float>>& points);

        // Scratch lists kept between calls, so that a reused test allocates nothing.
        std::vector<Vector2<float>> firstPoints;
        std::vector<Vector2<float>> secondPoints;
        std::vector<Vector2<float>> axes;
    };
}

#endif
