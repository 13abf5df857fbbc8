#ifndef MIVOP_PHYSICSTOLERANCES_H
#define MIVOP_PHYSICSTOLERANCES_H

namespace mivop
{
    // The physics world's limits and margins, beside the engine's zeroTolerance
    // (Geometry/FloatHelpers.h), which the physics also uses for lengths and times.

    /// The longest step the world takes at once, in seconds.
    constexpr float longestStep = 0.125f;

    /// How long before a predicted impact the world stops moving to resolve it, in seconds.
    constexpr float impactMargin = 0.0001f;

    /// A body's angle closer to 0 than this, in degrees, is 0.
    constexpr float smallestAngle = 0.001f;

    /// An angular velocity closer to 0 than this, in radians per second, is 0.
    constexpr float smallestAngularVelocity = 0.01f;

    /// How far a body that rests on a surface leans into it at each gravity step, so that the
    /// step's detection finds the surface again.
    constexpr float restingLean = 0.001f;

    /// How far apart, beyond their motion in the step, two bounding circles may be while the
    /// narrow phase could still count their shapes as touching (it allows 0.0001).
    constexpr float touchingSlack = 0.01f;

    /// A moving body's position corrections within one step stay below this many times its
    /// bounding radius, so that static bodies this far away need no watching.
    constexpr float correctionReach = 2.f;
}

#endif
