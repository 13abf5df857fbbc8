/*
 * Supplies what concrete behaviours fall back on: no steering wish, a block with the name alone,
 * and other keys passed to the script base.
 */
#include "Scripting/Behavior.h"

namespace mivom
{
    void Behavior::compute(Entity&, mivop::Vector2<float>&) {}

    void Behavior::writeBody(std::ostream& stream)
    {
        stream << "Behavior\n{\nbehaviorName " << behaviorName << "\n}\n";
    }

    void Behavior::setValue(const std::string& key, const std::string& value)
    {
        if (key == "behaviorName")
            behaviorName = value;
        else
            tools::Scriptable::setValue(key, value);
    }

    // Ownership comes in with the call, so ignoring the child would leak it.
    void Behavior::addChild(const std::string&, tools::Scriptable* child)
    {
        delete child;
    }
}
