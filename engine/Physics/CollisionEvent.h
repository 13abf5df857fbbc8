#ifndef MIVOP_COLLISIONEVENT_H
#define MIVOP_COLLISIONEVENT_H

#include "Geometry/Vector2.h"

namespace mivop
{
    class PhysicObject;

    /// A collision predicted by the detection phase of a physics step and resolved, in
    /// time order, by the motion phase of the same step.
    ///
    /// Sign convention: `normal` is a unit vector pointing from the second body towards
    /// the first, and `correction` is the push that separates the first body from the
    /// second (so it points along `normal`).
    struct CollisionEvent
    {
        /// The one kind the engine creates: a collision to resolve.
        static const int ResolveKind = 23;

        /// P, the first body of the pair.
        PhysicObject* first = nullptr;
        /// Q, the second body of the pair.
        PhysicObject* second = nullptr;
        /// Time of impact, in seconds from the start of what remains of the step.
        float time = 0.f;
        Vector2<float> normal;
        Vector2<float> reverseNormal;
        /// The position correction; replaced by the correction actually applied.
        Vector2<float> correction;
        /// The contact point.
        Vector2<float> point;
        int kind = ResolveKind;
        /// Contact information for onContact and notifyCollision: 1 for a range-filtered
        /// contact, else 0.
        int info = 0;
    };
}

#endif
