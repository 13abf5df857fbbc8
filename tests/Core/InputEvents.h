/*
 * Builds window events by hand, so that a test can feed input to the devices without opening a
 * window. Each helper sets the event's type and then fills the one union member that goes with it.
 * The other members stay unset, so a reader has to look at the type before it picks a member.
 * Where the caller passes the type, it must be one that belongs to the member filled here, such as
 * KeyPressed or KeyReleased for the key event.
 */
#ifndef TESTS_CORE_INPUTEVENTS_H
#define TESTS_CORE_INPUTEVENTS_H

#include <SFML/Window/Event.hpp>

// Window events as the window library hands them out, for the tests of the input devices
// and the input manager.

namespace testing_support
{
    inline sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key code, bool shift = false)
    {
        sf::Event event;
        event.type = type;
        // The fields go in by position: code, alt, control, shift, system. Only shift can be
        // switched on by the caller.
        event.key = sf::Event::KeyEvent{code, false, false, shift, false};
        return event;
    }

    inline sf::Event textEvent(sf::Uint32 unicode)
    {
        sf::Event event;
        event.type = sf::Event::TextEntered;
        event.text.unicode = unicode;
        return event;
    }

    inline sf::Event mouseButtonEvent(sf::Event::EventType type, sf::Mouse::Button button)
    {
        sf::Event event;
        event.type = type;
        event.mouseButton = sf::Event::MouseButtonEvent{button, 0, 0};
        return event;
    }

    inline sf::Event mouseMoveEvent(int x, int y)
    {
        sf::Event event;
        event.type = sf::Event::MouseMoved;
        event.mouseMove = sf::Event::MouseMoveEvent{x, y};
        return event;
    }

    inline sf::Event wheelEvent(int delta)
    {
        sf::Event event;
        event.type = sf::Event::MouseWheelMoved;
        // The delta counts whole wheel steps, positive for up and negative for down; the pointer
        // position is left at 0, 0.
        event.mouseWheel = sf::Event::MouseWheelEvent{delta, 0, 0};
        return event;
    }

    /// A button of joystick id.
    inline sf::Event padButtonEvent(sf::Event::EventType type, unsigned id, unsigned button)
    {
        sf::Event event;
        event.type = type;
        event.joystickButton = sf::Event::JoystickButtonEvent{id, button};
        return event;
    }

    /// An axis of joystick id moved to the position.
    inline sf::Event stickEvent(unsigned id, sf::Joystick::Axis axis, float position)
    {
        sf::Event event;
        event.type = sf::Event::JoystickMoved;
        event.joystickMove = sf::Event::JoystickMoveEvent{id, axis, position};
        return event;
    }

    /// Joystick id connected or disconnected.
    inline sf::Event padConnectionEvent(sf::Event::EventType type, unsigned id)
    {
        sf::Event event;
        event.type = type;
        event.joystickConnect = sf::Event::JoystickConnectEvent{id};
        return event;
    }
}

#endif
