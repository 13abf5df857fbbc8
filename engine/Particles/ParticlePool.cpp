/*
 * Hands out and takes back the slots of a fixed particle array through a stack of free indices; an
 * index has to be on that stack exactly while its particle is not in use.
 */
#include "Particles/ParticlePool.h"

namespace mivom
{
    ParticlePool::ParticlePool(int count) : Pool<Particle>(count) {}

    Particle* ParticlePool::acquire()
    {
        if (freeSlots.empty())
        {
            exhausted = true;
            return nullptr;
        }
        const int index = freeSlots.back();
        freeSlots.pop_back();
        Particle& particle = elements[index];
        exhausted = false;
        particle.setInUse(true);
        particle.setIndex(index);
        return &particle;
    }

    void ParticlePool::release(int index)
    {
        // Turns away a second release of the same slot, which would otherwise list its index twice
        // and give it to two particles.
        if (!elements || index < 0 || index >= count || !elements[index].isInUse())
            return;
        elements[index].setInUse(false);
        freeSlots.push_back(index);
        exhausted = false;
    }

    void ParticlePool::releaseAll()
    {
        Pool<Particle>::releaseAll();
        if (elements)
            fillFreeList();
    }

    void ParticlePool::allocate()
    {
        if (elements)
            return;
        Pool<Particle>::allocate();
        freeSlots.reserve(static_cast<std::size_t>(count));
        fillFreeList();
    }

    void ParticlePool::fillFreeList()
    {
        freeSlots.clear();
        // Pushed from the highest down, so that index 0 is on top.
        for (int i = count - 1; i >= 0; --i)
            freeSlots.push_back(i);
    }
}
