#include "Particles/ParticleManager.h"

namespace mivom
{
    ParticleManager* ParticleManager::instance = nullptr;

    ParticleManager* ParticleManager::getInstance()
    {
        if (!instance)
            instance = new ParticleManager();
        return instance;
    }

    void ParticleManager::kill()
    {
        delete instance;
        instance = nullptr;
    }
}
