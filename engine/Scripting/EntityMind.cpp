// An entity's Mind: the behaviours it is given and the steering it asks of them. It lives
// with the steering, so that the world knows the Mind by name only.
#include "World/Entity.h"

#include "Physics/PhysicObject.h"
#include "Scripting/Mind.h"

namespace mivom
{
    namespace
    {
        // Returned by the remove methods when there is no Mind; the null behaviour shows that
        // nothing was removed.
        const std::pair<float, Behavior*> noEntry(-1.f, nullptr);
    }

    Mind* Entity::cloneMind(const Mind* other)
    {
        return other ? other->clone() : nullptr;
    }

    void Entity::deleteMind()
    {
        delete mind;
        // Without the null, ensureMind would hand out the deleted Mind.
        mind = nullptr;
    }

    // The Mind is made on first need; until then the methods here treat a null mind as no
    // behaviours and no steering.
    Mind& Entity::ensureMind()
    {
        if (!mind)
            mind = new Mind();
        return *mind;
    }

    void Entity::addBehavior(Behavior* behavior, float weight)
    {
        ensureMind().addBehavior(weight, behavior);
    }

    void Entity::addDefaultBehavior(Behavior* behavior, float weight)
    {
        // For an entity without a Mind, the behaviour goes in through both calls, and ensureMind
        // sets the pointer that the last line dereferences. Once a Mind exists, only the default
        // call is made.
        if (!mind)
            ensureMind().addBehavior(weight, behavior);
        mind->addDefaultBehavior(weight, behavior);
    }

    void Entity::setBehavior(Behavior* behavior, float weight)
    {
        ensureMind().setBehavior(weight, behavior);
    }

    std::pair<float, Behavior*> Entity::removeBehavior(Behavior* behavior)
    {
        return mind ? mind->removeBehavior(behavior) : noEntry;
    }

    std::pair<float, Behavior*> Entity::removeBehaviorByName(const std::string& name)
    {
        return mind ? mind->removeBehaviorByName(name) : noEntry;
    }

    void Entity::clearBehaviors()
    {
        if (mind)
            mind->clearBehaviors();
    }

    void Entity::computeSteering()
    {
        if (!mind)
            return;
        // An entity may have no body; its steering then starts from a default vector.
        mivop::Vector2<float> input = body ? body->getLinearVelocity() : mivop::Vector2<float>();
        mind->computeSteering(*this, input);
    }

    mivop::Vector2<float> Entity::getSteeringDirection() const
    {
        return mind ? mind->getSteering().direction : mivop::Vector2<float>();
    }
}
