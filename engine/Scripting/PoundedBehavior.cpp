/*
 * Ties a weight to a behaviour it owns and keeps that ownership single: copies clone the
 * behaviour, moves and release leave the source with null, and the destructor deletes what is
 * still held. When a block is read, the script factory sends the weight to setValue and the nested
 * behaviour to addChild. Behavior.h is included here because cloning and deleting need the
 * complete type, which the header only declares.
 */
#include "Scripting/PoundedBehavior.h"

#include "Scripting/Behavior.h"
#include "utils/ScriptFactory.h"
#include "utils/StringTools.h"

namespace mivom
{
    namespace
    {
        Behavior* cloneOf(const Behavior* behavior)
        {
            return behavior ? behavior->clone() : nullptr;
        }
    }

    PoundedBehavior::PoundedBehavior() : std::pair<float, Behavior*>(0.f, nullptr) {}

    PoundedBehavior::PoundedBehavior(float weight, Behavior* behavior)
        : std::pair<float, Behavior*>(weight, behavior)
    {
    }

    PoundedBehavior::PoundedBehavior(const PoundedBehavior& other)
        : tools::Scriptable(other), std::pair<float, Behavior*>(other.first, cloneOf(other.second))
    {
    }

    // Being noexcept lets a growing vector move its entries; otherwise it would copy them, cloning
    // each behaviour and leaving outside pointers on deleted ones.
    PoundedBehavior::PoundedBehavior(PoundedBehavior&& other) noexcept
        : tools::Scriptable(other), std::pair<float, Behavior*>(other.first, other.release())
    {
    }

    PoundedBehavior& PoundedBehavior::operator=(const PoundedBehavior& other)
    {
        if (this == &other)
            return *this;
        tools::Scriptable::operator=(other);
        // Cloned before the old one is deleted, so a clone that throws leaves the held behaviour
        // in place.
        Behavior* replacement = cloneOf(other.second);
        delete second;
        first = other.first;
        second = replacement;
        return *this;
    }

    PoundedBehavior& PoundedBehavior::operator=(PoundedBehavior&& other) noexcept
    {
        // Without this test, moving onto itself would delete the behaviour and then store the
        // pointer to it again.
        if (this == &other)
            return *this;
        tools::Scriptable::operator=(other);
        delete second;
        first = other.first;
        second = other.release();
        return *this;
    }

    PoundedBehavior::~PoundedBehavior()
    {
        delete second;
    }

    PoundedBehavior* PoundedBehavior::clone() const
    {
        return new PoundedBehavior(*this);
    }

    Behavior* PoundedBehavior::release()
    {
        Behavior* released = second;
        second = nullptr;
        return released;
    }

    void PoundedBehavior::writeBody(std::ostream& stream)
    {
        stream << "PoundedBehavior\n{\npound " << first << '\n';
        if (second)
            second->writeBody(stream);
        stream << "}\n";
    }

    void PoundedBehavior::readBody(std::istream& stream)
    {
        tools::ScriptFactory::getInstance()->readBlock(stream, this);
    }

    void PoundedBehavior::setValue(const std::string& key, const std::string& value)
    {
        if (key == "pound")
            tools::fromString(first, value, std::fixed);
        else
            tools::Scriptable::setValue(key, value);
    }

    void PoundedBehavior::addChild(const std::string&, tools::Scriptable* child)
    {
        Behavior* behavior = dynamic_cast<Behavior*>(child);
        if (!behavior)
        {
            delete child;
            return;
        }
        // Handing in the behaviour already held must not delete it; otherwise the last one added
        // wins.
        if (behavior != second)
            delete second;
        second = behavior;
    }
}
