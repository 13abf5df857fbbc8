/*
 * Supplies the fixed side of a collision: the surface values are plain stored numbers, while the
 * constant mass and an inverse inertia of 0 describe a body that impulses can hardly push and
 * cannot turn. Text goes both ways through three keys; setValue passes other keys on to
 * PhysicObject, and writeBody puts the base text ahead of its own.
 */
#include "Physics/ColliderObject.h"

#include <cmath>

#include "Geometry/BoundingShape.h"
#include "Geometry/FloatHelpers.h"
#include "utils/StringTools.h"

namespace mivop
{
    ColliderObject::ColliderObject() = default;

    ColliderObject::ColliderObject(BoundingShape* shape)
    {
        // The inverse inertia stays 0 whatever the shape, so nothing has to be recomputed here,
        // unlike in DynamicObject.
        setBoundingShape(shape);
    }

    ColliderObject::ColliderObject(const ColliderObject& other)
        : PhysicObject(other),
          bouncingCoef(other.bouncingCoef),
          linearDamping(other.linearDamping),
          collisionNormalType(other.collisionNormalType),
          inverseInertia(other.inverseInertia)
    {
    }

    ColliderObject::~ColliderObject() = default;

    void ColliderObject::writeBody(std::ostream& stream)
    {
        stream << "\t\t\t\t\tColliderObject" << '\n' << "\t\t\t\t\t{" << '\n';
        stream << static_cast<const PhysicObject&>(*this);
        if (std::fabs(bouncingCoef) >= zeroTolerance)
            stream << "\t\t\t\t\t\tbouncingCoef " << bouncingCoef << '\n';
        if (std::fabs(linearDamping) >= zeroTolerance)
            stream << "\t\t\t\t\t\tlinearDamping " << linearDamping << '\n';
        // 1 is what a new collider starts with, so leaving it out loses nothing on reading.
        if (collisionNormalType != 1)
            stream << "\t\t\t\t\t\tcollisionNormalType " << collisionNormalType << '\n';
        stream << "\t\t\t\t\t}" << '\n';
    }

    void ColliderObject::setValue(const std::string& key, const std::string& value)
    {
        if (key == "bouncingCoef")
            tools::fromString(bouncingCoef, value);
        else if (key == "linearDamping")
            tools::fromString(linearDamping, value);
        else if (key == "collisionNormalType")
            tools::fromString(collisionNormalType, value);
        else
            PhysicObject::setValue(key, value);
    }

    float ColliderObject::getBoundingRadius() const
    {
        return boundingShape ? boundingShape->getBoundingRadius() : 0.f;
    }
}
