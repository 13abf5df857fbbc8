#ifndef MIVOP_POUNDEDPOINT_H
#define MIVOP_POUNDEDPOINT_H

#include "Geometry/Point.h"

namespace mivop
{
    /// A point with a weight ("pound"): the vertices of polygons and the centre of every
    /// shape. Its text form is " {  pound 1 x 2 y 3 } ".
    template <class T>
    class PoundedPoint : public Point<T>
    {
    public:
        /// (0, 0) with weight 1.
        PoundedPoint() : Point<T>(), pound(1) {}
        PoundedPoint(T x, T y, T pound = 1) : Point<T>(x, y), pound(pound) {}
        PoundedPoint(const Point<T>& point, T pound = 1) : Point<T>(point), pound(pound) {}
        PoundedPoint(const PoundedPoint&) = default;
        PoundedPoint& operator=(const PoundedPoint&) = default;
        virtual ~PoundedPoint() {}

        /// Writes " { ", " pound ", pound, " ", "x ", x, " y ", y, " } " (an int weight as
        /// an integer, int coordinates as floats), without an end of line.
        std::ostream& write(std::ostream& stream) const override;

        /// Reads words up to a "}" word or the end of the text: "pound" followed by the
        /// weight, which must come first, then "x" and "y" with their values in any order;
        /// "{" and any other word are skipped. What the text does not give keeps its value.
        std::istream& read(std::istream& stream) override;

        T pound;
    };
}

#endif
