/*
 * Steers an entity by summing the weighted directions of the active behaviours, and keeps a
 * second, default list that can be written to a script, read back and copied over the active one.
 * Reading a block fills the default list alone, so the behaviours read start to steer after
 * restoreDefaultBehaviors. Both lists own their behaviours through PoundedBehavior, whose copies
 * clone and whose moves hand the object over. Methods that take a behaviour compare addresses
 * first, so that one object does not get two owners.
 */
#include "Scripting/Mind.h"

#include "Geometry/FloatHelpers.h"
#include "Scripting/Behavior.h"
#include "utils/ScriptFactory.h"

namespace mivom
{
    namespace
    {
        /// Weights closer to 0 than this take no part in the steering.
        const float negligibleWeight = mivop::zeroTolerance;

        // The null behaviour is the sure sign of a miss, since a real entry may also weigh -1.
        const std::pair<float, Behavior*> noEntry(-1.f, nullptr);
    }

    Mind::Mind() = default;

    Mind::Mind(Behavior* behavior) : Mind(1.f, behavior) {}

    Mind::Mind(float weight, Behavior* behavior)
    {
        addBehavior(weight, behavior);
    }

    Mind::Mind(const Mind& other)
        : tools::Scriptable(other), activeBehaviors(other.activeBehaviors), defaultBehaviors(other.defaultBehaviors)
    {
    }

    Mind* Mind::clone() const
    {
        return new Mind(*this);
    }

    void Mind::addBehavior(float weight, Behavior* behavior)
    {
        if (!behavior || holds(activeBehaviors, behavior))
            return;
        // Comes before the push: a default entry holding this object switches to a clone, or both
        // lists would delete the same object.
        unshareDefault(behavior);
        activeBehaviors.push_back(PoundedBehavior(weight, behavior));
    }

    void Mind::addDefaultBehavior(float weight, Behavior* behavior)
    {
        if (!behavior || holds(defaultBehaviors, behavior))
            return;
        if (holds(activeBehaviors, behavior))
            behavior = behavior->clone();
        defaultBehaviors.push_back(PoundedBehavior(weight, behavior));
    }

    void Mind::setBehavior(float weight, Behavior* behavior)
    {
        if (!behavior)
            return;
        for (PoundedBehavior& entry : activeBehaviors)
            if (entry.second == behavior)
            {
                entry.first = weight;
                return;
            }
        // Past the loop above the object is known not to be active, so the delete below cannot hit
        // the one passed in.
        unshareDefault(behavior);
        const std::string name = behavior->getName();
        for (PoundedBehavior& entry : activeBehaviors)
        {
            if (entry.second->getName() != name)
                continue;
            delete entry.second;
            // The entry keeps its place in the list: with A at 1 and B at 2, setting C at 3 under
            // A's name gives C at 3, then B at 2.
            entry.first = weight;
            entry.second = behavior;
            return;
        }
        activeBehaviors.push_back(PoundedBehavior(weight, behavior));
    }

    std::pair<float, Behavior*> Mind::removeBehavior(Behavior* behavior)
    {
        for (std::size_t i = 0; i < activeBehaviors.size(); ++i)
            if (behavior && activeBehaviors[i].second == behavior)
                return takeActive(i);
        return noEntry;
    }

    std::pair<float, Behavior*> Mind::removeBehaviorByName(const std::string& name)
    {
        for (std::size_t i = 0; i < activeBehaviors.size(); ++i)
            if (activeBehaviors[i].second->getName() == name)
                return takeActive(i);
        return noEntry;
    }

    void Mind::clearBehaviors()
    {
        // Emptied first, so that no behaviour's destructor finds itself in the list.
        std::vector<PoundedBehavior> held;
        held.swap(activeBehaviors);
    }

    void Mind::restoreDefaultBehaviors()
    {
        clearBehaviors();
        activeBehaviors = defaultBehaviors;
    }

    void Mind::computeSteering(Entity& entity, mivop::Vector2<float>& vector)
    {
        // The vector is written after the loop, so each behaviour starts from the same input. The
        // sum is not normalised: (1, 0) at weight 2 and (0, 1) at 0.5 give (2, 0.5), and an empty
        // list gives (0, 0).
        mivop::Vector2<float> sum;
        for (const PoundedBehavior& entry : activeBehaviors)
        {
            const float weight = entry.first;
            if (weight > -negligibleWeight && weight < negligibleWeight)
                continue;
            mivop::Vector2<float> wish = vector;
            entry.second->compute(entity, wish);
            sum += wish * weight;
        }
        vector = sum;
        steering.direction = sum;
    }

    void Mind::writeBody(std::ostream& stream)
    {
        stream << "Mind\n{\n";
        for (PoundedBehavior& entry : defaultBehaviors)
            entry.writeBody(stream);
        stream << "}\n";
    }

    void Mind::readBody(std::istream& stream)
    {
        tools::ScriptFactory::getInstance()->readBlock(stream, this);
    }

    void Mind::addChild(const std::string&, tools::Scriptable* child)
    {
        // Releasing empties the entry, so deleting the child below leaves the behaviour alive.
        if (PoundedBehavior* entry = dynamic_cast<PoundedBehavior*>(child))
            addDefaultBehavior(entry->first, entry->release());
        delete child;
    }

    std::pair<float, Behavior*> Mind::takeActive(std::size_t index)
    {
        PoundedBehavior& entry = activeBehaviors[index];
        // Released before the erase, which would otherwise delete the behaviour being handed to
        // the caller.
        const std::pair<float, Behavior*> taken(entry.first, entry.release());
        // The later entries move down by moves, which keep their behaviour objects.
        activeBehaviors.erase(activeBehaviors.begin() + static_cast<std::ptrdiff_t>(index));
        return taken;
    }

    void Mind::unshareDefault(const Behavior* behavior)
    {
        // The original is replaced but not deleted, as the active list is about to own it.
        for (PoundedBehavior& entry : defaultBehaviors)
            if (entry.second == behavior)
                entry.second = entry.second->clone();
    }

    bool Mind::holds(const std::vector<PoundedBehavior>& list, const Behavior* behavior)
    {
        for (const PoundedBehavior& entry : list)
            if (entry.second == behavior)
                return true;
        return false;
    }
}
