#ifndef MIVOM_WINDOWEVENTTYPE_H
#define MIVOM_WINDOWEVENTTYPE_H

#include <SFML/Window/Event.hpp>

namespace mivom
{
    /// The engine's numbers of the window events, under which observers register on the
    /// event manager. They are fixed by the engine and do not follow the window library's
    /// own numbering, which differs between its versions. The sf::Event handed to
    /// EventObserver::onWindowEvent keeps the library's type.
    namespace WindowEventType
    {
        enum Type
        {
            Closed = 0,
            Resized = 1,
            LostFocus = 2,
            GainedFocus = 3,
            TextEntered = 4,
            KeyPressed = 5,
            KeyReleased = 6,
            MouseWheelMoved = 7,
            MouseButtonPressed = 8,
            MouseButtonReleased = 9,
            MouseMoved = 10,
            MouseEntered = 11,
            MouseLeft = 12,
            JoystickButtonPressed = 13,
            JoystickButtonReleased = 14,
            JoystickMoved = 15,
            JoystickConnected = 16,
            JoystickDisconnected = 17
        };
    }

    /// The engine's number of a window library event type, or -1 for the kinds the engine
    /// does not handle (the precise wheel event, which comes with the plain wheel event
    /// anyway, touches and sensors).
    int toWindowEventType(sf::Event::EventType type);
}

#endif
