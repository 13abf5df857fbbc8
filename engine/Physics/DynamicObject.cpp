/*
 * Turns forces into motion for one body, step by step. applyGravity and applyForceAt add to the
 * force and torque, integrateForces turns those sums into bounded velocities, move carries the
 * shape along, and endStep empties the sums for the next step. The contacts recorded on the body
 * link it to collision handling: clipToContacts and the support reaction read them. Inverse mass
 * and inverse inertia are cached, so changes of mass, shape or size must go through the methods
 * that refresh them.
 */
#include "Physics/DynamicObject.h"

#include <cmath>
#include <sstream>

#include "Geometry/BoundingShape.h"
#include "Geometry/FloatHelpers.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicsTolerances.h"
#include "utils/Logger.h"
#include "utils/StringTools.h"

namespace mivop
{
    DynamicObject::DynamicObject()
    {
        staticFlag = false;
    }

    // Delegating runs the default constructor first, so the flag and the field defaults are in
    // place before the shape arrives.
    DynamicObject::DynamicObject(BoundingShape* shape) : DynamicObject()
    {
        // During construction this call resolves to DynamicObject's own override, which also
        // computes the inverse inertia.
        setBoundingShape(shape);
    }

    DynamicObject::DynamicObject(BoundingShape* shape, Vector2<float> position, Vector2<float> velocity,
                                 float maxSpeedValue, float bouncingCoefValue)
        : DynamicObject(shape)
    {
        setPosition(position, true);
        // Stored directly, so the bound of setLinearVelocity does not apply to this starting
        // velocity; the change flag has to be raised by hand for the same reason.
        linearVelocity = velocity;
        velocityChanged = true;
        maxSpeed = maxSpeedValue;
        bouncingCoef = bouncingCoefValue;
    }

    DynamicObject::DynamicObject(const DynamicObject& other)
        : PhysicObject(other),
          linearVelocity(other.linearVelocity),
          force(other.force),
          maxSpeed(other.maxSpeed),
          maxAngularVelocity(other.maxAngularVelocity),
          angularVelocity(other.angularVelocity),
          torque(other.torque),
          bouncingCoef(other.bouncingCoef),
          environmentResistance(other.environmentResistance),
          mass(other.mass),
          linearDamping(other.linearDamping),
          angularDamping(other.angularDamping),
          applySupportReaction(other.applySupportReaction),
          collisionNormal(other.collisionNormal),
          supportForce(other.supportForce),
          supportForceLocked(other.supportForceLocked),
          usesGravity(other.usesGravity),
          gravityApplied(other.gravityApplied),
          collisionNormalType(other.collisionNormalType),
          travelledDistance(other.travelledDistance),
          travelledDistanceSinceCopy(0.00001f),
          angleUpdated(other.angleUpdated),
          velocityChanged(other.velocityChanged),
          supportThreshold(other.supportThreshold)
    {
        // The cached inverses are derived again from the copied mass and from the shape this body
        // now holds, instead of being copied.
        inverseMass = 1.f / mass;
        updateInverseInertia();
    }

    DynamicObject::~DynamicObject() = default;

    void DynamicObject::writeBody(std::ostream& stream)
    {
        stream << "\t\t\t\t\tDynamicObject" << '\n' << "\t\t\t\t\t{" << '\n';
        stream << static_cast<const PhysicObject&>(*this);
        if (linearVelocity.getSquaredLength() > zeroTolerance)
            stream << "\t\t\t\t\t\tlinearVelocity " << linearVelocity << '\n';
        stream << "\t\t\t\t\t\tmaxSpeed " << maxSpeed << '\n';
        // Values within the tolerance of their constructor defaults (mass 1, the coefficients 0)
        // are left out, since a freshly built body already has them. The maximum speed is written
        // in every case.
        if (std::fabs(1.f - mass) >= zeroTolerance)
            stream << "\t\t\t\t\t\tmass " << mass << '\n';
        if (std::fabs(bouncingCoef) >= zeroTolerance)
            stream << "\t\t\t\t\t\tbouncingCoef " << bouncingCoef << '\n';
        if (std::fabs(linearDamping) >= zeroTolerance)
            stream << "\t\t\t\t\t\tlinearDamping " << linearDamping << '\n';
        if (std::fabs(environmentResistance) >= zeroTolerance)
            stream << "\t\t\t\t\t\tenvironmentResistance " << environmentResistance << '\n';
        if (usesGravity)
            stream << "\t\t\t\t\t\tapplyGravity 1" << '\n';
        if (applySupportReaction)
            stream << "\t\t\t\t\t\tapplySupportReaction 1" << '\n';
        stream << "\t\t\t\t\t}" << '\n';
    }

    void DynamicObject::setValue(const std::string& key, const std::string& value)
    {
        if (key == "maxSpeed")
        {
            tools::fromString(maxSpeed, value);
            // This cap holds for text input only: the default of 1e9 and the values given to
            // setMaxSpeed may be higher.
            if (maxSpeed > 1000000.f)
                maxSpeed = 1000000.f;
        }
        else if (key == "linearVelocity")
        {
            Vector2<float> velocity = linearVelocity;
            std::istringstream text(value);
            text >> velocity;
            // The bound uses the maximum speed known at this moment. A lower "maxSpeed" read later
            // does not shorten the velocity already stored.
            setLinearVelocity(velocity);
        }
        else if (key == "mass")
        {
            // Starting from 0 makes unreadable text fail the same test as a mass of 0, so the body
            // keeps its former mass and the division in setMass stays valid.
            float readMass = 0.f;
            if (tools::fromString(readMass, value) && readMass > 0.f)
                setMass(readMass);
            else
                tools::Logger::report(stderr,
                                      "Error while loading DynamicObject : invalid mass %s, the mass must be "
                                      "greater than 0\n",
                                      value.c_str());
        }
        else if (key == "bouncingCoef")
        {
            tools::fromString(bouncingCoef, value);
        }
        else if (key == "linearDamping")
        {
            tools::fromString(linearDamping, value);
        }
        else if (key == "environmentResistance")
        {
            float resistance = environmentResistance;
            tools::fromString(resistance, value);
            setEnvironmentResistance(resistance);
        }
        else if (key == "applyGravity")
        {
            usesGravity = value == "1";
        }
        else if (key == "applySupportReaction")
        {
            setApplySupportReaction(value == "1");
        }
        else
        {
            PhysicObject::setValue(key, value);
        }
    }

    float DynamicObject::getBoundingRadius() const
    {
        return boundingShape ? boundingShape->getBoundingRadius() : 0.f;
    }

    void DynamicObject::setSupportForce(float value)
    {
        if (!supportForceLocked)
            supportForce = value;
    }

    bool DynamicObject::isStatic() const
    {
        // Decided by the maximum speed at each call, not by staticFlag, so setMaxSpeed(0) is
        // enough to make the body static.
        return std::fabs(maxSpeed) < zeroTolerance;
    }

    void DynamicObject::setLinearVelocity(const Vector2<float>& velocity)
    {
        const Vector2<float> previous = linearVelocity;
        // Comparing squares avoids a square root for slow bodies. Above the bound the direction is
        // kept and only the length cut: with a maximum speed of 5, (6, 8) has length 10 and
        // becomes (3, 4).
        if (velocity.getSquaredLength() < maxSpeed * maxSpeed)
        {
            linearVelocity = velocity;
        }
        else
        {
            Vector2<float> direction = velocity;
            direction.normalize();
            linearVelocity = direction * maxSpeed;
        }
        // The flag is raised by a noticeable change and is not lowered by a later call without
        // one.
        if ((linearVelocity - previous).getSquaredLength() > zeroTolerance)
            velocityChanged = true;
    }

    // Works in radians per second. The limit is tested before the snap to zero, and with the
    // default limit of 0 every rotation is suppressed until setMaxAngularVelocity raises it.
    float DynamicObject::boundAngularVelocity(float value) const
    {
        if (std::fabs(value) > maxAngularVelocity)
            return value < 0.f ? -maxAngularVelocity : maxAngularVelocity;
        if (std::fabs(value) < smallestAngularVelocity)
            return 0.f;
        return value;
    }

    void DynamicObject::setAngularVelocity(float value, bool inRadians)
    {
        if (!inRadians)
            value = value * pi / 180.f;
        angularVelocity = boundAngularVelocity(value);
    }

    void DynamicObject::addAngularVelocity(float delta)
    {
        // The sum is bounded, not the delta. A body at rest therefore stays at rest under deltas
        // below the snap, because each one is dropped before the next can add to it.
        angularVelocity = boundAngularVelocity(angularVelocity + delta);
    }

    void DynamicObject::applyForceAt(const Vector2<float>& point, const Vector2<float>& value)
    {
        force += value;
        // The lever arm runs from the body's position to the point, so a force applied exactly at
        // the position adds no torque.
        torque += value.dot((point - getPosition()).perpendicular());
    }

    void DynamicObject::clipToContacts(Vector2<float>& velocity) const
    {
        for (const ContactRecord& record : contacts)
        {
            // Normals point towards this body, so a negative product means moving into the other
            // one. With velocity (3, -4) and normal (0, 1) the product is -4 and (3, 0) remains;
            // sliding and separating motion is left alone.
            const float into = velocity.dot(record.normal);
            if (into < 0.f)
                velocity -= record.normal * into;
        }
    }

    void DynamicObject::applyGravity(const Vector2<float>& direction, float magnitude)
    {
        const Vector2<float> weight = direction * (magnitude * mass);
        addForce(weight);
        gravityApplied = true;
        if (!applySupportReaction)
            return;

        // Lean on the surface touched last, so that this step's detection finds it again.
        setPosition(getPosition() - collisionNormal * restingLean, true);
        // Without a last touched surface there is nothing to lean on: the shift above was zero as
        // well, and only the weight acts.
        if (isNearZero(collisionNormal.getSquaredLength()))
            return;

        Vector2<float> normal = collisionNormal;
        if (collisionNormalType == 2)
        {
            const Vector2<float> gravityAxis = PhysicManager::getInstance()->getGravityDirection();
            const float side = collisionNormal.dot(gravityAxis) >= 0.f ? 1.f : -1.f;
            normal = gravityAxis * -side;
        }
        // The reaction has the full size of the weight, whatever the slope. On a level floor the
        // two cancel and the remainder is zero; on a slope a part is left over, which the holding
        // friction below reduces.
        const Vector2<float> reaction = normal * (magnitude * mass);
        const Vector2<float> remainder = weight + reaction;
        // Only a surface facing against gravity carries the body. With the default threshold of
        // -0.05, a floor gives -1 and supports it, while a vertical wall gives 0 and a ceiling 1,
        // and both end here.
        if (normal.dot(direction) >= supportThreshold)
            return;

        const Vector2<float> contactPoint = contacts.empty() ? Vector2<float>() : contacts.front().point;
        applyForceAt(contactPoint, reaction);
        if (linearVelocity.getSquaredLength() > zeroTolerance)
        {
            // Sliding friction against the motion along the surface.
            const float along = -linearVelocity.dot(normal.perpendicular());
            // The minus sign in along turns the force against the sliding. At speed 3 along the
            // perpendicular, support force 0.2 and mass 2, it is 0.2 * -3 * 2 = -1.2 on that axis.
            applyForceAt(contactPoint, collisionNormal.perpendicular() * (supportForce * along) * mass);
        }
        // Holding friction against what remains of gravity.
        applyForceAt(contactPoint, -remainder * supportForce);
    }

    void DynamicObject::integrateForces(float dt)
    {
        if (!isNearZero(force.getLength()))
        {
            force.set(isNearZero(force.getX()) ? 0.f : force.getX(), isNearZero(force.getY()) ? 0.f : force.getY());
            // Acceleration is force times inverse mass: force 10, mass 2 and dt 0.1 add 0.5. The
            // force is kept until endStep, so a second call within the step would apply it again.
            setLinearVelocity(linearVelocity + force * dt * inverseMass);
        }
        // The resistance is a fraction taken at each call, independent of dt: 0.1 turns a speed of
        // 10 into 9. Angular damping below works the same way.
        if (!isNearZero(environmentResistance))
            setLinearVelocity(linearVelocity - linearVelocity * environmentResistance);
        addAngularVelocity(-angularVelocity * angularDamping);
        if (!isNearZero(torque))
            addAngularVelocity(torque * dt * inverseInertia);
        // Removes the tiny leftover speed that damping by fractions would never bring to exactly
        // zero.
        if (linearVelocity.getSquaredLength() <= zeroTolerance)
            linearVelocity = Vector2<float>();
        torque = 0.f;
    }

    void DynamicObject::move(float dt)
    {
        float angle = getAngle();
        if (boundingShape)
            translate(linearVelocity * dt);
        const float distance = linearVelocity.getLength() * dt;
        travelledDistance += distance;
        travelledDistanceSinceCopy += distance;
        // The angular velocity is in radians and the shape's angle in degrees: pi over 0.5 seconds
        // turns the body by 90.
        if (!isNearZero(angularVelocity))
            angle += dt * angularVelocity * 180.f / pi;
        if (std::fabs(angle) < smallestAngle)
            angle = 0.f;
        // Comes after the translation, so that the cell is looked up for the new place.
        if (linearVelocity.getSquaredLength() > zeroTolerance)
            updateGridCell();
        if (boundingShape)
        {
            angleUpdated = true;
            boundingShape->setAngle(angle);
        }
        onStateChanged();
    }

    void DynamicObject::endStep()
    {
        force = Vector2<float>();
        // integrateForces has already cleared the torque; this drops what was added since then.
        torque = 0.f;
        gravityApplied = false;
    }

    void DynamicObject::setBoundingShape(BoundingShape* shape)
    {
        PhysicObject::setBoundingShape(shape);
        updateInverseInertia();
    }

    void DynamicObject::scale(float sx, float sy)
    {
        PhysicObject::scale(sx, sy);
        // Inertia depends on the shape's extent, so the cached inverse would be stale after a
        // resize.
        updateInverseInertia();
    }

    void DynamicObject::scale(const Point<float>& factors)
    {
        PhysicObject::scale(factors);
        updateInverseInertia();
    }

    void DynamicObject::setMass(float value)
    {
        mass = value;
        // The value must be greater than 0. The check is made in setValue, not here.
        inverseMass = 1.f / value;
        updateInverseInertia();
    }

    void DynamicObject::updateInverseInertia()
    {
        // Reads both the shape and the mass, so callers must store the new value before calling.
        const float inertia = boundingShape && boundingShape->getGeomShape() ? boundingShape->getInertia(mass) : 0.f;
        // A body without a shape, or a shape without extent, does not resist turning.
        inverseInertia = inertia > 0.f ? 1.f / inertia : 1e9f;
    }
}
