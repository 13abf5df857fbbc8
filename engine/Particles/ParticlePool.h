#ifndef MIVOM_PARTICLEPOOL_H
#define MIVOM_PARTICLEPOOL_H

#include <vector>

#include "Particles/Particle.h"
#include "Resources/Pool.h"

namespace mivom
{
    /// The fixed pool of a particle system's particles.
    ///
    /// It behaves as the plain pool does (acquire, release, releaseAll, the exhausted flag),
    /// but keeps the free slots on a list, so that taking and giving back a slot costs a
    /// constant time instead of a scan of the array. A new or fully released pool hands its
    /// slots out from index 0 upwards; after that, the slot released last is taken first.
    /// Nothing is allocated once allocate has run.
    class ParticlePool : public Pool<Particle>
    {
    public:
        /// A pool of `count` particles (none for a count of 0 or less); the array is made by
        /// allocate.
        explicit ParticlePool(int count);

        /// The last free slot released (or the lowest one), in use, with its index; null and
        /// the exhausted flag set when none is free.
        Particle* acquire() override;

        /// Gives the slot back; nothing for an index outside the array or a slot not in use.
        void release(int index) override;

        /// Gives every slot back and renumbers each to its position.
        void releaseAll() override;

        /// Makes the array and the free list, unless they exist already.
        void allocate();

        /// Slots in use.
        int getUsedCount() const { return count - static_cast<int>(freeSlots.size()); }

    private:
        /// Every slot free, the lowest on top.
        void fillFreeList();

        std::vector<int> freeSlots;
    };
}

#endif
