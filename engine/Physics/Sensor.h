#ifndef MIVOP_SENSOR_H
#define MIVOP_SENSOR_H

#include "Physics/PhysicObject.h"

namespace mivop
{
    /// A body that can follow another body at an offset. It takes part in collision
    /// detection like any body; whether its contacts are resolved or only reported is up
    /// to the group settings. Its position is its shape's centre plus the offset turned by
    /// the followed body's angle.
    class Sensor : public PhysicObject
    {
    public:
        /// Active, static, following nothing, offset (0, 0).
        Sensor();
        Sensor(const Sensor& other);
        ~Sensor() override;

        Sensor* clone() const override { return new Sensor(*this); }

        void writeBody(std::ostream& stream) override;

        /// "offset"; others go to the body keys.
        void setValue(const std::string& key, const std::string& value) override;

        int getType() const override { return 4; }
        std::string getClassName() const override { return "Sensor"; }
        bool isSensor() const override { return true; }
        bool isStatic() const override { return staticFlag; }
        float getBoundingRadius() const override;
        Vector2<float> getOffset() const override { return offset; }

        /// The offset turned by the followed body's angle (when it has one).
        Vector2<float> getRotatedOffset() const override;

        /// The shape's centre plus the rotated offset.
        Vector2<float> getPosition() const override;
        void copyPosition(Vector2<float>& out) const override { out = getPosition(); }

        /// Also remembers the new shape's angle as the sensor's own angle.
        void setBoundingShape(BoundingShape* shape) override;

        /// Re-centres the shape on the followed body and turns it with that body.
        void updateAttachment() override;
        void move(float) override { updateAttachment(); }

        /// The body to follow (not owned); null follows nothing.
        void setAttachedTo(PhysicObject* body) { attachedTo = body; }
        PhysicObject* getAttachedTo() const { return attachedTo; }
        void setOffset(const Vector2<float>& value) { offset = value; }
        float getAngleOffset() const { return angleOffset; }

    private:
        PhysicObject* attachedTo = nullptr;
        Vector2<float> offset;
        float angleOffset = 0.f;
    };
}

#endif
