#ifndef MIVOM_SHORTCUT_H
#define MIVOM_SHORTCUT_H

#include <string>

namespace mivom
{
    /// The kinds of device a key binding can name.
    enum InputDeviceType
    {
        MouseDevice = 1,
        KeyboardDevice = 2,
        JoystickDevice = 3
    };

    /// One key binding: a game action bound to a key, button or stick direction of one
    /// device.
    ///
    /// The device id is the index of the keyboard or mouse in the input manager's lists, or
    /// the joystick's id. The key is an sf::Keyboard code, a mouse button (0 to 4, or 6 and
    /// 7 for the wheel turned up and down) or a joystick code (buttons 0 to 31, 32 + axis
    /// and 40 + axis for the two sides of an axis).
    class Shortcut
    {
    public:
        /// Action 0 on key 0 of the first keyboard.
        Shortcut() = default;

        Shortcut(int action, int device, int deviceId, int key)
            : action(action), device(device), deviceId(deviceId), key(key)
        {
        }

        int getAction() const { return action; }
        int getDevice() const { return device; }
        int getDeviceId() const { return deviceId; }
        int getKey() const { return key; }

        void setAction(int newAction) { action = newAction; }
        void setDevice(int newDevice) { device = newDevice; }
        void setDeviceId(int newDeviceId) { deviceId = newDeviceId; }
        void setKey(int newKey) { key = newKey; }

        /// The key's name in the name table of the binding's device; "No Key" for a device
        /// number that is none of the three.
        std::string getKeyName() const;

    private:
        int action = 0;
        int device = KeyboardDevice;
        int deviceId = 0;
        int key = 0;
    };
}

#endif
