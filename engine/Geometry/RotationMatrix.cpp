/*
 * Builds a rotation from the whole-degree trig table and applies it to vectors and points by the
 * ordinary matrix product.
 */
#include "Geometry/RotationMatrix.h"

#include "Geometry/TrigTable.h"

namespace mivop
{
    template <class T>
    void RotationMatrix<T>::setAngle(T angle)
    {
        const float cosine = TrigTable::cos(static_cast<float>(angle));
        const float sine = TrigTable::sin(static_cast<float>(angle));
        // In the int instance 45 degrees truncates 0.707 to 0 in all entries, while 90 degrees
        // gives exactly 0, -1, 1, 0.
        m00 = static_cast<T>(cosine);
        m01 = static_cast<T>(-sine);
        m10 = static_cast<T>(sine);
        m11 = static_cast<T>(cosine);
    }

    template <class T>
    Vector2<T> RotationMatrix<T>::transform(const Vector2<T>& vector) const
    {
        return Vector2<T>(m00 * vector.getX() + m01 * vector.getY(), m10 * vector.getX() + m11 * vector.getY());
    }

    template <class T>
    Point<T> RotationMatrix<T>::transform(const Point<T>& point) const
    {
        return Point<T>(m00 * point.x + m01 * point.y, m10 * point.x + m11 * point.y);
    }

    template class RotationMatrix<int>;
    template class RotationMatrix<float>;
}
