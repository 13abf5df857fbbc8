#ifndef MIVOM_BEHAVIOR_H
#define MIVOM_BEHAVIOR_H

#include <ostream>
#include <string>

#include "Geometry/Vector2.h"
#include "utils/Scriptable.h"

namespace mivom
{
    class Entity;

    /// A steering behaviour: turns an entity's situation into the direction it wishes to
    /// go. A Mind sums the wishes of its behaviours, each times its weight.
    ///
    /// Block ("Behavior"): "behaviorName" followed by the name.
    class Behavior : public tools::Scriptable
    {
    public:
        /// No name, tag 0.
        Behavior() = default;

        /// No name, with that tag (a number for the behaviour's owner; the engine does not
        /// read it).
        explicit Behavior(int tag) : tag(tag) {}

        ~Behavior() override = default;

        Behavior* clone() const override = 0;

        /// Writes direction with the behaviour's wish for the entity. On entry direction
        /// holds the Mind's input vector (the entity's body velocity, or (0, 0)). Nothing in
        /// the base.
        virtual void compute(Entity& entity, mivop::Vector2<float>& direction);

        /// Takes the settings of another behaviour of the same kind; a behaviour of another
        /// kind changes nothing.
        virtual void copyFrom(const Behavior& other) = 0;

        /// The name of the kind of behaviour; a Mind replaces behaviours by it.
        virtual std::string getName() const = 0;

        /// "Behavior", "{", "behaviorName " and the name, "}".
        void writeBody(std::ostream& stream) override;

        /// "behaviorName"; other keys go to the script base.
        void setValue(const std::string& key, const std::string& value) override;

        /// A behaviour holds no nested objects: the child is deleted.
        void addChild(const std::string& name, tools::Scriptable* child) override;

        const std::string& getBehaviorName() const { return behaviorName; }
        void setBehaviorName(const std::string& name) { behaviorName = name; }
        int getTag() const { return tag; }

    protected:
        /// A copy keeps the tag only: no name, an empty script part.
        Behavior(const Behavior& other) : tools::Scriptable(), tag(other.tag) {}
        Behavior& operator=(const Behavior&) = delete;

    private:
        std::string behaviorName;
        int tag = 0;
    };
}

#endif
