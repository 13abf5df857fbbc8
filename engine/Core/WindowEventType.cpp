#include "Core/WindowEventType.h"

namespace mivom
{
    int toWindowEventType(sf::Event::EventType type)
    {
        switch (type)
        {
        case sf::Event::Closed: return WindowEventType::Closed;
        case sf::Event::Resized: return WindowEventType::Resized;
        case sf::Event::LostFocus: return WindowEventType::LostFocus;
        case sf::Event::GainedFocus: return WindowEventType::GainedFocus;
        case sf::Event::TextEntered: return WindowEventType::TextEntered;
        case sf::Event::KeyPressed: return WindowEventType::KeyPressed;
        case sf::Event::KeyReleased: return WindowEventType::KeyReleased;
        case sf::Event::MouseWheelMoved: return WindowEventType::MouseWheelMoved;
        case sf::Event::MouseButtonPressed: return WindowEventType::MouseButtonPressed;
        case sf::Event::MouseButtonReleased: return WindowEventType::MouseButtonReleased;
        case sf::Event::MouseMoved: return WindowEventType::MouseMoved;
        case sf::Event::MouseEntered: return WindowEventType::MouseEntered;
        case sf::Event::MouseLeft: return WindowEventType::MouseLeft;
        case sf::Event::JoystickButtonPressed: return WindowEventType::JoystickButtonPressed;
        case sf::Event::JoystickButtonReleased: return WindowEventType::JoystickButtonReleased;
        case sf::Event::JoystickMoved: return WindowEventType::JoystickMoved;
        case sf::Event::JoystickConnected: return WindowEventType::JoystickConnected;
        case sf::Event::JoystickDisconnected: return WindowEventType::JoystickDisconnected;
        default: return -1;
        }
    }
}
