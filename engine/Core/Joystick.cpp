/*
 * Turns one pad's events into key states, with buttons and the two sides of each axis sharing one
 * range of codes. Move events go through moveAxis, which presses or releases the side codes and
 * stores the raw position. Live readings are a separate path: they come from the pad driver, or
 * from the window library where the driver has no function, and supply the rest positions.
 */
#include "Core/Joystick.h"

#include <SFML/Window/Joystick.hpp>

namespace mivom
{
    // The position in the table is the code: 0 to 31 are buttons, 32 to 39 the negative sides and
    // 40 to 47 the positive sides, both in axis order. Code 33 is thus "AxisY -" and 41 "AxisY +".
    const std::string Joystick::keyNames[Joystick::KeyNameCount] = {
        "(A)", "(B)", "(X)", "(Y)", "LB", "RB", "Back", "Start", "Left Stick", "Right Stick",
        "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20",
        "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31",
        "AxisX -", "AxisY -", "AxisZ -", "AxisR -", "AxisU -", "AxisV -", "AxisPovX -", "AxisPovY -",
        "AxisX +", "AxisY +", "AxisZ +", "AxisR +", "AxisU +", "AxisV +", "AxisPovX +", "AxisPovY +",
    };

    const std::string Joystick::axisNames[Joystick::AxisCount] = {
        "AxisX", "AxisY", "AxisZ", "AxisR", "AxisU", "AxisV", "AxisPovX", "AxisPovY",
    };

    Joystick::Joystick(int id, const PadDriver& driver) : id(id), driver(driver)
    {
        // Reads through the driver, so the driver member must be set first; setDriver() keeps the
        // same order.
        takeRestPositions();
    }

    void Joystick::setDriver(const PadDriver& newDriver)
    {
        driver = newDriver;
        takeRestPositions();
    }

    void Joystick::takeRestPositions()
    {
        // Whatever the pad reads at this moment counts as rest, even if a stick is being pushed.
        for (int axis = 0; axis < AxisCount; ++axis)
            restPositions[axis] = getAxisPosition(axis);
    }

    float Joystick::getRestPosition(int axis) const
    {
        return axis >= 0 && axis < AxisCount ? restPositions[axis] : 0.f;
    }

    void Joystick::onWindowEvent(const sf::Event& event)
    {
        switch (event.type)
        {
        case sf::Event::JoystickButtonPressed:
            press(static_cast<int>(event.joystickButton.button));
            break;
        case sf::Event::JoystickButtonReleased:
            release(static_cast<int>(event.joystickButton.button), false);
            break;
        case sf::Event::JoystickMoved:
            moveAxis(event.joystickMove.axis, event.joystickMove.position);
            break;
        default:
            break;
        }
    }

    void Joystick::moveAxis(int axis, float position)
    {
        const int negative = NegativeAxisCode + axis;
        const int positive = PositiveAxisCode + axis;
        // Every move settles both sides, so a stick that jumps from one side to the other without
        // an event near the centre does not leave the old side pressed.
        if (position < -DeadZone)
        {
            push(negative);
            release(positive, false);
        }
        else if (position > DeadZone)
        {
            release(negative, false);
            push(positive);
        }
        else
        {
            release(negative, false);
            release(positive, false);
        }
        // Stored without the dead zone applied, so small offsets remain visible in
        // getStoredAxisPosition().
        axes[axis] = position;
    }

    void Joystick::push(int code)
    {
        const KeyState state = getState(code);
        // A stick that stays pushed sends move after move; only the first one presses.
        if (state == KeyHeld)
            return;
        press(code);
    }

    void Joystick::update()
    {
        ageKeepingUpOneFrame();
    }

    unsigned Joystick::getButtonCount() const
    {
        const unsigned pad = static_cast<unsigned>(id);
        // Each driver function is tested on its own, so a driver may replace some readings and
        // leave the others to the window library.
        return driver.buttonCount ? driver.buttonCount(pad) : sf::Joystick::getButtonCount(pad);
    }

    bool Joystick::hasAxis(int axis) const
    {
        if (axis < 0 || axis >= AxisCount)
            return false;
        const unsigned pad = static_cast<unsigned>(id);
        return driver.hasAxis ? driver.hasAxis(pad, axis)
                              : sf::Joystick::hasAxis(pad, static_cast<sf::Joystick::Axis>(axis));
    }

    float Joystick::getAxisPosition(int axis) const
    {
        if (axis < 0 || axis >= AxisCount)
            return 0.f;
        const unsigned pad = static_cast<unsigned>(id);
        return driver.axisPosition ? driver.axisPosition(pad, axis)
                                   : sf::Joystick::getAxisPosition(pad, static_cast<sf::Joystick::Axis>(axis));
    }

    float Joystick::getStoredAxisPosition(int axis) const
    {
        auto entry = axes.find(axis);
        return entry == axes.end() ? 0.f : entry->second;
    }

    mivop::Vector2<float> Joystick::getRightStick() const
    {
        // U gives x and R gives y, both as last reported by move events, so an axis that has not
        // moved yet counts as 0.
        mivop::Vector2<float> stick(getStoredAxisPosition(sf::Joystick::U), getStoredAxisPosition(sf::Joystick::R));
        stick.normalize();
        return stick;
    }

    void Joystick::clear()
    {
        clearStates();
    }

    std::string Joystick::getKeyName(unsigned code)
    {
        // The parameter is unsigned, so a negative code passed in becomes a huge one and gives "No
        // Key" too.
        return code < KeyNameCount ? keyNames[code] : "No Key";
    }

    std::string Joystick::getAxisName(int axis)
    {
        return axis >= 0 && axis < AxisCount ? axisNames[axis] : std::string();
    }
}
