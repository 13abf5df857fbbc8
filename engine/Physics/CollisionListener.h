#ifndef MIVOP_COLLISIONLISTENER_H
#define MIVOP_COLLISIONLISTENER_H

namespace mivop
{
    class PhysicObject;

    /// Told by a physics body of each collision it takes part in.
    class CollisionListener
    {
    public:
        virtual ~CollisionListener() = default;

        /// self touched other; info is 1 for a range-filtered contact, else 0.
        virtual void onCollision(PhysicObject* self, PhysicObject* other, int info) = 0;
    };

    /// A plain function told of a body's collisions after its listener; its result is
    /// what PhysicObject::notifyCollision returns.
    typedef int (*CollisionCallback)(PhysicObject* self, PhysicObject* other);
}

#endif
