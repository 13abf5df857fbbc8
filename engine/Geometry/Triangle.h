#ifndef MIVOP_TRIANGLE_H
#define MIVOP_TRIANGLE_H

#include "Geometry/Convex.h"

namespace mivop
{
    /// A polygon of three points. Its ordinary block is the polygon's ("ConvexFloat"), so
    /// a written triangle reads back as a Convex; it also has a block of its own
    /// ("TriangleFloat"), written and read by the two operations below. Only the float
    /// instance exists.
    template <class T>
    class Triangle : public Convex<T>
    {
    public:
        Triangle() {}
        Triangle(const Triangle& other) : Convex<T>(other) {}
        Triangle& operator=(const Triangle& other)
        {
            Convex<T>::operator=(other);
            return *this;
        }

        Triangle* clone() const override;

        bool isTriangle() const override { return true; }

        /// Writes the "TriangleFloat" block: point list, then centre.
        virtual std::ostream& writeTriangleBody(std::ostream& stream);

        /// Reads a "TriangleFloat" block with the segment block reader, the stream standing
        /// after the block's "{".
        virtual void readTriangleBody(std::istream& stream);
    };
}

#endif
