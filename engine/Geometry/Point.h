#ifndef MIVOP_POINT_H
#define MIVOP_POINT_H

#include <istream>
#include <ostream>

namespace mivop
{
    /// A plain 2D point of int or float coordinates, with its text form " { x 1 y 2 }".
    template <class T>
    class Point
    {
    public:
        Point() : x(), y() {}
        Point(T x, T y) : x(x), y(y) {}
        Point(const Point&) = default;
        Point& operator=(const Point&) = default;
        virtual ~Point() = default;

        /// Writes " { x ", x, " y ", y, " }" with the stream's number formatting (int
        /// coordinates as floats), without an end of line.
        virtual std::ostream& write(std::ostream& stream) const;

        /// Reads "{ x 1 y 2 }": an optional "{", then "x" and its value, then "y" and its
        /// value (x before y; either may be missing). When the text opened with "{", the
        /// closing "}" that follows is consumed too. Stops at the end of the text.
        virtual std::istream& read(std::istream& stream);

        bool operator==(const Point& other) const { return x == other.x && y == other.y; }
        bool operator!=(const Point& other) const { return !(*this == other); }

        T x;
        T y;
    };

    template <class T>
    std::ostream& operator<<(std::ostream& stream, const Point<T>& point)
    {
        return point.write(stream);
    }

    /// Reads a point, or a weighted point through its own reader.
    template <class T>
    std::istream& operator>>(std::istream& stream, Point<T>& point)
    {
        return point.read(stream);
    }
}

#endif
