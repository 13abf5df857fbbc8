#include "Core/Shortcut.h"

#include "Core/Joystick.h"
#include "Core/Keyboard.h"
#include "Core/Mouse.h"

namespace mivom
{
    std::string Shortcut::getKeyName() const
    {
        // A negative key wraps past the end of every table and reads as no key.
        const unsigned code = static_cast<unsigned>(key);
        switch (device)
        {
        case MouseDevice:
            return Mouse::getKeyName(code);
        case KeyboardDevice:
            return Keyboard::getKeyName(code);
        case JoystickDevice:
            return Joystick::getKeyName(code);
        default:
            return "No Key";
        }
    }
}
