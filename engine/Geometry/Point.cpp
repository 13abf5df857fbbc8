/*
 * Writes a point as text and reads it back word by word. The reader holds one word at a time and
 * hands it on from the optional brace to x and then to y, so a missing coordinate keeps its old
 * value.
 */
#include "Geometry/Point.h"

#include <string>

#include "utils/StringTools.h"

namespace mivop
{
    template <class T>
    std::ostream& Point<T>::write(std::ostream& stream) const
    {
        return stream << " { x " << static_cast<float>(x) << " y " << static_cast<float>(y) << " }";
    }

    template <class T>
    std::istream& Point<T>::read(std::istream& stream)
    {
        std::string word;
        if (!(stream >> word))
            return stream;
        const bool braced = word == "{";
        if (braced && !(stream >> word))
            return stream;
        if (word == "x")
        {
            if (!(stream >> word))
                return stream;
            tools::fromString(x, word, std::fixed);
            if (!(stream >> word))
                return stream;
        }
        if (word == "y")
        {
            if (!(stream >> word))
                return stream;
            tools::fromString(y, word, std::fixed);
        }
        // A point written with braces takes its own closing brace, so that a list it
        // stands in is not ended by it.
        if (braced && word != "}" && stream.good())
        {
            // Peeking leaves anything but a closing brace in the stream for the next reader.
            stream >> std::ws;
            if (stream.good() && stream.peek() == '}')
                stream >> word;
        }
        return stream;
    }

    // The template bodies live in this file, so other coordinate types need their own line here to
    // link.
    template class Point<int>;
    template class Point<float>;
}
