#ifndef MIVOP_RECTANGLE_H
#define MIVOP_RECTANGLE_H

#include "Geometry/Convex.h"

namespace mivop
{
    /// A polygon of four corners in order, the third opposite the first, with its own block
    /// name ("RectangleFloat", "RectangleInt") and size rule. Drawables hand out their
    /// areas as rectangles.
    template <class T>
    class Rectangle : public Convex<T>
    {
    public:
        Rectangle() {}

        /// The box of that size around the centre (see Convex).
        Rectangle(const T& width, const T& height) : Convex<T>(width, height) {}

        /// The box of that size around a position, which becomes the centre.
        Rectangle(const Vector2<T>& position, const Vector2<T>& size);

        /// The corners (x, y), (x + w, y), (x + w, y + h), (x, y + h) around the centre (0, 0).
        Rectangle(const T& x, const T& y, const T& width, const T& height);

        Rectangle(const Rectangle& other) : Convex<T>(other) {}
        Rectangle& operator=(const Rectangle& other)
        {
            Convex<T>::operator=(other);
            return *this;
        }

        Rectangle* clone() const override;

        /// Writes the "RectangleFloat" / "RectangleInt" block.
        void writeBody(std::ostream& stream) override;

        bool isRectangle() const override { return true; }

        /// The extent between the first and the third corner on each axis.
        void getSize(T& width, T& height) const override;
    };
}

#endif
