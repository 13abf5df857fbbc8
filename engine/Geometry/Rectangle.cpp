/*
 * Builds rectangles as four-point polygons, either from a position and size, where the position
 * becomes the centre, or from a corner and size, where the points are laid out directly. getSize
 * relies on the point order, with points 0 and 2 as opposite corners.
 */
#include "Geometry/Rectangle.h"

namespace mivop
{
    template <class T>
    Rectangle<T>::Rectangle(const Vector2<T>& position, const Vector2<T>& size) : Convex<T>(size.getX(), size.getY())
    {
        this->setCenter(position.getX(), position.getY());
    }

    template <class T>
    Rectangle<T>::Rectangle(const T& x, const T& y, const T& width, const T& height)
    {
        this->points.push_back(PoundedPoint<T>(x, y));
        this->points.push_back(PoundedPoint<T>(x + width, y));
        this->points.push_back(PoundedPoint<T>(x + width, y + height));
        this->points.push_back(PoundedPoint<T>(x, y + height));
        // Four corners of the default weight 1 each.
        this->center.pound = 4;
    }

    template <class T>
    Rectangle<T>* Rectangle<T>::clone() const
    {
        // The caller owns the copy and has to delete it.
        return new Rectangle(*this);
    }

    template <class T>
    void Rectangle<T>::writeBody(std::ostream& stream)
    {
        this->writePolygonBlock(stream, "Rectangle", "\t\t\t\t\t\t\t\t");
    }

    template <class T>
    void Rectangle<T>::getSize(T& width, T& height) const
    {
        if (this->points.size() < 3)
        {
            width = 0;
            height = 0;
            return;
        }
        const PoundedPoint<T>& first = this->points[0];
        const PoundedPoint<T>& third = this->points[2];
        // Subtracting the smaller from the larger keeps the size positive: corners (5, 1) and (2,
        // 7) give 3 by 6.
        width = third.x > first.x ? third.x - first.x : first.x - third.x;
        height = third.y > first.y ? third.y - first.y : first.y - third.y;
    }

    template class Rectangle<int>;
    template class Rectangle<float>;
}
