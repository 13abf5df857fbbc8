/*
 * Records pairs of bodies in an open-addressing hash table held in one vector. insert orders the
 * two pointers, makes room, then has find walk from the hashed slot to the pair or the first empty
 * slot. A slot is filled only while its stamp equals the current generation, so clear just moves
 * that on.
 */
#include "Physics/PairSet.h"

#include <cstdint>
#include <utility>

namespace mivop
{
    namespace
    {
        std::size_t hashPair(const void* low, const void* high)
        {
            // Pointers are aligned: drop the low bits before mixing.
            std::uint64_t h = (reinterpret_cast<std::uintptr_t>(low) >> 4) * 0x9E3779B97F4A7C15ull;
            h ^= (reinterpret_cast<std::uintptr_t>(high) >> 4) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
            // find keeps only the low bits, so the high ones are folded into them.
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    }

    PairSet::PairSet() : slots(64) {}

    void PairSet::clear()
    {
        count = 0;
        ++generation;
        if (generation == 0)
        {
            // The counter wrapped: old stamps could look current, so wipe them.
            for (Slot& slot : slots)
                slot.generation = 0;
            generation = 1;
        }
    }

    bool PairSet::insert(const PhysicObject* a, const PhysicObject* b)
    {
        const PhysicObject* low = a < b ? a : b;
        const PhysicObject* high = a < b ? b : a;
        // Keep the table at most half full so that probes stay short.
        if ((count + 1) * 2 > slots.size())
            grow();
        // Looked up after grow, which replaces the vector. With 64 slots, the 33rd pair gives 66 >
        // 64 and doubles the table.
        Slot& slot = find(low, high);
        if (slot.generation == generation)
            return false;
        slot.low = low;
        slot.high = high;
        slot.generation = generation;
        ++count;
        return true;
    }

    PairSet::Slot& PairSet::find(const PhysicObject* low, const PhysicObject* high)
    {
        const std::size_t mask = slots.size() - 1;
        // The mask needs a power-of-two size (64, then doubled); the walk ends because empty slots
        // always remain.
        for (std::size_t index = hashPair(low, high) & mask;; index = (index + 1) & mask)
        {
            Slot& slot = slots[index];
            if (slot.generation != generation || (slot.low == low && slot.high == high))
                return slot;
        }
    }

    void PairSet::grow()
    {
        std::vector<Slot> previous(slots.size() * 2);
        previous.swap(slots);
        for (const Slot& slot : previous)
            if (slot.generation == generation)
                find(slot.low, slot.high) = slot;
    }
}
