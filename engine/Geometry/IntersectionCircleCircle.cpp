/*
 * Finds when two moving circles first touch by reducing them to one point that moves at the
 * relative velocity towards a circle whose radius is the sum of both. setup stores the pair and
 * clears the results, then compute handles an existing contact directly or solves a quadratic for
 * the time. It has to be called in that order for each pair, since compute relies on the cleared
 * normal.
 */
#include "Geometry/IntersectionCircleCircle.h"

#include <cmath>

#include "Geometry/FloatHelpers.h"

namespace mivop
{
    float getCollisionRadius(const BoundingShape& shape)
    {
        const GeomShape<float>* geometry = shape.getGeomShape();
        // Geometry is tested for null first, so a shape without any falls back to its bounding
        // radius.
        return geometry && geometry->isCircle() ? geometry->getRadius() : shape.getBoundingRadius();
    }

    IntersectionCircleCircle::IntersectionCircleCircle()
        : timeOfImpact(-1.f), firstShape(nullptr), secondShape(nullptr), dt(0.f)
    {
    }

    void IntersectionCircleCircle::setup(BoundingShape* first, const Vector2<float>& firstVelocity,
                                         const Vector2<float>& secondVelocity, float dt, BoundingShape* second)
    {
        firstShape = first;
        secondShape = second;
        this->firstVelocity = firstVelocity;
        this->dt = dt;
        relativeVelocity = secondVelocity - firstVelocity;
        // compute fills in the normal at its end only if it is still null, so one left from an
        // earlier pair would be kept.
        normal = Vector2<float>();
        contactPoint = Vector2<float>();
        penetration = Vector2<float>();
        timeOfImpact = -1.f;
    }

    bool IntersectionCircleCircle::compute()
    {
        if (!firstShape || !secondShape)
            return false;
        const Point<float> c1 = firstShape->getCenter();
        const Point<float> c2 = secondShape->getCenter();
        const float r1 = getCollisionRadius(*firstShape);
        const float reach = r1 + getCollisionRadius(*secondShape);
        const Vector2<float> d(c2.x - c1.x, c2.y - c1.y);
        const Vector2<float>& v = relativeVelocity;

        // Touching or overlapping already.
        if (reach + zeroTolerance > d.getLength())
        {
            timeOfImpact = 0.f;
            normal = d;
            normal.normalize();
            // With centres 1.5 apart on the x axis and a reach of 2, the normal is (1, 0) and the
            // penetration (-0.5, 0).
            penetration = d - normal * reach;
            return true;
        }

        float t = 0.f;
        const float approach = v.dot(d);
        // A negative product means that the gap is shrinking. It also means that v is not null,
        // which the divisions by a below rely on.
        if (approach < 0.f)
        {
            // Solve |d + v t| = reach for the first time the gap closes.
            const float a = v.dot(v);
            const float b = 2.f * approach;
            const float c = d.dot(d) - reach * reach;
            const float discriminant = b * b - 4.f * a * c;
            if (discriminant < 0.f)
                return false;
            if (std::fabs(discriminant) < zeroTolerance)
            {
                // The two roots practically coincide: the circles only graze each other, at -b /
                // (2a).
                t = -approach / a;
            }
            else
            {
                const float root = std::sqrt(discriminant);
                // For centres 5 apart, reach 2 and a closing speed of 6: a = 36, b = -60, c = 21,
                // the discriminant is 576, and the early root is (60 - 24) / 72 = 0.5.
                const float early = (-b - root) / (2.f * a);
                const float late = (-b + root) / (2.f * a);
                if (early >= 0.f)
                    t = early;
                else if (late >= 0.f)
                    t = late;
                else
                    return false;
            }
            if (std::fabs(t) < zeroTolerance)
            {
                normal = d;
                normal.normalize();
                penetration = normal * reach - d;
            }
        }
        else
        {
            // Moving apart or sideways: only a contact now counts.
            if (d.dot(d) > reach * reach)
                return false;
            normal = d;
            normal.normalize();
            penetration = normal * reach - d;
        }

        // A touch exactly at dt does not count for this step.
        if (t >= dt)
            return false;
        timeOfImpact = t;
        if (normal.getSquaredLength() <= zeroTolerance)
        {
            normal = d;
            normal.normalize();
        }
        contactPoint = Vector2<float>(c1.x, c1.y) + firstVelocity * t + normal * r1;
        return true;
    }
}
