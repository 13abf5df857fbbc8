/*
 * Connects window events, input devices and action bindings. Events arrive through onWindowEvent,
 * where a pending capture may turn one into a binding before the joystick list and the pad
 * concerned are brought up to date. The frame step in update() ages the devices, and
 * getActionState() then answers for an action by looking up its binding and asking the bound
 * device. Bindings name a device by kind and number instead of holding a pointer, so they outlast
 * a pad that is unplugged. The configuration file only changes actions that are already bound.
 */
#include "Core/InputManager.h"

#include <tinyxml.h>

#include <SFML/Window/Joystick.hpp>

#include "Core/EventManager.h"
#include "Core/Joystick.h"
#include "Core/Keyboard.h"
#include "Core/Mouse.h"
#include "Core/SFMLManager.h"
#include "Core/WindowEventType.h"

namespace mivom
{
    InputManager* InputManager::instance = nullptr;

    namespace
    {
        /// A joystick id the window library can know about.
        bool isJoystickId(unsigned id)
        {
            return id < sf::Joystick::Count;
        }

        /// The element's four binding attributes, when all of them read as numbers.
        bool readShortcutElement(const TiXmlElement& element, Shortcut& shortcut)
        {
            int action = 0, device = 0, deviceId = 0, key = 0;
            if (element.QueryIntAttribute("action", &action) != TIXML_SUCCESS ||
                element.QueryIntAttribute("device", &device) != TIXML_SUCCESS ||
                element.QueryIntAttribute("deviceId", &deviceId) != TIXML_SUCCESS ||
                element.QueryIntAttribute("key", &key) != TIXML_SUCCESS)
                return false;
            // Written only after all four attributes have been read, so a missing or non-numeric
            // one leaves the caller's shortcut untouched.
            shortcut = Shortcut(action, device, deviceId, key);
            return true;
        }
    }

    InputManager* InputManager::getInstance()
    {
        if (!instance)
            instance = new InputManager();
        return instance;
    }

    void InputManager::kill()
    {
        delete instance;
        // Cleared so that a later getInstance() builds a new manager; that one has no devices
        // until createDevices() runs on it.
        instance = nullptr;
    }

    InputManager::~InputManager()
    {
        for (Keyboard* keyboard : keyboards)
            delete keyboard;
        for (Mouse* mouse : mice)
            delete mouse;
        for (auto& joystick : joysticks)
            delete joystick.second;
    }

    void InputManager::createDevices()
    {
        // The first keyboard and the first mouse get index 0, the number a capture stores for
        // them.
        addKeyboard();
        addMouse();

        // Pads plugged in before the window existed send no connection event.
        sf::Joystick::update();
        for (unsigned id = 0; id < sf::Joystick::Count; ++id)
        {
            if (sf::Joystick::isConnected(id))
                joysticks[static_cast<int>(id)] = new Joystick(static_cast<int>(id), padDriver);
        }

        EventManager* events = EventManager::getInstance();
        // KeyPressed and MouseButtonPressed are needed only for captures. The joystick types also
        // keep the pad list and the pad states current; without JoystickButtonReleased a pad
        // button would not be told it was let go.
        const int observed[] = {
            WindowEventType::KeyPressed,          WindowEventType::MouseButtonPressed,
            WindowEventType::JoystickButtonPressed, WindowEventType::JoystickButtonReleased,
            WindowEventType::JoystickMoved,       WindowEventType::JoystickConnected,
            WindowEventType::JoystickDisconnected,
        };
        for (int type : observed)
            events->addObserver(type, this);
    }

    int InputManager::addKeyboard()
    {
        keyboards.push_back(new Keyboard());
        // The index is the position in the list. Devices are only appended, so it stays valid as
        // long as the manager lives.
        return static_cast<int>(keyboards.size()) - 1;
    }

    int InputManager::addMouse()
    {
        mice.push_back(new Mouse());
        return static_cast<int>(mice.size()) - 1;
    }

    Keyboard* InputManager::getKeyboard(unsigned index) const
    {
        return index < keyboards.size() ? keyboards[index] : nullptr;
    }

    Mouse* InputManager::getMouse(unsigned index) const
    {
        return index < mice.size() ? mice[index] : nullptr;
    }

    Joystick* InputManager::getJoystick(int id) const
    {
        // Uses find because operator[] would add a null entry for an unknown id, and update()
        // calls through every entry in the map.
        auto found = joysticks.find(id);
        return found == joysticks.end() ? nullptr : found->second;
    }

    bool InputManager::hasFocus() const
    {
        // A query that has been set answers alone; the SFML manager is not asked, nor created, in
        // that case.
        if (focusQuery)
            return focusQuery();
        const sf::RenderWindow* window = SFMLManager::getInstance()->getWindow();
        return !window || window->hasFocus();
    }

    void InputManager::setPadDriver(const Joystick::PadDriver& driver)
    {
        // Kept as well as passed on, because pads that connect later are constructed with this
        // copy.
        padDriver = driver;
        for (auto& joystick : joysticks)
            joystick.second->setDriver(padDriver);
    }

    void InputManager::update()
    {
        // Asked once, so that all keyboards and mice act on the same answer within a frame.
        const bool focused = hasFocus();
        for (Keyboard* keyboard : keyboards)
        {
            keyboard->update();
            if (!focused)
                keyboard->releaseAll();
        }
        for (Mouse* mouse : mice)
        {
            mouse->update();
            if (!focused)
                mouse->releaseAll();
        }
        for (auto& joystick : joysticks)
            joystick.second->update();
    }

    void InputManager::onWindowEvent(const sf::Event& event)
    {
        // Both steps see the event: a pad button that completes a capture is still passed on to
        // its own device.
        if (capturing)
            capture(event);
        followJoystick(event);
    }

    void InputManager::capture(const sf::Event& event)
    {
        switch (event.type)
        {
        case sf::Event::KeyPressed:
            // A key the window library cannot name (a media key) has no code to bind.
            if (event.key.code != sf::Keyboard::Unknown)
                bindCapture(KeyboardDevice, 0, event.key.code);
            break;
        case sf::Event::MouseButtonPressed:
            bindCapture(MouseDevice, 0, event.mouseButton.button);
            break;
        case sf::Event::JoystickButtonPressed:
            bindCapture(JoystickDevice, static_cast<int>(event.joystickButton.joystickId),
                        static_cast<int>(event.joystickButton.button));
            break;
        case sf::Event::JoystickMoved:
        {
            // A stick near the centre binds nothing: the capture waits for a real push.
            const int id = static_cast<int>(event.joystickMove.joystickId);
            const int axis = event.joystickMove.axis;
            // The sign of the position picks the side. With the threshold at 20, a move to -35 on
            // axis 1 binds NegativeAxisCode + 1 and a move to 35 binds PositiveAxisCode + 1, while
            // exactly 20 or -20 leaves the capture waiting.
            if (event.joystickMove.position < -CaptureThreshold)
                bindCapture(JoystickDevice, id, Joystick::NegativeAxisCode + axis);
            else if (event.joystickMove.position > CaptureThreshold)
                bindCapture(JoystickDevice, id, Joystick::PositiveAxisCode + axis);
            break;
        }
        default:
            break;
        }
    }

    void InputManager::bindCapture(int device, int deviceId, int key)
    {
        // With create false, an action that is not bound stays unbound, yet the capture ends all
        // the same. The capturing flag tells whether one is pending; captureAction cannot, since 0
        // may be a real action.
        setShortcut(captureAction, device, deviceId, key, false);
        captureAction = 0;
        capturing = false;
    }

    void InputManager::followJoystick(const sf::Event& event)
    {
        switch (event.type)
        {
        case sf::Event::JoystickConnected:
        {
            const unsigned id = event.joystickConnect.joystickId;
            // A pad already known keeps its device and its states.
            if (isJoystickId(id) && !getJoystick(static_cast<int>(id)))
                joysticks[static_cast<int>(id)] = new Joystick(static_cast<int>(id), padDriver);
            break;
        }
        case sf::Event::JoystickDisconnected:
        {
            auto found = joysticks.find(static_cast<int>(event.joystickConnect.joystickId));
            if (found != joysticks.end())
            {
                // Pointers obtained from getJoystick() for this pad are invalid from here on.
                // Bindings to it remain and read as KeyUp until a pad with the same id connects.
                delete found->second;
                joysticks.erase(found);
            }
            break;
        }
        case sf::Event::JoystickButtonPressed:
        case sf::Event::JoystickButtonReleased:
            if (Joystick* joystick = getJoystick(static_cast<int>(event.joystickButton.joystickId)))
                joystick->onWindowEvent(event);
            break;
        case sf::Event::JoystickMoved:
            if (Joystick* joystick = getJoystick(static_cast<int>(event.joystickMove.joystickId)))
                joystick->onWindowEvent(event);
            break;
        default:
            break;
        }
    }

    Shortcut* InputManager::addShortcut(int action, int device, int deviceId, int key)
    {
        // emplace keeps an existing entry, which is how a second binding of the action is refused.
        // The returned pointer stays valid until the binding is removed, because map entries do
        // not move when others are added.
        auto inserted = shortcuts.emplace(action, Shortcut(action, device, deviceId, key));
        return inserted.second ? &inserted.first->second : nullptr;
    }

    bool InputManager::setShortcut(int action, int device, int deviceId, int key, bool create)
    {
        Shortcut* shortcut = findShortcut(action);
        // addShortcut runs only when create is true, and it cannot be refused here since the
        // lookup has just found no entry.
        if (!shortcut)
            return create && addShortcut(action, device, deviceId, key);
        // Changed in place, so pointers from findShortcut() and addShortcut() see the new binding.
        shortcut->setDevice(device);
        shortcut->setDeviceId(deviceId);
        shortcut->setKey(key);
        return true;
    }

    Shortcut* InputManager::findShortcut(int action)
    {
        auto found = shortcuts.find(action);
        return found == shortcuts.end() ? nullptr : &found->second;
    }

    int InputManager::getActionState(int action) const
    {
        auto found = shortcuts.find(action);
        if (found == shortcuts.end())
            return KeyUp;
        const Shortcut& shortcut = found->second;
        const int id = shortcut.getDeviceId();
        // An index below 0 wraps past the end of the lists.
        switch (shortcut.getDevice())
        {
        case MouseDevice:
            if (const Mouse* mouse = getMouse(static_cast<unsigned>(id)))
                return mouse->getButtonState(shortcut.getKey());
            break;
        case KeyboardDevice:
            if (const Keyboard* keyboard = getKeyboard(static_cast<unsigned>(id)))
                return keyboard->getKeyState(shortcut.getKey());
            break;
        case JoystickDevice:
            // Pads are looked up by the window library's id, not by list position: a binding to
            // pad 2 reads KeyUp while pad 2 is unplugged, even if other pads are connected.
            if (const Joystick* joystick = getJoystick(id))
                return joystick->getButtonState(shortcut.getKey());
            break;
        default:
            break;
        }
        return KeyUp;
    }

    void InputManager::startCapture(int action)
    {
        // A call during a pending capture replaces the action being captured. Whether the action
        // is bound is not checked until the input arrives.
        capturing = true;
        captureAction = action;
    }

    void InputManager::readShortcuts(TiXmlElement* root)
    {
        TiXmlElement* keys = root ? root->FirstChildElement("keys") : nullptr;
        if (!keys)
            return;
        // From the first "shortcut" on, every following element counts, whatever its name.
        for (TiXmlElement* element = keys->FirstChildElement("shortcut"); element;
             element = element->NextSiblingElement())
        {
            Shortcut read;
            // An element with a bad attribute is skipped and the following ones are still read. As
            // create is false, the game has to add its default bindings before this runs, or the
            // stored ones are dropped.
            if (readShortcutElement(*element, read))
                setShortcut(read.getAction(), read.getDevice(), read.getDeviceId(), read.getKey(), false);
        }
    }

    void InputManager::writeShortcuts(TiXmlElement* root) const
    {
        if (!root || shortcuts.empty())
            return;
        // An existing "keys" element is not looked for. readShortcuts() takes the first one under
        // the root, so the root passed in should not have one yet.
        TiXmlElement* keys = new TiXmlElement("keys");
        for (const auto& entry : shortcuts)
        {
            const Shortcut& shortcut = entry.second;
            TiXmlElement* element = new TiXmlElement("shortcut");
            element->SetAttribute("action", shortcut.getAction());
            element->SetAttribute("device", shortcut.getDevice());
            element->SetAttribute("deviceId", shortcut.getDeviceId());
            element->SetAttribute("key", shortcut.getKey());
            // The parent owns a linked child and deletes it with itself, so neither the elements
            // nor "keys" is deleted here.
            keys->LinkEndChild(element);
        }
        root->LinkEndChild(keys);
    }
}
