/*
 * Overwrites selected components of a body's velocity in one update. A value and a separate "set"
 * flag are kept for each component; constructors that take a vector set both flags, while the
 * block and the setters set them one at a time. The flags decide what update applies and what
 * writeBody writes.
 */
#include "Scripting/ActionEntityChangeVelocity.h"

#include "Physics/PhysicObject.h"
#include "Scripting/ActionBlock.h"
#include "World/Entity.h"

namespace mivom
{
    ActionEntityChangeVelocity::ActionEntityChangeVelocity()
    {
        typeName = "ActionEntityChangeVelocity";
    }

    ActionEntityChangeVelocity::ActionEntityChangeVelocity(const std::string& entityName,
                                                           const mivop::Vector2<float>& velocity)
        : EntityAction(entityName), velocity(velocity), componentSet(true, true)
    {
        typeName = "ActionEntityChangeVelocity";
    }

    ActionEntityChangeVelocity::ActionEntityChangeVelocity(Entity* entity, const mivop::Vector2<float>& velocity)
        : EntityAction(entity), velocity(velocity), componentSet(true, true)
    {
        typeName = "ActionEntityChangeVelocity";
    }

    ActionEntityChangeVelocity* ActionEntityChangeVelocity::clone() const
    {
        return new ActionEntityChangeVelocity(*this);
    }

    void ActionEntityChangeVelocity::update(float)
    {
        Entity* entity = getEntity();
        if (!entity)
            return giveUp(missingEntity());
        mivop::PhysicObject* body = entity->getPhysicObject();
        if (!body)
            return giveUp("entity " + getEntityName() + " has no body");

        // Starts from the body's current velocity so that an unset component survives. A body
        // moving at (3, -2) with only x set to 5 is given (5, -2).
        mivop::Vector2<float> applied = body->getLinearVelocity();
        if (componentSet.getX())
            applied.setX(velocity.getX());
        if (componentSet.getY())
            applied.setY(velocity.getY());
        body->setLinearVelocity(applied);
        setFinished(true);
    }

    void ActionEntityChangeVelocity::writeBody(std::ostream& stream)
    {
        stream << "ActionEntityChangeVelocity\n{\n";
        writeEntityKey(stream);
        // Unset components are left out of the block, because reading a key back marks its
        // component as set and would make update overwrite it.
        if (componentSet.getX())
            writeFloatKey(stream, "x_component", velocity.getX());
        if (componentSet.getY())
            writeFloatKey(stream, "y_component", velocity.getY());
        stream << "}\n";
    }

    void ActionEntityChangeVelocity::readBody(std::istream& stream)
    {
        readActionWords(stream, [&](const std::string& key) {
            if (readEntityKey(key, stream))
                return;
            float component = 0.f;
            if (key == "x_component")
            {
                // The variable starts from the value already held, so that value stays if the read
                // leaves the variable untouched. The component is marked as set either way.
                component = velocity.getX();
                readFloatWord(stream, component);
                setXComponent(component);
            }
            else if (key == "y_component")
            {
                component = velocity.getY();
                readFloatWord(stream, component);
                setYComponent(component);
            }
        });
    }

    void ActionEntityChangeVelocity::setXComponent(float x)
    {
        // Value and flag change together. The flag is needed because 0 is a real request: x set to
        // 0 stops horizontal motion, while x unset leaves it alone.
        velocity.setX(x);
        componentSet.setX(true);
    }

    void ActionEntityChangeVelocity::setYComponent(float y)
    {
        velocity.setY(y);
        componentSet.setY(true);
    }
}
