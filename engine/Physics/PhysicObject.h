#ifndef MIVOP_PHYSICOBJECT_H
#define MIVOP_PHYSICOBJECT_H

#include <atomic>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "Geometry/Point.h"
#include "Geometry/PoundedPoint.h"
#include "Geometry/Vector2.h"
#include "Physics/CollisionListener.h"
#include "Physics/ContactRecord.h"
#include "utils/Scriptable.h"

namespace mivop
{
    class BoundingShape;
    class PhysicGroup;
    class PhysicManager;

    /// The base of every physics body: it owns the body's bounding shape (its geometry and
    /// position), knows its group and its cell in the optional grid, and keeps the contacts
    /// found in the current step. The manager, the collision code and the owners of bodies
    /// talk to any kind of body through the virtual operations below; a plain PhysicObject
    /// is static, has mass 1 and ignores forces, so most of them are hooks that the
    /// moving, static and sensor bodies fill.
    class PhysicObject : public tools::Scriptable
    {
    public:
        /// Active, static, in no group, without a shape; takes the next object id.
        PhysicObject();

        /// A copy with a new object id, a clone of the shape, no contacts, no grid cell,
        /// not held by the manager; the script part starts empty.
        PhysicObject(const PhysicObject& other);

        /// Leaves the manager first when the body is held or queued there.
        ~PhysicObject() override;

        PhysicObject* clone() const override = 0;

        /// "PhysicObject", "{", the object keys, "}".
        void writeBody(std::ostream& stream) override;

        /// Reads "key value" lines up to a line that starts with "}"; a bounding shape
        /// block becomes the body's shape.
        void readBody(std::istream& stream) override;

        /// A "BoundingShape", "BoundingCircle" or "BoundingConvex" child becomes the
        /// bounding shape; other children are deleted.
        void addChild(const std::string& name, tools::Scriptable* child) override;

        /// "isActive", "noCollisionNormal", "userData", "PhysicGroupId", "physicObjectId";
        /// other keys are kept by the script base.
        void setValue(const std::string& key, const std::string& value) override;

        /// Tells the listener, then returns the callback's answer (0 without one).
        virtual int notifyCollision(PhysicObject* other, int info);

        /// 1 plain body, 2 dynamic, 3 collider, 4 sensor.
        virtual int getType() const { return 1; }

        /// Kind byte of the bounding shape: 1 polygon, 2 circle, 0 other or no shape.
        virtual int getBoundingKind() const;

        virtual float getBoundingRadius() const { return 0.f; }

        /// Writes the shape pointer to out; out is left as it was without a shape.
        virtual void getBoundingShape(BoundingShape*& out) const;

        virtual bool isActive() const { return active; }

        /// Unused by the engine; false.
        virtual bool unusedQuery() const { return false; }

        virtual float getMaxSpeed() const { return 0.f; }
        virtual Vector2<float> getLinearVelocity() const { return Vector2<float>(); }
        virtual void copyLinearVelocity(Vector2<float>& out) const { out = Vector2<float>(); }
        virtual Vector2<float>* getLinearVelocityPtr() { return nullptr; }

        /// Centre of the bounding shape; (0, 0) without one.
        virtual Vector2<float> getPosition() const;
        virtual void copyPosition(Vector2<float>& out) const { out = getPosition(); }

        /// The shape's centre itself, null without a shape.
        virtual PoundedPoint<float>* getPositionPtr();

        virtual std::string getClassName() const { return "PhysicObject"; }

        /// 1: bodies resting on this one are supported along the contact normal;
        /// 2: along the world gravity axis.
        virtual int getCollisionNormalType() const { return 1; }
        virtual bool isApplyingSupportReaction() const { return false; }
        virtual Vector2<float> getForce() const { return Vector2<float>(); }
        virtual Vector2<float> getCollisionNormal() const { return Vector2<float>(); }
        virtual float getMass() const { return 1.f; }
        virtual float getInverseInertia() const { return 0.f; }
        virtual float getAngularVelocity() const { return 0.f; }
        virtual float getLinearDamping() const { return 1.f; }
        virtual float getBouncingCoef() const { return 0.f; }
        virtual float getEnvironmentResistance() const { return 0.f; }

        /// The direction from which contacts are ignored; (0, 0) when unset.
        virtual Vector2<float> getNoCollisionNormal() const;
        virtual float getAngularDamping() const { return 1.f; }

        virtual void setObjectId(int id) { objectId = id; }
        virtual void setActive(bool value) { active = value; }
        virtual void setLinearVelocity(const Vector2<float>&) {}
        virtual void setAngularVelocity(float, bool) {}

        /// Moves the shape's centre to position (weight 1); refreshes the grid cell when
        /// updateGrid is set. Nothing without a shape.
        virtual void setPosition(const Vector2<float>& position, bool updateGrid);

        /// Takes ownership of shape and deletes the old one. A replacement keeps the body
        /// where it was: the new shape is moved to the old shape's centre.
        virtual void setBoundingShape(BoundingShape* shape);

        virtual bool hasRangeFilter() const { return false; }

        /// Whether the one-dimensional ranges of the two bodies overlap; writes 0 to time
        /// when they do.
        virtual bool rangeOverlaps(const PhysicObject* other, float& time) const;

        virtual void setCollisionNormalType(int) {}
        virtual void setApplySupportReaction(bool) {}
        virtual void applyForceAt(const Vector2<float>&, const Vector2<float>&) {}

        /// Removes from velocity what points into the body's contacts.
        virtual void clipToContacts(Vector2<float>&) const {}
        virtual void setCollisionNormal(const Vector2<float>&) {}
        virtual void setSupportForce(float) {}
        virtual void setEnvironmentResistance(float) {}

        /// Stores a copy of the direction from which contacts are ignored.
        virtual void setNoCollisionNormal(const Vector2<float>& normal);

        virtual bool isApplyingGravity() const { return false; }
        virtual bool isGravityApplied() const { return false; }
        virtual bool hasNoCollisionNormal() const { return noCollisionNormal != nullptr; }
        virtual void addForce(const Vector2<float>&) {}

        /// Called once at the end of every step.
        virtual void endStep() {}

        /// Called before the body is tested and after it moved.
        virtual void onStateChanged() {}

        virtual void move(float) {}
        virtual void applyGravity(const Vector2<float>&, float) {}
        virtual void integrateForces(float) {}
        virtual void updateAttachment() {}

        /// Scales the bounding shape; nothing without one.
        virtual void scale(float sx, float sy);
        virtual void scale(const Point<float>& factors);

        /// Records a contact with other; a record for the same body is overwritten, so
        /// a body holds at most one record per other body.
        virtual void addContact(PhysicObject* other, const Vector2<float>& normal,
                                const Vector2<float>& point, const Vector2<float>& correction,
                                const Vector2<float>& ownVelocity, const Vector2<float>& otherVelocity,
                                float time);

        virtual void setStatic(bool value) { staticFlag = value; }
        virtual bool isStatic() const { return true; }
        virtual Vector2<float> getOffset() const { return Vector2<float>(); }
        virtual Vector2<float> getRotatedOffset() const { return Vector2<float>(); }

        /// Called when the body touches other (with or without a collision response).
        virtual void onContact(PhysicObject*, int) {}

        virtual bool isSensor() const { return false; }

        int getObjectId() const { return objectId; }
        int getGroupId() const { return groupId; }
        Vector2<int> getGridCell() const { return gridCell; }
        Vector2<int> getPreviousGridCell() const { return previousGridCell; }

        /// The body is in a group of the manager or queued for addition.
        bool isInManager() const { return inManager; }

        void setOwner(void* value) { owner = value; }
        void* getOwner() const { return owner; }

        /// Sets the group id and adds the body to that group of the manager at once,
        /// creating the group when missing (and taking the body out of the group that held
        /// it before). Returns the result of the group's addObject.
        bool setGroupId(int id);

        /// Moves the bounding shape by offset, then refreshes the grid cell.
        void translate(const Vector2<float>& offset);

        /// The bounding shape's angle in degrees, 0 without a shape.
        float getAngle() const;

        /// Grid bookkeeping: moves the body to the grid cell under its position.
        void updateGridCell();

        /// The part of the push v that this step's earlier corrections have not already
        /// done; it is added to the step's correction. Several contacts pushing the body
        /// the same way thus move it only by the largest push.
        Vector2<float> accumulateCorrection(const Vector2<float>& v);

        /// Erases the record of other; false when there is none.
        bool removeContact(const PhysicObject* other);

        /// Empties the contact list and zeroes the step's correction.
        void clearContacts();

        const std::vector<ContactRecord>& getContacts() const { return contacts; }
        Vector2<float> getCorrection() const { return correction; }

        void setCollisionListener(CollisionListener* value) { listener = value; }
        void setCollisionCallback(CollisionCallback value) { callback = value; }

        bool isCreatedBySvg() const { return createdBySvg; }
        void setCreatedBySvg(bool value) { createdBySvg = value; }
        bool hasNoResponse() const { return noResponse; }
        void setNoResponse(bool value) { noResponse = value; }

        /// The one-dimensional range used by rangeOverlaps.
        void setRange(float centre, float width);

        int getShadowMode() const { return shadowMode; }
        void setShadowMode(int value) { shadowMode = value; }

        /// The "userData" text read from the body's block, kept as it was.
        const std::string& getUserData() const { return userData; }
        void setUserData(const std::string& value) { userData = value; }

        /// Writes the object keys (id, activity, bounding shape, filter normal, user data).
        friend std::ostream& operator<<(std::ostream& stream, const PhysicObject& object);

    protected:
        /// Bodies are copied by clone, never assigned.
        PhysicObject& operator=(const PhysicObject&) = delete;

        int objectId;
        int groupId = -1;
        Vector2<int> gridCell = Vector2<int>(-1, -1);
        Vector2<int> previousGridCell = Vector2<int>(-1, -1);
        bool active = true;
        int boundingKind = 0;
        std::vector<ContactRecord> contacts;
        CollisionListener* listener = nullptr;
        BoundingShape* boundingShape = nullptr;
        Vector2<float>* noCollisionNormal = nullptr;
        int shadowMode = 0;
        void* owner = nullptr;
        float rangeWidth = 0.f;
        float rangeCentre = 0.f;
        bool staticFlag = true;
        bool createdBySvg = false;
        bool noResponse = false;
        bool inManager = false;
        Vector2<float> correction;
        CollisionCallback callback = nullptr;
        std::string userData;

    private:
        friend class PhysicGroup;
        friend class PhysicManager;

        /// Marks the body as already gathered by the grid detection of one body.
        unsigned gridStamp = 0;

        /// Marks the body as having static bodies near it in the step that runs.
        unsigned nearStaticStamp = 0;

        /// Where the detection gathered the body's broad-phase entry, valid while
        /// broadStamp is the manager's.
        unsigned broadStamp = 0;
        std::size_t broadIndex = 0;

        /// How far into the step's collision phase the body has moved, valid while
        /// moveStamp is the manager's.
        unsigned moveStamp = 0;
        float movedTime = 0.f;

        /// The process-wide id counter; bodies may be built on a loading thread.
        static std::atomic<int> nextObjectId;
    };
}

#endif
