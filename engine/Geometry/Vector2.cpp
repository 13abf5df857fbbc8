/*
 * Computes vector lengths on demand and keeps them in two caches, where -1 marks a value not yet
 * computed. getLength builds on getSquaredLength, and normalize and angleTo build on getLength.
 * rotated goes through the whole-degree matrix, while angleTo calls the math library. The stream
 * operators at the end serve float vectors only.
 */
#include "Geometry/Vector2.h"

#include <cmath>
#include <string>
#include <type_traits>

#include "Geometry/FloatHelpers.h"
#include "Geometry/RotationMatrix.h"
#include "utils/StringTools.h"

namespace mivop
{
    template <class T>
    float Vector2<T>::getSquaredLength() const
    {
        // Squares of int components leave the range of int beyond 46,340: those go in double.
        if (cachedSquaredLength == -1.f && std::is_integral<T>::value)
            cachedSquaredLength = static_cast<float>(double(x) * x + double(y) * y);
        else if (cachedSquaredLength == -1.f)
            cachedSquaredLength = static_cast<float>(x * x + y * y);
        return cachedSquaredLength;
    }

    template <class T>
    float Vector2<T>::getLength() const
    {
        if (cachedLength == -1.f)
            cachedLength = std::sqrt(getSquaredLength());
        return cachedLength;
    }

    template <>
    float Vector2<float>::normalize()
    {
        const float length = getLength();
        if (length == 0.f)
            return 0.f;
        x /= length;
        y /= length;
        // Leftovers of rounding on an axis-aligned vector become exact zeros.
        if (isNearZero(x))
            x = 0.f;
        if (isNearZero(y))
            y = 0.f;
        // The components were written directly, without setX or setY, so the caches would
        // otherwise still hold the old length.
        cachedLength = 1.f;
        cachedSquaredLength = 1.f;
        return length;
    }

    template <>
    float Vector2<int>::normalize()
    {
        const float length = getLength();
        if (length == 0.f)
            return 0.f;
        // A nonzero int vector is at least 1 long, so the divisor is not 0 here. (0, -7) becomes
        // (0, -1), while (3, 4) is divided by 5 and becomes (0, 0).
        const int divisor = toIntClamped(length);
        x /= divisor;
        y /= divisor;
        cachedLength = 1.f;
        cachedSquaredLength = 1.f;
        return length;
    }

    template <class T>
    Vector2<T> Vector2<T>::rotated(float angle) const
    {
        // The fraction of the angle is lost in both instances: in this cast for int, in the
        // table's fold for float.
        return RotationMatrix<T>(static_cast<T>(angle)).transform(*this);
    }

    template <class T>
    float Vector2<T>::angleTo(const Vector2& other) const
    {
        // Copies, so that neither vector's caches change.
        const Vector2 first(*this);
        const Vector2 second(other);
        const float lengths = first.getLength() * second.getLength();
        if (lengths == 0.f)
            return 0.f;
        float cosine = static_cast<float>(first.dot(second)) / lengths;
        // Rounding can push parallel vectors just past 1, where acos has no value.
        if (cosine > 1.f)
            cosine = 1.f;
        else if (cosine < -1.f)
            cosine = -1.f;
        return std::acos(cosine) * 180.f / pi;
    }

    std::ostream& operator<<(std::ostream& stream, const Vector2<float>& vector)
    {
        return stream << "{ x " << vector.getX() << " y " << vector.getY() << " }";
    }

    std::istream& operator>>(std::istream& stream, Vector2<float>& vector)
    {
        std::string word;
        // The brace is tested before the next read, so words after "}" stay in the stream for the
        // caller.
        while (word != "}" && stream >> word)
        {
            if (word != "x" && word != "y")
                continue;
            const bool isX = word == "x";
            if (!(stream >> word))
                break;
            // Starting from the current component keeps the value defined even if the conversion
            // writes nothing.
            float value = isX ? vector.getX() : vector.getY();
            tools::fromString(value, word, std::fixed);
            if (isX)
                vector.setX(value);
            else
                vector.setY(value);
        }
        return stream;
    }

    // The members defined in this file exist for int and float; a bool vector has just the
    // header's inline ones.
    template class Vector2<int>;
    template class Vector2<float>;
}
