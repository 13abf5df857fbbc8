#ifndef MIVOM_JOYSTICK_H
#define MIVOM_JOYSTICK_H

#include <map>
#include <string>

#include <SFML/Window/Event.hpp>

#include "Core/BaseInput.h"
#include "Core/EventObserver.h"
#include "Geometry/Vector2.h"

namespace mivom
{
    /// One game pad: the state of each button and stick direction from frame to frame, and
    /// the last position of each axis.
    ///
    /// Codes 0 to 31 are buttons; 32 + axis is the negative side of an axis and 40 + axis
    /// its positive side (axes numbered as sf::Joystick::Axis). A stick pushed beyond the
    /// dead zone reads pressed once, then held while it stays pushed.
    ///
    /// It registers for no event: the input manager hands it the events of its pad.
    class Joystick : public BaseInput, public EventObserver
    {
    public:
        /// Axis positions from -DeadZone to DeadZone press no direction.
        static constexpr float DeadZone = 25.f;

        /// The first code of the negative and of the positive axis directions.
        static constexpr int NegativeAxisCode = 32;
        static constexpr int PositiveAxisCode = 40;

        explicit Joystick(int id);
        ~Joystick() override = default;

        /// JoystickButtonPressed, JoystickButtonReleased and JoystickMoved of this pad.
        void onWindowEvent(const sf::Event& event) override;

        /// Frame step, before the frame's events: the mouse's cycle.
        virtual void update();

        int getId() const { return id; }

        KeyState getButtonState(int code) const { return getState(code); }

        /// Asked of the pad driver at the time of the call.
        unsigned getButtonCount() const;
        bool hasAxis(int axis) const;
        float getAxisPosition(int axis) const;

        /// The last positions of the axes U and R (0 for an axis never moved), as a unit
        /// vector (or zero).
        mivop::Vector2<float> getRightStick() const;

        /// The last position of an axis as the events gave it, 0 when it never moved.
        float getStoredAxisPosition(int axis) const;

        /// Forgets every button and direction.
        void clear();

        /// The name of a button or axis direction code; "No Key" from 48 on.
        static std::string getKeyName(unsigned code);

        /// The name of axis 0 to 7; empty for any other value.
        static std::string getAxisName(int axis);

        static constexpr unsigned KeyNameCount = 48;
        static constexpr int AxisCount = 8;
        static const std::string keyNames[KeyNameCount];
        static const std::string axisNames[AxisCount];

    private:
        /// The direction reads pressed unless it is pressed or held already.
        void push(int code);

        void moveAxis(int axis, float position);

        std::map<int, float> axes;
        int id;
    };
}

#endif
