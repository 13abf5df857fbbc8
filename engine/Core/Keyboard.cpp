/*
 * Turns the window's key and text events into key states, one typed character, the last key
 * pressed and the modifier flags. The constructor subscribes, onWindowEvent records what arrives,
 * and update moves the states one step on through the functions inherited from BaseInput. Update
 * has to run before a frame's events are delivered: run after them, it would wipe the typed
 * character and turn fresh presses into held keys before a reader sees them.
 */
#include "Core/Keyboard.h"

#include "Core/EventManager.h"
#include "Core/WindowEventType.h"

namespace mivom
{
    // In the order of sf::Keyboard::Key.
    const std::string Keyboard::keyNames[Keyboard::KeyNameCount] = {
        "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
        "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
        "Escape", "Left ctrl", "Left shift", "Left alt", "Left OS Key",
        "Right ctrl", "Right shift", "Right atl", "Right OS Key", "Menu",
        "[", "]", ";", ",", ".", "'", "/", "\\", "~", "=", "-",
        "Space", "Enter", "Backspace", "Tab", "PageUp", "PageDown", "End", "Home", "Insert", "Delete",
        "NUMPAD +", "NUMPAD -", "NUMPAD *", "NUMPAD /",
        "Left", "Right", "Up", "Down",
        "NUMPAD 0", "NUMPAD 1", "NUMPAD 2", "NUMPAD 3", "NUMPAD 4",
        "NUMPAD 5", "NUMPAD 6", "NUMPAD 7", "NUMPAD 8", "NUMPAD 9",
        "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15",
        "Pause",
    };

    Keyboard::Keyboard()
    {
        EventManager* events = EventManager::getInstance();
        events->addObserver(WindowEventType::KeyPressed, this);
        events->addObserver(WindowEventType::KeyReleased, this);
        events->addObserver(WindowEventType::TextEntered, this);
    }

    void Keyboard::onWindowEvent(const sf::Event& event)
    {
        switch (event.type)
        {
        case sf::Event::TextEntered:
            // Control characters such as backspace (8) and enter (13) are left out; when several
            // characters arrive in one frame, the last one stays.
            if (event.text.unicode > 30 && event.text.unicode < 128)
                typedCharacter = static_cast<char>(event.text.unicode);
            break;
        case sf::Event::KeyPressed:
            // Keys the window library cannot name are not tracked.
            if (event.key.code < 0 || getState(event.key.code) == KeyHeld)
                break;
            lastPressedKey = event.key.code;
            press(event.key.code);
            copyModifiers(event.key);
            break;
        case sf::Event::KeyReleased:
            // A key without a valid code has no state to release, yet its event still carries
            // current modifier flags, so those are copied either way.
            if (event.key.code >= 0)
                release(event.key.code, true);
            copyModifiers(event.key);
            break;
        default:
            break;
        }
    }

    void Keyboard::update()
    {
        ageDroppingReleased();
        typedCharacter = 0;
    }

    void Keyboard::releaseAll()
    {
        releaseAllStates();
        shift = alt = control = false;
    }

    void Keyboard::clear()
    {
        clearStates();
        // The last pressed key and the typed character keep their values here.
        shift = alt = control = false;
    }

    std::string Keyboard::getKeyName(unsigned code)
    {
        // A code of -1 turns into a huge unsigned number and so gets "No key" as well.
        return code < KeyNameCount ? keyNames[code] : "No key";
    }

    void Keyboard::copyModifiers(const sf::Event::KeyEvent& key)
    {
        shift = key.shift;
        alt = key.alt;
        control = key.control;
    }
}
