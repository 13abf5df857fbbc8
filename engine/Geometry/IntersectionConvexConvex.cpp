/*
 * Tests two moving polygons for contact by sweeping their projections over a list of axes. setup
 * stores the pair and clears the results, addPolygon gathers points and axes from both shapes, and
 * compute runs sweepAxis on the axes until one rules contact out. A Sweep carries the window from
 * latest entry to earliest exit from axis to axis, while normal and contact point are overwritten
 * as the deciding axis changes. The results count only when compute returns true, since a failed
 * sweep can leave them half filled.
 */
#include "Geometry/IntersectionConvexConvex.h"

#include <algorithm>
#include <cmath>

#include "Geometry/FloatHelpers.h"

namespace mivop
{
    IntersectionConvexConvex::IntersectionConvexConvex()
        : timeOfImpact(-1.f), firstShape(nullptr), secondShape(nullptr), dt(0.f)
    {
    }

    void IntersectionConvexConvex::setup(BoundingShape* first, const Vector2<float>& firstVelocity,
                                         const Vector2<float>& secondVelocity, float dt, BoundingShape* second)
    {
        firstShape = first;
        secondShape = second;
        this->firstVelocity = firstVelocity;
        this->secondVelocity = secondVelocity;
        this->dt = dt;
        relativeVelocity = secondVelocity - firstVelocity;
        normal = Vector2<float>();
        reverseNormal = Vector2<float>();
        contactPoint = Vector2<float>();
        penetration = Vector2<float>();
        timeOfImpact = -1.f;
        // Drops the world points of the previous pair, so setPlaced has to follow setup, not
        // precede it.
        firstPlaced = nullptr;
        secondPlaced = nullptr;
    }

    void IntersectionConvexConvex::addPolygon(const BoundingShape& shape, const WorldPolygon* placed,
                                              std::vector<Vector2<float>>& points)
    {
        if (!placed)
        {
            shape.getAxes(points, axes);
            return;
        }
        points.insert(points.end(), placed->points.begin(), placed->points.end());
        for (const Vector2<float>& normal : placed->edgeNormals)
            BoundingShape::appendAxis(normal, placed->points.size() == 2, axes);
    }

    bool IntersectionConvexConvex::compute()
    {
        firstPoints.clear();
        secondPoints.clear();
        axes.clear();
        if (!firstShape || !secondShape)
            return false;
        addPolygon(*firstShape, firstPlaced, firstPoints);
        addPolygon(*secondShape, secondPlaced, secondPoints);
        // An empty list would give projections with index -1, which computeContactPoint would use
        // as a subscript.
        if (firstPoints.empty() || secondPoints.empty())
            return false;

        const Point<float> c1 = firstShape->getCenter();
        const Point<float> c2 = secondShape->getCenter();
        Sweep sweep = {Vector2<float>(c2.x - c1.x, c2.y - c1.y), 0.f, 1e9f, 1e9f};
        for (const Vector2<float>& axis : axes)
            if (!sweepAxis(axis, sweep))
                return false;

        timeOfImpact = sweep.tFirst;
        normal.normalize();
        reverseNormal.normalize();
        // Only an overlap at time 0 gives a push; polygons that meet later, or just touch, keep
        // (0, 0).
        if (sweep.tFirst == 0.f && sweep.smallestOverlap > 0.f && sweep.smallestOverlap < 1e9f)
            penetration = normal * sweep.smallestOverlap;
        return true;
    }

    bool IntersectionConvexConvex::sweepAxis(const Vector2<float>& axis, Sweep& sweep)
    {
        const int firstCount = static_cast<int>(firstPoints.size());
        const int secondCount = static_cast<int>(secondPoints.size());
        // Speed of the second polygon along the axis as seen from the first; its sign tells
        // whether a gap closes.
        const float s = relativeVelocity.dot(axis);
        const Projection min1 = projectMin(firstPoints.data(), firstCount, axis);
        const Projection max1 = projectMax(firstPoints.data(), firstCount, axis);
        const Projection min2 = projectMin(secondPoints.data(), secondCount, axis);
        const Projection max2 = projectMax(secondPoints.data(), secondCount, axis);

        if (min1.value > max2.value)
        {
            // The first lies beyond the second along the axis: the gap must close.
            if (s <= 0.f)
                return false;
            // With min1 5, max2 3 and s 4, the gap of 2 closes at t = 0.5.
            const float t = (min1.value - max2.value) / s;
            // Contact needs overlap on all axes at once, so the axis that closes last sets the
            // time, normal and contact point.
            if (t >= sweep.tFirst)
            {
                sweep.tFirst = t;
                normal = axis;
                reverseNormal = -axis;
                computeContactPoint(min1, max2, t);
            }
            if (sweep.tFirst > dt)
                return false;
            // The exit comes when the second has passed the far side of the first. Entering one
            // axis after leaving another is a miss, such as entry at 0.5 against exit at 0.3.
            sweep.tLast = std::min(sweep.tLast, (max1.value - min2.value) / s);
            return sweep.tFirst <= sweep.tLast;
        }

        if (max1.value < min2.value)
        {
            // The first lies before the second along the axis.
            if (s >= 0.f)
                return false;
            // s is negative here, so -s keeps the time positive: max1 2, min2 5 and s -6 give 0.5.
            const float t = (min2.value - max1.value) / -s;
            if (t >= sweep.tFirst)
            {
                sweep.tFirst = t;
                normal = -axis;
                reverseNormal = axis;
                computeContactPoint(max1, min2, t);
            }
            if (sweep.tFirst > dt)
                return false;
            sweep.tLast = std::min(sweep.tLast, (min1.value - max2.value) / s);
            return sweep.tFirst <= sweep.tLast;
        }

        // Overlapping on this axis: note the overlap and when it ends.
        const float overlapAbove = std::fabs(max1.value - min2.value);
        // For a first span of 0 to 4 and a second of 3 to 9, the overlaps are 1 above and 9 below.
        const float overlapBelow = std::fabs(min1.value - max2.value);
        bool newSmallest = false;
        if (overlapAbove < sweep.smallestOverlap)
        {
            sweep.smallestOverlap = overlapAbove;
            newSmallest = true;
        }
        if (overlapBelow < sweep.smallestOverlap)
        {
            sweep.smallestOverlap = overlapBelow;
            newSmallest = true;
        }
        // The direction of motion picks the side they part on: with those spans, s 2 ends the
        // overlap at 0.5 and s -2 at 4.5. With s 0 the exit time stays as it was.
        if (s > 0.f)
            sweep.tLast = std::min(sweep.tLast, (max1.value - min2.value) / s);
        else if (s < 0.f)
            sweep.tLast = std::min(sweep.tLast, (min1.value - max2.value) / s);

        // Already overlapping: the axis of least overlap, turned from the second
        // polygon towards the first, gives the normal.
        if (newSmallest && std::fabs(sweep.tFirst) < zeroTolerance)
        {
            // A negative dot product means the second centre lies before the first, so the axis
            // already points towards the first.
            normal = sweep.centres.dot(axis) < 0.f ? axis : -axis;
            reverseNormal = -normal;
            if (overlapAbove <= overlapBelow)
                computeContactPoint(max1, min2, 0.f);
            else
                computeContactPoint(min1, max2, 0.f);
        }
        return sweep.tLast >= sweep.tFirst;
    }

    void IntersectionConvexConvex::computeContactPoint(const Projection& firstSupport, const Projection& secondSupport,
                                                       float t)
    {
        // A lone vertex fixes the point by itself. Each polygon's points move by its own velocity,
        // so the result is in world coordinates at time t.
        if (!firstSupport.isEdge())
        {
            contactPoint = firstPoints[firstSupport.index] + firstVelocity * t;
            return;
        }
        if (!secondSupport.isEdge())
        {
            contactPoint = secondPoints[secondSupport.index] + secondVelocity * t;
            return;
        }

        // Edge against edge: the middle of their overlap along the first edge.
        const Vector2<float> a0 = firstPoints[firstSupport.index] + firstVelocity * t;
        const Vector2<float> a1 = firstPoints[firstSupport.second] + firstVelocity * t;
        const Vector2<float> b0 = secondPoints[secondSupport.index] + secondVelocity * t;
        const Vector2<float> b1 = secondPoints[secondSupport.second] + secondVelocity * t;
        Vector2<float> direction = a1 - a0;
        if (direction.normalize() == 0.f)
        {
            contactPoint = a0;
            return;
        }
        const float pa0 = a0.dot(direction);
        const float pa1 = a1.dot(direction);
        const float pb0 = b0.dot(direction);
        const float pb1 = b1.dot(direction);
        const float low = std::max(std::min(pa0, pa1), std::min(pb0, pb1));
        const float high = std::min(std::max(pa0, pa1), std::max(pb0, pb1));
        // Projections count from the origin, so pa0 is taken off to step from a0: edges spanning 0
        // to 4 and 3 to 9 give 3.5.
        contactPoint = a0 + direction * ((low + high) / 2.f - pa0);
    }
}
