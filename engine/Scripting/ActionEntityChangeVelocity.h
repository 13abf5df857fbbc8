#ifndef MIVOM_ACTIONENTITYCHANGEVELOCITY_H
#define MIVOM_ACTIONENTITYCHANGEVELOCITY_H

#include <istream>
#include <ostream>
#include <string>

#include "Geometry/Vector2.h"
#include "Scripting/EntityAction.h"
#include "utils/Scriptable.h"

namespace mivom
{
    class Entity;

    /// Sets components of an entity's velocity: its first update replaces the components
    /// that the action sets in the body's linear velocity (the body's maximum speed still
    /// bounds the result) and finishes. Without an entity or without a body it can never
    /// work and gives up.
    ///
    /// Block: "ActionEntityChangeVelocity", "{", "entityName" and a word, "x_component"
    /// and/or "y_component" with a number each (only those given are applied), "}".
    class ActionEntityChangeVelocity : public EntityAction, public tools::Scriptable
    {
    public:
        /// Sets no component.
        ActionEntityChangeVelocity();
        ActionEntityChangeVelocity(const std::string& entityName, const mivop::Vector2<float>& velocity);
        ActionEntityChangeVelocity(Entity* entity, const mivop::Vector2<float>& velocity);

        ActionEntityChangeVelocity* clone() const override;

        void update(float dt) override;

        void writeBody(std::ostream& stream) override;
        void readBody(std::istream& stream) override;

        /// Sets one component, or both.
        void setXComponent(float x);
        void setYComponent(float y);

        const mivop::Vector2<float>& getVelocity() const { return velocity; }
        const mivop::Vector2<bool>& getComponentSet() const { return componentSet; }

    private:
        mivop::Vector2<float> velocity;
        mivop::Vector2<bool> componentSet;
    };
}

#endif
