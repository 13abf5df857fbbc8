/*
 * Writes a weighted point as text and reads it back, for int and float. The reader takes the
 * weight in its outer loop and the coordinates in an inner one that runs to the closing brace, so
 * a weight placed after a coordinate is skipped like an unknown word.
 */
#include "Geometry/PoundedPoint.h"

#include <cstdlib>
#include <string>

#include "Geometry/FloatHelpers.h"

namespace mivop
{
    namespace
    {
        /// A coordinate read as a number: an int one is held inside the range of int.
        template <class T>
        T toCoordinate(double value);

        template <>
        int toCoordinate<int>(double value)
        {
            return toIntClamped(value);
        }

        template <>
        float toCoordinate<float>(double value)
        {
            return static_cast<float>(value);
        }
    }

    template <class T>
    std::ostream& PoundedPoint<T>::write(std::ostream& stream) const
    {
        return stream << " { " << " pound " << pound << " " << "x " << static_cast<float>(this->x)
                      << " y " << static_cast<float>(this->y) << " } ";
    }

    template <class T>
    std::istream& PoundedPoint<T>::read(std::istream& stream)
    {
        std::string word;
        while (word != "}")
        {
            if (!(stream >> word))
                return stream;
            if (word == "{" && !(stream >> word))
                return stream;
            if (word == "pound")
            {
                T weight;
                // Reading into a local keeps the old weight when the text holds no number here;
                // the stream is then left failed.
                if (!(stream >> weight))
                    return stream;
                pound = weight;
                continue;
            }
            // The coordinates, in any order, up to the closing brace.
            while (word != "}")
            {
                if (word == "{" && !(stream >> word))
                    return stream;
                if (word == "x" || word == "y")
                {
                    const bool isX = word == "x";
                    if (!(stream >> word))
                        return stream;
                    // atof gives 0 for a word that is not a number, so such a coordinate becomes 0
                    // without failing the stream.
                    const T value = toCoordinate<T>(std::atof(word.c_str()));
                    (isX ? this->x : this->y) = value;
                }
                // Moves past the value just used or a word not known, but keeps a closing brace so
                // that both loops end.
                if (word != "}" && !(stream >> word))
                    return stream;
            }
        }
        return stream;
    }

    template class PoundedPoint<int>;
    template class PoundedPoint<float>;
}
