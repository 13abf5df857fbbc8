#ifndef MIVOP_VECTOR3_H
#define MIVOP_VECTOR3_H

#include <cmath>
#include <istream>
#include <ostream>

namespace mivop
{
    /// A 3D vector that remembers its length, for particle positions, velocities and
    /// emitter axes. Both caches hold -1 until asked for; every change of a component
    /// through the class forgets them. No virtual functions: particles hold many of these.
    template <class T>
    class Vector3
    {
    public:
        /// (0, 0, 0).
        Vector3() : x(), y(), z() {}
        Vector3(T x, T y, T z) : x(x), y(y), z(z) {}

        T getX() const { return x; }
        T getY() const { return y; }
        T getZ() const { return z; }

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

        void setZ(T value)
        {
            z = value;
            resetCaches();
        }

        void set(T newX, T newY, T newZ)
        {
            x = newX;
            y = newY;
            z = newZ;
            resetCaches();
        }

        /// x*x + y*y + z*z, computed once.
        float getSquaredLength() const
        {
            if (cachedSquaredLength == -1.f)
                cachedSquaredLength = static_cast<float>(x * x + y * y + z * z);
            return cachedSquaredLength;
        }

        /// The square root of the squared length, computed once.
        float getLength() const
        {
            if (cachedLength == -1.f)
                cachedLength = std::sqrt(getSquaredLength());
            return cachedLength;
        }

        /// Divides by the length and returns the length it had; a zero vector stays as it is.
        float normalize()
        {
            const float length = getLength();
            if (length == 0.f)
                return 0.f;
            x /= length;
            y /= length;
            z /= length;
            cachedLength = 1.f;
            cachedSquaredLength = 1.f;
            return length;
        }

        T dot(const Vector3& other) const { return x * other.x + y * other.y + z * other.z; }

        /// (y*o.z - z*o.y, z*o.x - x*o.z, x*o.y - y*o.x).
        Vector3 cross(const Vector3& other) const
        {
            return Vector3(y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x);
        }

        Vector3 operator+(const Vector3& other) const { return Vector3(x + other.x, y + other.y, z + other.z); }
        Vector3 operator-(const Vector3& other) const { return Vector3(x - other.x, y - other.y, z - other.z); }
        Vector3 operator-() const { return Vector3(-x, -y, -z); }
        Vector3 operator*(T factor) const { return Vector3(x * factor, y * factor, z * factor); }
        Vector3 operator/(T divisor) const { return Vector3(x / divisor, y / divisor, z / divisor); }

        Vector3& operator+=(const Vector3& other)
        {
            set(x + other.x, y + other.y, z + other.z);
            return *this;
        }

        Vector3& operator-=(const Vector3& other)
        {
            set(x - other.x, y - other.y, z - other.z);
            return *this;
        }

        Vector3& operator*=(T factor)
        {
            set(x * factor, y * factor, z * factor);
            return *this;
        }

        bool operator==(const Vector3& other) const { return x == other.x && y == other.y && z == other.z; }
        bool operator!=(const Vector3& other) const { return !(*this == other); }

        /// The raw caches (-1 when not computed).
        float getCachedLength() const { return cachedLength; }
        float getCachedSquaredLength() const { return cachedSquaredLength; }

    private:
        void resetCaches()
        {
            cachedLength = -1.f;
            cachedSquaredLength = -1.f;
        }

        T x;
        T y;
        T z;
        mutable float cachedLength = -1.f;
        mutable float cachedSquaredLength = -1.f;
    };

    template <class T>
    Vector3<T> operator*(T factor, const Vector3<T>& vector)
    {
        return vector * factor;
    }

    /// Writes "{ x ", x, " y ", y, " z ", z, " }" with the stream's formatting.
    std::ostream& operator<<(std::ostream& stream, const Vector3<float>& vector);

    /// Reads words up to a "}" word or the end of the text: "x", "y" and "z" take the next
    /// word's leading number (0 when it has none) as that component; other words, "{"
    /// among them, are skipped.
    std::istream& operator>>(std::istream& stream, Vector3<float>& vector);
}

#endif
