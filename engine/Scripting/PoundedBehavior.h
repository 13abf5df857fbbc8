#ifndef MIVOM_POUNDEDBEHAVIOR_H
#define MIVOM_POUNDEDBEHAVIOR_H

#include <istream>
#include <ostream>
#include <string>
#include <utility>

#include "utils/Scriptable.h"

namespace mivom
{
    class Behavior;

    /// A behaviour with its weight: `first` is the weight ("pound"), `second` the behaviour,
    /// which the pair owns. A copy holds a clone of the behaviour; assigning one pair over
    /// another clones the other's behaviour and deletes the one held before; moving a pair
    /// hands its behaviour object over as it is.
    ///
    /// Block ("PoundedBehavior"): "pound" followed by the weight, and the behaviour's own
    /// block nested inside.
    class PoundedBehavior : public tools::Scriptable, public std::pair<float, Behavior*>
    {
    public:
        /// Weight 0, no behaviour.
        PoundedBehavior();

        /// Takes the behaviour.
        PoundedBehavior(float weight, Behavior* behavior);

        PoundedBehavior(const PoundedBehavior& other);
        PoundedBehavior(PoundedBehavior&& other) noexcept;
        PoundedBehavior& operator=(const PoundedBehavior& other);
        PoundedBehavior& operator=(PoundedBehavior&& other) noexcept;

        /// Deletes the behaviour.
        ~PoundedBehavior() override;

        PoundedBehavior* clone() const override;

        float getPound() const { return first; }
        Behavior* getBehavior() const { return second; }

        /// Gives the behaviour up: the caller owns it, the pair holds none.
        Behavior* release();

        /// "PoundedBehavior", "{", "pound " and the weight, the behaviour's block, "}".
        void writeBody(std::ostream& stream) override;

        /// Reads the block's lines up to its "}": nested blocks are built by the script
        /// factory and handed to addChild, other lines are "key value" pairs for setValue.
        void readBody(std::istream& stream) override;

        /// "pound"; other keys go to the script base.
        void setValue(const std::string& key, const std::string& value) override;

        /// A behaviour becomes the one held (the one held before is deleted); any other
        /// child is deleted.
        void addChild(const std::string& name, tools::Scriptable* child) override;
    };
}

#endif
