#ifndef MIVOP_ROTATIONMATRIX_H
#define MIVOP_ROTATIONMATRIX_H

#include "Geometry/Point.h"
#include "Geometry/Vector2.h"

namespace mivop
{
    /// A 2x2 rotation by an angle in whole degrees, read from the cosine table. The rows
    /// are (m00 m01) and (m10 m11). In the int instance every entry is truncated to an
    /// integer, so only quarter turns keep an int shape intact.
    template <class T>
    class RotationMatrix
    {
    public:
        explicit RotationMatrix(T angle) { setAngle(angle); }

        /// (cos a, -sin a, sin a, cos a) from the table, filling it on first use.
        void setAngle(T angle);

        /// (m00*x + m01*y, m10*x + m11*y) as a new vector.
        Vector2<T> transform(const Vector2<T>& vector) const;

        /// The same product for a point.
        Point<T> transform(const Point<T>& point) const;

        T m00;
        T m01;
        T m10;
        T m11;
    };
}

// The matrix is named without its namespace across the engine.
using mivop::RotationMatrix;

#endif
