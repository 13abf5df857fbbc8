#ifndef MIVOP_VECTOR2_H
#define MIVOP_VECTOR2_H

#include <istream>
#include <ostream>
#include <type_traits>

#include "Geometry/FloatHelpers.h"

namespace mivop
{
    /// A 2D vector of int, float or bool components that remembers its length.
    ///
    /// Both cached values hold -1 until they are asked for; every change of a component
    /// made through the class forgets them again, so repeated length queries on an
    /// unchanged vector cost one square root at most. A copy starts with empty caches, an
    /// assignment takes them over. The bool instance only carries two flags (horizontal
    /// and vertical mirroring); arithmetic is offered for int and float.
    template <class T>
    class Vector2
    {
    public:
        /// (0, 0).
        Vector2() : x(), y() {}

        Vector2(T x, T y) : x(x), y(y) {}

        /// For the int instance: each component truncated toward zero.
        template <class U = T, typename std::enable_if<std::is_same<U, int>::value, int>::type = 0>
        Vector2(float x, float y) : x(static_cast<int>(x)), y(static_cast<int>(y))
        {
        }

        /// Copies the components only; the copy computes its own lengths.
        Vector2(const Vector2& other) : x(other.x), y(other.y) {}

        /// Copies the components and both cached lengths.
        Vector2& operator=(const Vector2& other)
        {
            x = other.x;
            y = other.y;
            cachedLength = other.cachedLength;
            cachedSquaredLength = other.cachedSquaredLength;
            return *this;
        }

        virtual ~Vector2() {}

        T getX() const { return x; }
        T getY() const { return y; }

        /// Direct access to x; a write through it leaves the cached lengths as they are.
        T& refX() { return x; }

        void setX(T value)
        {
            x = value;
            resetCaches();
        }

        void setY(T value)
        {
            y = value;
            resetCaches();
        }

        void set(T newX, T newY)
        {
            x = newX;
            y = newY;
            resetCaches();
        }

        /// The raw caches (-1 when not computed), for code that checks what is cached.
        float getCachedLength() const { return cachedLength; }
        float getCachedSquaredLength() const { return cachedSquaredLength; }

        /// x*x + y*y, computed once (in T for the int instance).
        float getSquaredLength() const;

        /// The square root of the squared length, computed once.
        float getLength() const;

        /// Divides by the length and returns the length it had; a zero vector is left as it
        /// is and gives 0. Float components below 0.0001 in magnitude become exactly 0; the
        /// int instance divides by the truncated length. Both caches become 1.
        float normalize();

        /// The squared length is at most 0.0001.
        bool isNull() const { return getSquaredLength() <= zeroTolerance; }

        /// The length (not its square) is at most 0.0001.
        bool hasNullLength() const { return getLength() <= zeroTolerance; }

        /// The squared length lies strictly between 0.9999 and 1.0001.
        bool isUnit() const
        {
            const float squared = getSquaredLength();
            return squared > 0.9999f && squared < 1.0001f;
        }

        T dot(const Vector2& other) const { return x * other.x + y * other.y; }

        /// (y, -x): the vector turned a quarter turn clockwise in a y-up frame.
        Vector2 perpendicular() const { return Vector2(y, -x); }

        Vector2 operator+(const Vector2& other) const { return Vector2(x + other.x, y + other.y); }
        Vector2 operator-(const Vector2& other) const { return Vector2(x - other.x, y - other.y); }
        Vector2 operator-() const { return Vector2(-x, -y); }

        /// The factor is converted to T first: an int vector times 0.9 is (0, 0).
        Vector2 operator*(float factor) const
        {
            const T f = static_cast<T>(factor);
            return Vector2(x * f, y * f);
        }

        Vector2 operator/(float divisor) const
        {
            return Vector2(static_cast<T>(x / divisor), static_cast<T>(y / divisor));
        }

        Vector2& operator+=(const Vector2& other)
        {
            x += other.x;
            y += other.y;
            resetCaches();
            return *this;
        }

        Vector2& operator-=(const Vector2& other)
        {
            x -= other.x;
            y -= other.y;
            resetCaches();
            return *this;
        }

        bool operator==(const Vector2& other) const { return x == other.x && y == other.y; }
        bool operator!=(const Vector2& other) const { return !(*this == other); }

        /// (x*other.x, y*other.y).
        Vector2 componentProduct(const Vector2& other) const { return Vector2(x * other.x, y * other.y); }

        /// The vector turned by an angle in degrees through the whole-degree rotation matrix.
        Vector2 rotated(float angle) const;

        /// The unsigned angle between the two vectors in degrees, from the exact arc cosine;
        /// 0 when either vector has no length. Neither vector's caches change.
        float angleTo(const Vector2& other) const;

    private:
        void resetCaches()
        {
            cachedLength = -1.f;
            cachedSquaredLength = -1.f;
        }

        T x;
        T y;
        mutable float cachedLength = -1.f;
        mutable float cachedSquaredLength = -1.f;
    };

    // The two instances normalise differently (see normalize).
    template <>
    float Vector2<float>::normalize();
    template <>
    float Vector2<int>::normalize();

    /// The vector times a scalar.
    inline Vector2<float> operator*(float factor, const Vector2<float>& vector)
    {
        return vector * factor;
    }

    /// Writes "{ x ", x, " y ", y, " }" with the stream's formatting, without an end of line.
    std::ostream& operator<<(std::ostream& stream, const Vector2<float>& vector);

    /// Reads words up to a "}" word (or the end of the text): "x" and "y" take the next
    /// word as that component, any other word is skipped. A missing component keeps its
    /// value; every value read forgets the cached lengths.
    std::istream& operator>>(std::istream& stream, Vector2<float>& vector);
}

#endif
