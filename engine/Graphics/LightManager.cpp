#include "Graphics/LightManager.h"

namespace mivom
{
    LightManager* LightManager::instance = nullptr;

    LightManager* LightManager::getInstance()
    {
        if (!instance)
            instance = new LightManager();
        return instance;
    }

    void LightManager::kill()
    {
        delete instance;
        instance = nullptr;
    }
}
