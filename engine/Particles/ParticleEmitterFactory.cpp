/*
 * Deletes listed emitters, singly through destroy or the rest with the factory; destroy unlists an
 * emitter first, so the destructor cannot delete it twice.
 */
#include "Particles/ParticleEmitterFactory.h"

namespace mivom
{
    ParticleEmitterFactory::~ParticleEmitterFactory()
    {
        for (ParticleEmitter* emitter : created)
            delete emitter;
    }

    void ParticleEmitterFactory::destroy(ParticleEmitter* emitter)
    {
        const auto found = std::find(created.begin(), created.end(), emitter);
        if (found == created.end())
            return;
        created.erase(found);
        delete emitter;
    }
}
