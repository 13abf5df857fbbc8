#ifndef MIVOM_JOYSTICK_H
#define MIVOM_JOYSTICK_H

#include <functional>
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
    ///
    /// The live readings (button count, axes present, axis positions) come from the window
    /// library's pad driver unless a PadDriver replaces it. The axis positions found when the
    /// device is made (the pad connecting) are kept as its rest positions: a trigger rests at
    /// -100 on Linux, a stick near 0.
    class Joystick : public BaseInput, public EventObserver
    {
    public:
        /// Where a pad's live readings come from; each empty query asks the window library.
        /// Tests and scripted runs put pads of their own in place.
        struct PadDriver
        {
            std::function<unsigned(unsigned id)> buttonCount;
            std::function<bool(unsigned id, int axis)> hasAxis;
            std::function<float(unsigned id, int axis)> axisPosition;
        };

        /// Axis positions from -DeadZone to DeadZone press no direction.
        static constexpr float DeadZone = 25.f;

        /// The first code of the negative and of the positive axis directions.
        static constexpr int NegativeAxisCode = 32;
        static constexpr int PositiveAxisCode = 40;

        /// The pad of that id, read through the driver; its rest positions are taken now.
        explicit Joystick(int id, const PadDriver& driver = PadDriver());
        ~Joystick() override = default;

        /// Reads the pad through another driver from now on and takes the rest positions again.
        void setDriver(const PadDriver& newDriver);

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

        /// Where the axis stood when the device was made (or its driver replaced); 0 for an
        /// axis out of range.
        float getRestPosition(int axis) const;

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

        /// Reads every axis position into the rest positions.
        void takeRestPositions();

        std::map<int, float> axes;
        int id;
        PadDriver driver;
        float restPositions[AxisCount] = {};
    };
}

#endif
