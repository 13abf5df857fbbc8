#ifndef MIVOM_MOUSE_H
#define MIVOM_MOUSE_H

#include <string>

#include <SFML/Window/Event.hpp>

#include "Core/BaseInput.h"
#include "Core/EventObserver.h"
#include "Geometry/Vector2.h"

namespace mivom
{
    /// The mouse: the state of each button (0 left, 1 right, 2 middle, 3 and 4 the extra
    /// buttons) from frame to frame, the pointer position in window pixels and the wheel
    /// turns not yet taken.
    ///
    /// It observes MouseButtonPressed, MouseButtonReleased, MouseMoved and MouseWheelMoved
    /// on the event manager.
    class Mouse : public BaseInput, public EventObserver
    {
    public:
        /// Registers on the event manager for MouseButtonPressed, MouseButtonReleased,
        /// MouseMoved and MouseWheelMoved, in that order.
        Mouse();

        /// Leaves the event manager (through the observer's own destructor).
        ~Mouse() override = default;

        void onWindowEvent(const sf::Event& event) override;

        /// Frame step, before the frame's events: pressed buttons become held, released
        /// ones read KeyUp for one frame and are then forgotten; the current position
        /// becomes the previous one.
        virtual void update();

        KeyState getButtonState(int button) const { return getState(button); }
        KeyState getLeftButtonState() const { return getState(sf::Mouse::Left); }
        KeyState getRightButtonState() const { return getState(sf::Mouse::Right); }

        /// The pointer in window pixels.
        mivop::Vector2<float> getPosition() const { return position; }

        /// The pointer's movement since the last frame step, in window pixels.
        mivop::Vector2<float> getMovement() const { return position - previousPosition; }

        /// The wheel ticks turned since the last call (positive away from the user), then 0.
        int takeWheelDelta();

        /// The pointer in the units of the off-screen image's current view, the letterbox
        /// taken off; relative to the view's top-left corner when relativeToView, else in
        /// world coordinates.
        mivop::Vector2<float> getWorldPosition(bool relativeToView) const;

        /// The horizontal movement of the last frame in world units: when it goes left
        /// (getMoveLeft), or whenever it is not zero (getMoveX); else 0.
        float getMoveLeft() const;
        float getMoveX() const;

        /// The vertical movement of the last frame in world units, when it goes up
        /// (getMoveUp) or down (getMoveDown); else 0.
        float getMoveUp() const;
        float getMoveDown() const;

        /// Pressed and held buttons become released, others are forgotten; the wheel turns
        /// are dropped (the window lost the focus).
        void releaseAll();

        /// Forgets every button and drops the wheel turns.
        void clear();

        /// The name of a button or wheel code; "No Key" above 7.
        static std::string getKeyName(unsigned code);

        static constexpr unsigned KeyNameCount = 8;
        static const std::string keyNames[KeyNameCount];

    private:
        /// A pixel offset of the window in world units of the off-screen image's view.
        mivop::Vector2<float> mapMovement(int dx, int dy) const;

        /// The vertical movement of the last frame in world units, upwards positive.
        float getMoveUpward() const;

        mivop::Vector2<float> position;
        mivop::Vector2<float> previousPosition;
        int wheelDelta = 0;
    };
}

#endif
