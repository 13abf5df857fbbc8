#ifndef MIVOM_CAMERA_H
#define MIVOM_CAMERA_H

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/View.hpp>

#include "Core/EventObserver.h"

namespace mivom
{
    /// The engine's scrolling view. For now a plain view that the SFML manager can keep by
    /// name and apply to the off-screen image; following, clamping and shaking come later.
    class Camera : public sf::View, public EventObserver
    {
    public:
        /// The graphics library's default view.
        Camera() = default;

        /// The view of that rectangle.
        explicit Camera(const sf::FloatRect& rectangle) : sf::View(rectangle) {}

        ~Camera() override = default;

        /// The per-frame step; nothing yet.
        virtual void update() {}
    };
}

#endif
