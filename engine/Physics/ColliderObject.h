#ifndef MIVOP_COLLIDEROBJECT_H
#define MIVOP_COLLIDEROBJECT_H

#include "Physics/PhysicObject.h"

namespace mivop
{
    /// The static body of the world: walls, floors and the outlines imported from SVG
    /// drawings. It never moves by itself, reports a very large mass, and carries the
    /// surface properties (bounce, friction, how bodies rest on it) that the collision
    /// response reads.
    class ColliderObject : public PhysicObject
    {
    public:
        /// Bouncing coefficient 1, linear damping 1, collision-normal type 1.
        ColliderObject();

        /// The defaults around the given shape.
        explicit ColliderObject(BoundingShape* shape);

        ColliderObject(const ColliderObject& other);
        ~ColliderObject() override;

        ColliderObject* clone() const override { return new ColliderObject(*this); }

        void writeBody(std::ostream& stream) override;

        /// "bouncingCoef", "linearDamping", "collisionNormalType"; others go to the body keys.
        void setValue(const std::string& key, const std::string& value) override;

        int getType() const override { return 3; }
        std::string getClassName() const override { return "ColliderObject"; }
        float getMass() const override { return 1e9f; }
        float getBouncingCoef() const override { return bouncingCoef; }
        float getLinearDamping() const override { return linearDamping; }
        int getCollisionNormalType() const override { return collisionNormalType; }
        float getInverseInertia() const override { return inverseInertia; }
        void setCollisionNormalType(int type) override { collisionNormalType = type; }
        float getBoundingRadius() const override;
        bool isStatic() const override { return true; }

        void setBouncingCoef(float value) { bouncingCoef = value; }
        void setLinearDamping(float value) { linearDamping = value; }

    private:
        float bouncingCoef = 1.f;
        float linearDamping = 1.f;
        int collisionNormalType = 1;
        float inverseInertia = 0.f;
    };
}

#endif
