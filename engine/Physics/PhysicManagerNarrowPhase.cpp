// The physics manager's narrow phase: whether and when two bodies' shapes meet within the
// step, with one sign convention for every kind of pair.
#include "Physics/PhysicManager.h"

#include <cmath>

#include "Geometry/BoundingShape.h"
#include "Geometry/FloatHelpers.h"
#include "Physics/PhysicObject.h"

namespace mivop
{
    namespace
    {
        /// Moves a shape's centre for a test, and back exactly afterwards.
        class CentreShift
        {
        public:
            // The members are initialised in declaration order, so the centre is copied before
            // translate changes it. The shape must have a geometric shape and must outlive this
            // object.
            CentreShift(BoundingShape* shape, const Vector2<float>& offset)
                : centre(shape->getGeomShape()->getCenter()), saved(centre), moved(!offset.isNull())
            {
                if (moved)
                    shape->translate(offset);
            }
            // Writes the saved copy back instead of translating by the opposite offset, which
            // could leave a rounding error: in floats, 0.1 + 1000 - 1000 is not exactly 0.1.
            ~CentreShift()
            {
                if (moved)
                    centre = saved;
            }

        private:
            // A reference to the shape's own centre, so assigning to it moves the shape itself.
            PoundedPoint<float>& centre;
            PoundedPoint<float> saved;
            bool moved;
        };
    }

    // Picks the test for the pair of kinds and turns its normal so that it points towards P.
    // Impacts later than dt are no contact, and contact is written only when the result is true.
    // Callers should use only the length of the correction, as its direction is not unified here.
    bool PhysicManager::findContact(BoundingShape* shapeP, const Vector2<float>& vP, float speedP,
                                    BoundingShape* shapeQ, const Vector2<float>& vQ, float speedQ, float dt,
                                    PairContact& contact, const WorldPolygon* placedP, const WorldPolygon* placedQ)
    {
        const int kindP = shapeP->getKind();
        const int kindQ = shapeQ->getKind();
        if (kindP == BoundingShape::KindConvex && kindQ == BoundingShape::KindConvex)
        {
            convexConvexTest.setup(shapeP, vP, vQ, dt, shapeQ);
            convexConvexTest.setPlaced(placedP, placedQ);
            if (!convexConvexTest.compute() || convexConvexTest.getTimeOfImpact() > dt)
                return false;
            contact = PairContact{convexConvexTest.getTimeOfImpact(), convexConvexTest.getNormal(),
                                  convexConvexTest.getPenetration(), convexConvexTest.getContactPoint()};
            return true;
        }
        // Two convex shapes were handled above, so equal kinds are treated here as two circles,
        // using their bounding radii.
        if (kindP == kindQ)
        {
            const Point<float> centreP = shapeP->getCenter();
            const Point<float> centreQ = shapeQ->getCenter();
            const Vector2<float> d(centreQ.x - centreP.x, centreQ.y - centreP.y);
            const float radiusP = shapeP->getBoundingRadius();
            const float reach = radiusP + shapeQ->getBoundingRadius();
            // With both bodies at rest there is no impact time to predict, so the overlap is
            // measured directly. Circles that exactly touch do not count as overlapping.
            if (vP.getSquaredLength() < zeroTolerance && vQ.getSquaredLength() < zeroTolerance)
            {
                if (d.getSquaredLength() >= reach * reach)
                    return false;
                // At rest and overlapping: push P straight away from Q.
                const float distance = d.getLength();
                // With radii 2 and 3 and Q's centre 4 to the right, reach is 5 and towardsQ is (1,
                // 0). The normal and the correction are both (-1, 0), and the contact point is 2
                // to the right of P's centre. Coincident centres take the x axis and a correction
                // of the full reach.
                const Vector2<float> towardsQ = distance > zeroTolerance ? d / distance : Vector2<float>(1.f, 0.f);
                contact = PairContact{0.f, -towardsQ, -towardsQ * (reach - distance),
                                      Vector2<float>(centreP.x, centreP.y) + towardsQ * radiusP};
                return true;
            }
            // A cheap rejection before the exact test: reach 5 with speeds 10 and 20 over 0.1
            // gives 8, and centres at least that far apart cannot meet. The speeds passed in must
            // not be below the real ones, or hits would be lost.
            const float sweep = reach + (speedQ + speedP) * dt;
            if (d.getSquaredLength() >= sweep * sweep)
                return false;
            circleCircleTest.setup(shapeP, vP, vQ, dt, shapeQ);
            if (!circleCircleTest.compute() || circleCircleTest.getTimeOfImpact() > dt)
                return false;
            // The circle test's normal points from P towards Q.
            contact = PairContact{circleCircleTest.getTimeOfImpact(), -circleCircleTest.getNormal(),
                                  circleCircleTest.getPenetration(), circleCircleTest.getContactPoint()};
            return true;
        }
        // The convex and circle test takes the polygon first; its normal points towards the circle.
        const bool circleFirst = kindP == BoundingShape::KindCircle && kindQ == BoundingShape::KindConvex;
        const bool convexFirst = kindP == BoundingShape::KindConvex && kindQ == BoundingShape::KindCircle;
        // A pair with any other kind of shape never makes contact.
        if (!circleFirst && !convexFirst)
            return false;
        // The velocities and the placed polygon have to be swapped along with the shapes, or the
        // test would move the wrong body.
        if (circleFirst)
        {
            convexCircleTest.setup(shapeQ, vQ, vP, dt, shapeP);
            convexCircleTest.setPlaced(placedQ);
        }
        else
        {
            convexCircleTest.setup(shapeP, vP, vQ, dt, shapeQ);
            convexCircleTest.setPlaced(placedP);
        }
        if (!convexCircleTest.compute() || convexCircleTest.getTimeOfImpact() > dt)
            return false;
        // When P is the circle the normal already points towards P. When Q is the circle it has to
        // be reversed.
        const Vector2<float> normal = circleFirst ? convexCircleTest.getNormal() : -convexCircleTest.getNormal();
        contact = PairContact{convexCircleTest.getTimeOfImpact(), normal, convexCircleTest.getPenetration(),
                              convexCircleTest.getContactPoint()};
        return true;
    }

    // Returns the body's polygon in world position, computed once and reused while its key is
    // unchanged. The result is null for other kinds of shape and for a body whose stamp is not the
    // current one, since its broadIndex may then belong to another body. The pointer stays valid
    // only until placedPolygons is resized.
    const WorldPolygon* PhysicManager::placedPolygon(const PhysicObject* body, const BoundingShape* shape)
    {
        if (body->broadStamp != broadStamp || shape->getKind() != BoundingShape::KindConvex)
            return nullptr;
        const std::size_t index = body->broadIndex;
        if (placedPolygons.size() <= index)
        {
            // Grows to the full entry count at once, so that fetching Q's polygon does not
            // reallocate the vector and strand the pointer just returned for P.
            placedPolygons.resize(broadEntries.size());
            // The null shape in a new key matches no real shape, so the first lookup always places
            // the polygon.
            placedKeys.resize(broadEntries.size(), PlacedKey{0, nullptr, 0.f, 0.f, 0.f});
        }
        const Point<float> centre = shape->getCenter();
        const PlacedKey key{broadStamp, shape, centre.x, centre.y, shape->getAngle()};
        PlacedKey& known = placedKeys[index];
        // The comparison is exact on purpose: any change of centre or angle, however small, makes
        // the stored polygon stale.
        if (known.stamp != key.stamp || known.shape != key.shape || known.x != key.x || known.y != key.y ||
            known.angle != key.angle)
        {
            placedPolygons[index].place(*shape);
            known = key;
        }
        return &placedPolygons[index];
    }

    // Tests one pair from range filter to shapes, then either queues an event or tells the bodies
    // directly. With respond false, the result is true for a hit later in the step as well, though
    // the bodies are told only of one happening now.
    bool PhysicManager::collide(PhysicObject* p, PhysicObject* q, float dt, bool respond)
    {
        p->onStateChanged();
        q->onStateChanged();

        float rangeTime = dt;
        bool rangeFiltered = false;
        // Only one range filter is consulted: Q's counts just when P has none.
        if (p->hasRangeFilter())
        {
            if (!p->rangeOverlaps(q, rangeTime))
                return false;
            rangeFiltered = true;
        }
        else if (q->hasRangeFilter())
        {
            if (!q->rangeOverlaps(p, rangeTime))
                return false;
            rangeFiltered = true;
        }

        BoundingShape* shapeP = nullptr;
        BoundingShape* shapeQ = nullptr;
        p->getBoundingShape(shapeP);
        q->getBoundingShape(shapeQ);
        if (!shapeP || !shapeQ || !shapeP->getGeomShape() || !shapeQ->getGeomShape())
            return false;

        Vector2<float> vP;
        Vector2<float> vQ;
        p->copyLinearVelocity(vP);
        q->copyLinearVelocity(vQ);
        PairContact contact;
        bool hit = false;
        {
            // A sensor is tested at its offset position.
            const Vector2<float> offsetP = p->getRotatedOffset();
            const Vector2<float> offsetQ = q->getRotatedOffset();
            // The stored polygon is placed at the shape's own centre, so a body with an offset
            // must go without it and be tested from its shifted shape.
            const WorldPolygon* placedP = offsetP.isNull() ? placedPolygon(p, shapeP) : nullptr;
            const WorldPolygon* placedQ = offsetQ.isNull() ? placedPolygon(q, shapeQ) : nullptr;
            // Both shifts end with this block, so the shapes are back in place before any event is
            // queued or callback runs. If both bodies share one shape, destruction in reverse
            // order still restores the first centre last.
            const CentreShift shiftP(shapeP, offsetP);
            const CentreShift shiftQ(shapeQ, offsetQ);
            hit = findContact(shapeP, vP, p->getMaxSpeed(), shapeQ, vQ, q->getMaxSpeed(), dt, contact, placedP,
                              placedQ);
        }
        if (!hit)
            return false;

        // One sign convention for every kind of pair: a unit normal pointing towards P, and
        // a correction that pushes P away from Q along it.
        Vector2<float> normal = contact.normal;
        if (normal.normalize() <= zeroTolerance)
        {
            // Coincident centres give no direction: take P back the way it came, or any axis.
            const Vector2<float> approach = vP - vQ;
            // If P closes in on Q with a relative velocity of (3, 0), the normal becomes (-1, 0).
            normal = approach.isNull() ? Vector2<float>(1.f, 0.f) : -approach;
            normal.normalize();
        }
        const Vector2<float> reverseNormal = -normal;
        // Only the length of the reported correction is kept, because the tests do not agree on
        // its direction.
        const Vector2<float> correction = normal * contact.correction.getLength();

        // Each body's filter is checked against the direction towards the other body and against
        // the other body's velocity, hence the crossed arguments.
        if (p->hasNoCollisionNormal() || q->hasNoCollisionNormal())
            if (isNormalFiltered(p, reverseNormal, vQ) || isNormalFiltered(q, normal, vP))
                return false;

        int info = 0;
        // Info is 1 when the contact falls within the time the range filter allows. With dt 0.1
        // and rangeTime 0.04, a contact at 0.02 gives 1 and one at 0.06 gives 0. A rangeTime of
        // about zero gives 0, and one left at dt gives 1.
        if (rangeFiltered && !(std::fabs(rangeTime) < zeroTolerance || (contact.time > rangeTime && rangeTime < dt)))
            info = 1;

        if (respond)
        {
            queueEvent(p, q, contact.time, normal, reverseNormal, correction, contact.point, info);
        }
        else if (std::fabs(contact.time) < zeroTolerance)
        {
            // Reported only while the bodies touch now. What the bodies are told may
            // record contacts, which the pairs that fail from now on must forget.
            contactsCleared = false;
            p->onContact(q, info);
            p->notifyCollision(q, 0);
            q->onContact(p, info);
            q->notifyCollision(p, 0);
        }
        return true;
    }

    // A filter of zero length means the body has none. Otherwise the contact is dropped if the
    // normal points the same way as the filter, or if the other body moves against the filter,
    // whatever the normal. With filter (0, -1), the normal (0, -1) is dropped, and so is any
    // normal when the velocity is (0, 5).
    bool PhysicManager::isNormalFiltered(PhysicObject* body, const Vector2<float>& normal,
                                         const Vector2<float>& velocity)
    {
        const Vector2<float> filter = body->getNoCollisionNormal();
        if (filter.getSquaredLength() <= zeroTolerance)
            return false;
        // The 2D cross product is near zero when the two directions are parallel. It cannot tell
        // same from opposite, which is why the dot product is tested as well.
        const bool parallel = std::fabs(normal.getY() * filter.getX() - normal.getX() * filter.getY()) < zeroTolerance;
        return (normal.dot(filter) > 0.f && parallel) || filter.dot(velocity) < 0.f;
    }
}
