#ifndef MIVOP_DYNAMICOBJECT_H
#define MIVOP_DYNAMICOBJECT_H

#include "Physics/PhysicObject.h"

namespace mivop
{
    /// The moving body of the physics world: a mass, a linear and an angular velocity,
    /// forces and torques accumulated during a step and integrated by it, and an optional
    /// support reaction with friction for resting on surfaces. A maximum speed of 0 makes
    /// the body static.
    class DynamicObject : public PhysicObject
    {
    public:
        /// At rest, mass 1, maximum speed 1e9, without a shape.
        DynamicObject();

        /// The defaults around the given shape, which keeps its own centre.
        explicit DynamicObject(BoundingShape* shape);

        /// The defaults around the given shape moved to position, with that velocity,
        /// maximum speed and bouncing coefficient.
        DynamicObject(BoundingShape* shape, Vector2<float> position, Vector2<float> velocity, float maxSpeed,
                      float bouncingCoef);

        /// A copy with the same state; its distance since the copy starts again.
        DynamicObject(const DynamicObject& other);
        ~DynamicObject() override;

        DynamicObject* clone() const override { return new DynamicObject(*this); }

        void writeBody(std::ostream& stream) override;

        /// "maxSpeed", "linearVelocity", "mass", "bouncingCoef", "linearDamping",
        /// "environmentResistance", "applyGravity", "applySupportReaction"; others go to
        /// the body keys. A mass of 0 or less is refused with a line.
        void setValue(const std::string& key, const std::string& value) override;

        int getType() const override { return 2; }
        std::string getClassName() const override { return "DynamicObject"; }
        float getBoundingRadius() const override;

        float getMaxSpeed() const override { return maxSpeed; }
        Vector2<float> getLinearVelocity() const override { return linearVelocity; }
        void copyLinearVelocity(Vector2<float>& out) const override { out = linearVelocity; }
        Vector2<float>* getLinearVelocityPtr() override { return &linearVelocity; }
        Vector2<float> getForce() const override { return force; }
        Vector2<float> getCollisionNormal() const override { return collisionNormal; }
        float getMass() const override { return mass; }
        float getInverseInertia() const override { return inverseInertia; }
        float getAngularVelocity() const override { return angularVelocity; }
        float getLinearDamping() const override { return linearDamping; }
        float getBouncingCoef() const override { return bouncingCoef; }
        float getEnvironmentResistance() const override { return environmentResistance; }
        float getAngularDamping() const override { return angularDamping; }
        int getCollisionNormalType() const override { return collisionNormalType; }
        bool isApplyingSupportReaction() const override { return applySupportReaction; }
        bool isApplyingGravity() const override { return usesGravity; }
        bool isGravityApplied() const override { return gravityApplied; }

        void setCollisionNormal(const Vector2<float>& normal) override { collisionNormal = normal; }
        void setCollisionNormalType(int type) override { collisionNormalType = type; }
        void setApplySupportReaction(bool value) override { applySupportReaction = value; }
        void setEnvironmentResistance(float value) override { environmentResistance = value; }

        /// Unless the support force is locked.
        void setSupportForce(float value) override;

        /// True when the maximum speed is 0.
        bool isStatic() const override;

        /// Stores the velocity, bounded in length by the maximum speed.
        void setLinearVelocity(const Vector2<float>& velocity) override;

        /// Degrees unless inRadians; bounded by the maximum angular velocity, and 0 below 0.01.
        void setAngularVelocity(float value, bool inRadians) override;

        void addForce(const Vector2<float>& value) override { force += value; }

        /// Adds the force, and its torque about the body's position.
        void applyForceAt(const Vector2<float>& point, const Vector2<float>& value) override;

        /// Removes from velocity the parts that point into the recorded contacts.
        void clipToContacts(Vector2<float>& velocity) const override;

        /// The gravity phase: weight, and the support reaction with friction when enabled.
        void applyGravity(const Vector2<float>& direction, float magnitude) override;

        /// Velocity and angular velocity from the accumulated force and torque.
        void integrateForces(float dt) override;

        /// Moves and turns the bounding shape by the velocities over dt.
        void move(float dt) override;

        /// Forgets the step's force, torque and gravity.
        void endStep() override;

        /// The inertia follows the new shape.
        void setBoundingShape(BoundingShape* shape) override;
        void scale(float sx, float sy) override;
        void scale(const Point<float>& factors) override;

        /// Mass, inverse mass and inverse inertia.
        void setMass(float value);

        /// Adds to the angular velocity, with the bound and snap of setAngularVelocity.
        void addAngularVelocity(float delta);

        /// Whether the gravity phase of the step applies to the body (the "applyGravity" key).
        void setUsesGravity(bool value) { usesGravity = value; }
        bool isUsingGravity() const { return usesGravity; }

        void setMaxSpeed(float value) { maxSpeed = value; }
        void setMaxAngularVelocity(float value) { maxAngularVelocity = value; }
        float getMaxAngularVelocity() const { return maxAngularVelocity; }
        void setBouncingCoef(float value) { bouncingCoef = value; }
        void setLinearDamping(float value) { linearDamping = value; }
        void setAngularDamping(float value) { angularDamping = value; }
        float getSupportForce() const { return supportForce; }
        void setSupportForceLocked(bool value) { supportForceLocked = value; }
        float getTorque() const { return torque; }
        float getSupportThreshold() const { return supportThreshold; }
        float getTravelledDistance() const { return travelledDistance; }
        float getTravelledDistanceSinceCopy() const { return travelledDistanceSinceCopy; }
        bool isAngleUpdated() const { return angleUpdated; }
        bool hasVelocityChanged() const { return velocityChanged; }

    private:
        /// The bound and snap shared by setAngularVelocity and addAngularVelocity.
        float boundAngularVelocity(float value) const;

        /// 1 / inertia of the shape for the current mass; 1e9 without a shape.
        void updateInverseInertia();

        Vector2<float> linearVelocity;
        Vector2<float> force;
        float maxSpeed = 1e9f;
        float maxAngularVelocity = 0.f;
        float angularVelocity = 0.f;
        float torque = 0.f;
        float bouncingCoef = 0.f;
        float environmentResistance = 0.f;
        float mass = 1.f;
        float inverseMass = 1.f;
        float inverseInertia = 1e9f;
        float linearDamping = 0.f;
        float angularDamping = 0.f;
        bool applySupportReaction = false;
        Vector2<float> collisionNormal;
        float supportForce = 0.f;
        bool supportForceLocked = false;
        bool usesGravity = false;
        bool gravityApplied = false;
        int collisionNormalType = 1;
        float travelledDistance = 0.00001f;
        float travelledDistanceSinceCopy = 0.00001f;
        bool angleUpdated = false;
        bool velocityChanged = false;
        float supportThreshold = -0.05f;
    };
}

#endif
