#ifndef MIVOP_CONTACTRECORD_H
#define MIVOP_CONTACTRECORD_H

#include "Geometry/Vector2.h"

namespace mivop
{
    class PhysicObject;

    /// One contact of the current physics step, seen from the body that holds it.
    struct ContactRecord
    {
        /// The holder's linear velocity before the collision response.
        Vector2<float> ownVelocity;
        /// The other body's linear velocity before the collision response.
        Vector2<float> otherVelocity;
        /// The contact normal as the holder sees it: a unit vector pointing towards the holder.
        Vector2<float> normal;
        /// Where the two bodies touch.
        Vector2<float> point;
        /// The position correction of the collision (the push that separates the pair).
        Vector2<float> correction;
        /// The other body (not owned).
        PhysicObject* other = nullptr;
        /// Time of impact within the step, in seconds.
        float time = 0.f;
    };
}

#endif
