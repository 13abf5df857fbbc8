#ifndef MIVOM_INPUTMANAGER_H
#define MIVOM_INPUTMANAGER_H

#include "Core/EventObserver.h"

namespace mivom
{
    /// Owns the input devices and the key bindings. For now the steps of the engine's life
    /// that drive it; the devices and bindings come later.
    class InputManager : public EventObserver
    {
    public:
        static InputManager* getInstance();

        /// Deletes the manager with its devices; nothing when there is none.
        static void kill();

        ~InputManager() override = default;

        /// Creates the keyboard, the mouse and the connected joysticks (game start-up, once
        /// the window exists).
        void createDevices() {}

        /// Ages the key states of every device (frame start, before the events are handed out).
        void update() {}

    private:
        InputManager() = default;
        InputManager(const InputManager&) = delete;
        InputManager& operator=(const InputManager&) = delete;

        static InputManager* instance;
    };
}

#endif
