/*
 * Deletes the affectors in the created list, one at a time on request or all that remain at
 * destruction.
 */
#include "Particles/ParticleAffectorFactory.h"

namespace mivom
{
    ParticleAffectorFactory::~ParticleAffectorFactory()
    {
        for (ParticleAffector* affector : created)
            delete affector;
    }

    void ParticleAffectorFactory::destroy(ParticleAffector* affector)
    {
        const auto found = std::find(created.begin(), created.end(), affector);
        if (found == created.end())
            return;
        // Taken off the list first, so the destructor cannot delete it again.
        created.erase(found);
        delete affector;
    }
}
