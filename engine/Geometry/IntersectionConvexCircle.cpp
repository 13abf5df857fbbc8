/*
 * Finds when a moving circle first touches a polygon within a step, with the normal, contact point
 * and penetration there. setup stores the pair and clears the results; compute then loads the
 * polygon's points and holds them still while the circle moves by the relative velocity.
 * findClosest measures the situation at the start and again at the impact. In between,
 * findFirstEdgeTime runs findEdgeTime over the outline, but only when the two start apart. The
 * helpers read the points that compute loads, so they are of use only from within it.
 */
#include "Geometry/IntersectionConvexCircle.h"

#include <cmath>
#include <limits>

#include "Geometry/FloatHelpers.h"
#include "Geometry/IntersectionCircleCircle.h"

namespace mivop
{
    namespace
    {
        // Positive when b points to the left of a with y upwards: (1, 0) and (0, 1) give 1.
        // findClosest uses the sign to tell sides. findEdgeTime uses the size, which is the length
        // of a times the distance of b from the line along a.
        float cross(const Vector2<float>& a, const Vector2<float>& b)
        {
            return a.getX() * b.getY() - a.getY() * b.getX();
        }

        /// The smaller root of a t^2 + b t + c = 0 (a > 0); false without real roots.
        bool smallerRoot(float a, float b, float c, float& root)
        {
            const float discriminant = b * b - 4.f * a * c;
            if (discriminant < 0.f)
                return false;
            root = (-b - std::sqrt(discriminant)) / (2.f * a);
            return true;
        }
    }

    IntersectionConvexCircle::IntersectionConvexCircle()
        : timeOfImpact(-1.f), firstShape(nullptr), secondShape(nullptr), dt(0.f)
    {
    }

    void IntersectionConvexCircle::setup(BoundingShape* first, const Vector2<float>& firstVelocity,
                                         const Vector2<float>& secondVelocity, float dt, BoundingShape* second)
    {
        firstShape = first;
        secondShape = second;
        this->secondVelocity = secondVelocity;
        this->dt = dt;
        relativeVelocity = secondVelocity - firstVelocity;
        normal = Vector2<float>();
        contactPoint = Vector2<float>();
        penetration = Vector2<float>();
        fallbackNormal = Vector2<float>();
        timeOfImpact = -1.f;
        // Points placed for an earlier pair must not serve this one, so a placed polygon has to be
        // supplied after setup.
        firstPlaced = nullptr;
    }

    // Projects the centre onto each edge in turn and keeps the nearest result, the earlier edge
    // winning a tie. Without points the distance stays at the largest float and inside stays
    // false.
    IntersectionConvexCircle::Closest IntersectionConvexCircle::findClosest(const Vector2<float>& centre) const
    {
        Closest closest = {Vector2<float>(), Vector2<float>(), std::numeric_limits<float>::max(), false};
        const std::size_t count = points.size();
        int leftTurns = 0;
        int rightTurns = 0;
        for (std::size_t i = 0; i < count; ++i)
        {
            const Vector2<float>& a = points[i];
            const Vector2<float> edge = points[(i + 1) % count] - a;
            const Vector2<float> toCentre = centre - a;
            const float squaredLength = edge.dot(edge);
            // Clamping keeps the projection between the edge's two ends, so beyond a corner the
            // corner itself is the nearest point. Two equal points in a row give an edge of length
            // 0, which is treated as its first point instead of dividing by 0.
            const float along = squaredLength > 0.f ? clamp01(toCentre.dot(edge) / squaredLength) : 0.f;
            const Vector2<float> onEdge = a + edge * along;
            const Vector2<float> gap = centre - onEdge;
            const float squaredDistance = gap.dot(gap);
            if (squaredDistance < closest.squaredDistance)
            {
                closest.point = onEdge;
                closest.edge = edge;
                closest.squaredDistance = squaredDistance;
            }
            const float side = cross(edge, toCentre);
            if (side > 0.f)
                ++leftTurns;
            else if (side < 0.f)
                ++rightTurns;
        }
        // Inside when every edge sees the point on the same side (a point on an edge is
        // on no side of it).
        const int edges = static_cast<int>(count);
        closest.inside = count >= 3 && (leftTurns == edges || rightTurns == edges);
        return closest;
    }

    // Finds when the circle reaches the edge's line, then checks that it does so between a and b,
    // else tries the nearer end. For the edge (1, -1) to (1, 1), centre (3, 0), radius 1 and v =
    // (-2, 0): qa = 16, qb = -32, qc = 12, so early is (32 - 16) / 32 = 0.5 and along is 0.5, a
    // hit on the edge.
    bool IntersectionConvexCircle::findEdgeTime(const Vector2<float>& a, const Vector2<float>& b,
                                                const Vector2<float>& centre, float radius, float& time) const
    {
        const Vector2<float>& v = relativeVelocity;
        const Vector2<float> edge = b - a;
        const float edgeCrossVelocity = cross(edge, v);
        // Moving along the edge keeps the distance to its line: no hit on this edge.
        if (edgeCrossVelocity * edgeCrossVelocity < zeroTolerance || v.dot(v) >= 1e9f)
            return false;

        // The centre lies at the radius from the edge's line where
        // (cross(e, c - a) + cross(e, v) t)^2 = r^2 |e|^2.
        const float edgeCrossStart = cross(edge, centre - a);
        const float qa = edgeCrossVelocity * edgeCrossVelocity;
        const float qb = 2.f * edgeCrossStart * edgeCrossVelocity;
        const float qc = edgeCrossStart * edgeCrossStart - radius * radius * edge.dot(edge);
        const float discriminant = qb * qb - 4.f * qa * qc;
        if (discriminant < 0.f)
            return false;
        const float root = std::sqrt(discriminant);
        const float early = (-qb - root) / (2.f * qa);
        const float late = (-qb + root) / (2.f * qa);
        // The contact with the line is already over, or starts later than time 1. That limit holds
        // whatever dt is; compute compares with dt afterwards.
        if (late < 0.f || early > 1.f)
            return false;

        // Where the circle meets the line: on the segment, or past one of its ends.
        const Vector2<float> touching = centre + v * early - a;
        const float along = touching.dot(edge) / edge.dot(edge);
        if (along >= 0.f && along <= 1.f)
        {
            time = early;
            return true;
        }
        // Past an end the circle can only meet the corner, which is the same as the centre coming
        // within the radius of that point. With the centre at (3, 1.5) in the example above, along
        // is 1.25, and the corner (1, 1) is met at about 0.57 instead of 0.5.
        const Vector2<float> fromEnd = centre - (along < 0.f ? a : b);
        float endTime = 0.f;
        if (!smallerRoot(v.dot(v), 2.f * v.dot(fromEnd), fromEnd.dot(fromEnd) - radius * radius, endTime))
            return false;
        if (endTime < 0.f || endTime > 1.f)
            return false;
        time = endTime;
        return true;
    }

    // The smallest time over the edges wins, since a later edge in the list may be hit sooner. The
    // index wraps so that the last point is joined to the first. Without a hit, time is left at
    // the largest float and must not be used.
    bool IntersectionConvexCircle::findFirstEdgeTime(const Vector2<float>& centre, float radius, float& time) const
    {
        bool hit = false;
        time = std::numeric_limits<float>::max();
        const std::size_t count = points.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            float edgeTime = 0.f;
            if (findEdgeTime(points[i], points[(i + 1) % count], centre, radius, edgeTime) && edgeTime < time)
            {
                time = edgeTime;
                hit = true;
            }
        }
        return hit;
    }

    bool IntersectionConvexCircle::compute()
    {
        points.clear();
        if (!firstShape || !secondShape)
            return false;
        if (firstPlaced)
            points.assign(firstPlaced->points.begin(), firstPlaced->points.end());
        else
            firstShape->getWorldPoints(points);
        if (points.empty())
            return false;

        const Point<float> circleCentre = secondShape->getCenter();
        const Vector2<float> c(circleCentre.x, circleCentre.y);
        const float r = getCollisionRadius(*secondShape);
        const Vector2<float>& v = relativeVelocity;

        // The nearest edge now, and whether the circle touches the polygon already.
        const Closest start = findClosest(c);
        // Taken from the start position, for the case below where the centre sits on the outline
        // and the difference to the nearest point has no usable direction.
        fallbackNormal = start.edge.perpendicular();
        float t = 0.f;
        // The test order matters: a circle that is inside or within its radius of the outline
        // skips the edge search and keeps t = 0.
        if (!start.inside && start.squaredDistance > r * r && !findFirstEdgeTime(c, r, t))
            return false;
        if (t < 0.f || t > dt)
            return false;

        // The circle at the impact, its nearest polygon point and its own deepest point.
        const Vector2<float> moved = c + v * t;
        // The nearest edge can change along the way, so it is searched again from the position at
        // the impact.
        const Closest impact = findClosest(moved);
        const Vector2<float>& nearest = impact.point;
        Vector2<float> towardsPolygon = nearest - moved;
        // Below a length of about 0.0003 the vector stays as it is, so the deepest point
        // practically equals the centre and the outline case below can recognise it.
        if (towardsPolygon.getSquaredLength() > 1e-7f)
            towardsPolygon.normalize();
        Vector2<float> deepest = moved + towardsPolygon * r;

        // Runs from the circle's deepest point to the outline. For a square with corners at (±1,
        // ±1), centre (1.5, 0) and radius 1, the deepest point is (0.5, 0), the penetration (0.5,
        // 0) and the normal (1, 0), from the polygon to the circle.
        penetration = nearest - deepest;
        normal = moved - nearest;
        normal.normalize();
        if (penetration.getSquaredLength() <= 1e-7f && (moved - nearest).getSquaredLength() <= 1e-7f)
        {
            // The centre sits on the outline: fall back on the nearest edge's normal.
            normal = fallbackNormal;
            normal.normalize();
            penetration = normal * std::sqrt(start.squaredDistance);
        }

        if (impact.inside)
        {
            if ((nearest - moved).getSquaredLength() > r * r)
                normal = -normal;
            deepest = moved + normal * r;
            penetration = nearest - deepest;
        }

        timeOfImpact = t;
        if (normal.getSquaredLength() > zeroTolerance)
            normal.normalize();
        contactPoint = c + v * t - normal * r;
        return true;
    }
}
