/*
 * Makes a body follow another one: each update centres the sensor's shape on the followed body and
 * turns it, while the offset is kept apart and added when the position is read. The followed body
 * is a borrowed pointer, so it must outlive the link or be unset first.
 */
#include "Physics/Sensor.h"

#include <sstream>

#include "Geometry/BoundingShape.h"
#include "Geometry/FloatHelpers.h"

namespace mivop
{
    Sensor::Sensor()
    {
        boundingKind = -1;
    }

    Sensor::Sensor(const Sensor& other)
        : PhysicObject(other), attachedTo(other.attachedTo), offset(other.offset), angleOffset(other.angleOffset)
    {
    }

    Sensor::~Sensor() = default;

    void Sensor::writeBody(std::ostream& stream)
    {
        stream << "\t\t\t\t\tSensor" << '\n' << "\t\t\t\t\t{" << '\n';
        stream << static_cast<const PhysicObject&>(*this);
        if (offset.getSquaredLength() > zeroTolerance)
            stream << "\t\t\t\t\t\toffset " << offset << '\n';
        stream << "\t\t\t\t\t}" << '\n';
    }

    void Sensor::setValue(const std::string& key, const std::string& value)
    {
        if (key == "offset")
        {
            std::istringstream text(value);
            text >> offset;
        }
        else
        {
            PhysicObject::setValue(key, value);
        }
    }

    float Sensor::getBoundingRadius() const
    {
        return boundingShape ? boundingShape->getBoundingRadius() : 0.f;
    }

    Vector2<float> Sensor::getRotatedOffset() const
    {
        if (!attachedTo)
            return offset;
        const float angle = attachedTo->getAngle();
        if (isNearZero(angle))
            return offset;
        return offset.rotated(angle);
    }

    Vector2<float> Sensor::getPosition() const
    {
        return PhysicObject::getPosition() + getRotatedOffset();
    }

    void Sensor::setBoundingShape(BoundingShape* shape)
    {
        PhysicObject::setBoundingShape(shape);
        angleOffset = shape ? shape->getAngle() : 0.f;
    }

    void Sensor::updateAttachment()
    {
        if (!attachedTo || !boundingShape)
            return;
        // The offset stays out here because getPosition adds it; including it would count it
        // twice.
        setPosition(attachedTo->getPosition(), true);
        // Set from the stored angle, not added to the current one, so repeated updates do not
        // build up: a shape set at 30 with the body at 45 gives 75 each time.
        boundingShape->setAngle(angleOffset + attachedTo->getAngle());
    }
}
