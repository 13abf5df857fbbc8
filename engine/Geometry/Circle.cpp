/*
 * Implements a round shape held as a centre and a radius, for int and float coordinates. Moving
 * changes the centre alone and scaling the radius alone. The block it writes uses the same radius
 * key that setValue parses, while other keys fall through to the shape base.
 */
#include "Geometry/Circle.h"

#include "Geometry/Rectangle.h"
#include "utils/StringTools.h"

namespace mivop
{
    template <class T>
    Circle<T>::Circle(const Point<T>& centre, const T& radius) : radius(radius)
    {
        this->center = PoundedPoint<T>(centre, 1);
    }

    template <class T>
    Circle<T>* Circle<T>::clone() const
    {
        return new Circle(*this);
    }

    template <class T>
    void Circle<T>::writeBody(std::ostream& stream)
    {
        stream << "\t\t\t\t\t\t\tCircle" << getTypeWord<T>() << '\n' << "\t\t\t\t\t\t\t{" << '\n';
        stream << "\t\t\t\t\t\t\t\tradius " << radius << '\n';
        stream << "\t\t\t\t\t\t\t\tcenter ";
        this->center.write(stream) << '\n';
        stream << "\t\t\t\t\t\t\t}" << '\n';
    }

    template <class T>
    void Circle<T>::setValue(const std::string& key, const std::string& value)
    {
        if (key == "radius")
            tools::fromString(radius, value, std::fixed);
        else
            GeomShape<T>::setValue(key, value);
    }

    template <class T>
    bool Circle<T>::contains(const Point<T>& point) const
    {
        const T dx = point.x - this->center.x;
        const T dy = point.y - this->center.y;
        // Comparing squares needs no square root: with radius 5, an offset of (3, 3) gives 18 < 25
        // and is inside, while (3, 4) gives 25 and is outside.
        return dx * dx + dy * dy < radius * radius;
    }

    template <class T>
    Rectangle<T> Circle<T>::getBoundingRectangle() const
    {
        const T side = radius * 2;
        Rectangle<T> box(side, side);
        box.getCenter() = this->center;
        return box;
    }

    template <class T>
    void Circle<T>::translate(const Vector2<T>& offset)
    {
        this->center.x += offset.getX();
        this->center.y += offset.getY();
    }

    template <class T>
    void Circle<T>::scale(const Point<T>& factors)
    {
        // Factors (2, 3) turn a radius of 4 into 12.
        radius *= factors.y < factors.x ? factors.x : factors.y;
    }

    template class Circle<int>;
    template class Circle<float>;
}
