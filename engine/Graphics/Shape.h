#ifndef MIVOM_SHAPE_H
#define MIVOM_SHAPE_H

#include <SFML/Graphics/ConvexShape.hpp>

#include "utils/Scriptable.h"

namespace mivom
{
    /// The engine's drawable polygon ("Shape" blocks). For now an SFML convex shape that the
    /// script factory can clone, with the line factory of the debug grid.
    class Shape : public sf::ConvexShape, public tools::Scriptable
    {
    public:
        Shape() = default;
        Shape(const Shape&) = default;
        ~Shape() override = default;

        Shape* clone() const override { return new Shape(*this); }

        /// The segment from (x1, y1) to (x2, y2) as a quad one unit thick, its points in the
        /// coordinates given; the caller owns it.
        static Shape* createLine(float x1, float y1, float x2, float y2);
    };
}

#endif
