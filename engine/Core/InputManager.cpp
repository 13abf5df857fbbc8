#include "Core/InputManager.h"

namespace mivom
{
    InputManager* InputManager::instance = nullptr;

    InputManager* InputManager::getInstance()
    {
        if (!instance)
            instance = new InputManager();
        return instance;
    }

    void InputManager::kill()
    {
        delete instance;
        instance = nullptr;
    }
}
