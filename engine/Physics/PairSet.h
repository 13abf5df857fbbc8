#ifndef MIVOP_PAIRSET_H
#define MIVOP_PAIRSET_H

#include <cstddef>
#include <vector>

namespace mivop
{
    class PhysicObject;

    /// A set of unordered pairs of bodies for one detection pass: (a, b) and (b, a) are the
    /// same pair. Clearing costs nothing and, once the table has grown to the pass's size,
    /// inserting allocates nothing, so the grid detection can use it every step.
    class PairSet
    {
    public:
        PairSet();

        /// Forgets every pair.
        void clear();

        /// Adds the pair; false when it was already there.
        bool insert(const PhysicObject* a, const PhysicObject* b);

        std::size_t size() const { return count; }

    private:
        struct Slot
        {
            const PhysicObject* low = nullptr;
            const PhysicObject* high = nullptr;
            unsigned generation = 0;
        };

        /// Doubles the table and puts the current pairs back.
        void grow();

        /// The slot of the pair, or the empty slot where it belongs.
        Slot& find(const PhysicObject* low, const PhysicObject* high);

        std::vector<Slot> slots;
        std::size_t count = 0;
        /// Slots of an older generation are empty.
        unsigned generation = 1;
    };
}

#endif
