/*
 * Measures how far points lie from a two-point polygon and hands its storage and text form to the
 * Convex base. End points are held relative to the centre, so the geometry adds the centre before
 * comparing with a world point. contains and getDistance both rest on getSquaredDistance, which
 * treats the segment as an endless line, while getClosestPoint stops at the ends.
 */
#include "Geometry/Segment.h"

#include <algorithm>
#include <cmath>

#include "Geometry/FloatHelpers.h"

namespace mivop
{
    template <class T>
    Segment<T>::Segment(const Point<T>& first, const Point<T>& second)
    {
        this->points.push_back(PoundedPoint<T>(first, 1));
        this->points.push_back(PoundedPoint<T>(second, 1));
    }

    template <class T>
    Segment<T>* Segment<T>::clone() const
    {
        return new Segment(*this);
    }

    template <class T>
    void Segment<T>::writeBody(std::ostream& stream)
    {
        this->writePolygonBlock(stream, "Segment", "\t\t\t\t\t\t\t\t");
    }

    template <class T>
    void Segment<T>::readBody(std::istream& stream)
    {
        this->readPointWords(stream);
    }

    template <class T>
    bool Segment<T>::contains(const Point<T>& point) const
    {
        // Comparing squares saves the root: 3 units off the line gives 9 and is inside, 4 units
        // gives 16 and is outside.
        return getSquaredDistance(point) < 10.f;
    }

    template <class T>
    float Segment<T>::getDistance(const Point<T>& point) const
    {
        return std::sqrt(getSquaredDistance(point));
    }

    // This specialisation has to stand before the instantiations at the end, which would otherwise
    // use the general version for int.
    template <>
    float Segment<int>::getSquaredDistance(const Point<int>& point) const
    {
        // Squares of int coordinates leave the range of int beyond 46,340: the sums and
        // products are taken in double, with the int rules kept (the direction is normalised
        // by integer division, as Vector2<int> does).
        const PoundedPoint<int>& c = this->center;
        if (this->points.empty())
        {
            const double dx = double(c.x) - point.x;
            const double dy = double(c.y) - point.y;
            return static_cast<float>(dx * dx + dy * dy);
        }
        const PoundedPoint<int>& p0 = this->points[0];
        const double dx = double(p0.x) + c.x - point.x;
        const double dy = double(p0.y) + c.y - point.y;
        if (this->points.size() < 2)
            return static_cast<float>(dx * dx + dy * dy);

        const PoundedPoint<int>& p1 = this->points[1];
        double ux = double(p0.x) - p1.x;
        double uy = double(p0.y) - p1.y;
        // Ends that coincide give a divisor of 0; the direction then stays (0, 0) and the result
        // is the squared distance to the first end.
        const int divisor = toIntClamped(std::sqrt(static_cast<float>(ux * ux + uy * uy)));
        if (divisor != 0)
        {
            ux = std::trunc(ux / divisor);
            uy = std::trunc(uy / divisor);
        }
        const double along = ux * dx + uy * dy;
        // Pythagoras: the squared distance to the first end minus the squared part along the line.
        // For ends (0, 0) and (10, 0) and the point (4, 3), d is (-4, -3), along is 4 and the
        // result is 25 - 16 = 9. The absolute value keeps a rounding error below zero from turning
        // into NaN in getDistance.
        return static_cast<float>(std::fabs(dx * dx + dy * dy - along * along));
    }

    template <class T>
    float Segment<T>::getSquaredDistance(const Point<T>& point) const
    {
        const PoundedPoint<T>& c = this->center;
        if (this->points.empty())
        {
            const Vector2<T> d(c.x - point.x, c.y - point.y);
            return d.getSquaredLength();
        }
        const PoundedPoint<T>& p0 = this->points[0];
        const Vector2<T> d(p0.x + c.x - point.x, p0.y + c.y - point.y);
        if (this->points.size() < 2)
            return d.getSquaredLength();

        const PoundedPoint<T>& p1 = this->points[1];
        Vector2<T> u(p0.x - p1.x, p0.y - p1.y);
        // A zero vector stays zero here, so coinciding ends again give the squared distance to the
        // first one.
        u.normalize();
        const T along = u.dot(d);
        return std::fabs(static_cast<float>(d.dot(d)) - static_cast<float>(along * along));
    }

    template <class T>
    Point<T> Segment<T>::getClosestPoint(const Vector2<T>& point) const
    {
        // Requires two points, as both are read directly.
        const PoundedPoint<T>& c = this->center;
        const float ax = static_cast<float>(this->points[0].x + c.x);
        const float ay = static_cast<float>(this->points[0].y + c.y);
        const float dx = static_cast<float>(this->points[1].x + c.x) - ax;
        const float dy = static_cast<float>(this->points[1].y + c.y) - ay;
        const float squaredLength = dx * dx + dy * dy;
        if (squaredLength <= 0.f)
            return Point<T>(static_cast<T>(ax), static_cast<T>(ay));

        // Project the point on the segment's line and keep the projection between the ends.
        float t = ((static_cast<float>(point.getX()) - ax) * dx + (static_cast<float>(point.getY()) - ay) * dy) / squaredLength;
        // For ends (0, 0) and (10, 0), the point (14, 3) gives t = 1.4, cut to 1, and so the end
        // (10, 0).
        t = std::min(1.f, std::max(0.f, t));
        return Point<T>(static_cast<T>(ax + t * dx), static_cast<T>(ay + t * dy));
    }

    template class Segment<int>;
    template class Segment<float>;
}
