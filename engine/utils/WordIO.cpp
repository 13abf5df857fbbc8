/*
 * Reads and writes single values as text, with each reader taking one blank-delimited word from
 * the stream and converting it by itself. The writers add no separator, so the caller must put a
 * blank between two values for the readers to tell them apart.
 */
#include "utils/WordIO.h"

#include <cstdlib>
#include <string>

namespace mivom
{
    namespace
    {
        long readWordAsLong(std::istream& stream)
        {
            std::string word;
            stream >> word;
            // atol gives 0 for a word that doesn't start with a number, so an empty word at the
            // end of the stream reads as 0 too.
            return std::atol(word.c_str());
        }
    }

    std::istream& readBool(std::istream& stream, bool& value)
    {
        std::string word;
        stream >> word;
        value = word != "0";
        return stream;
    }

    std::ostream& writeBool(std::ostream& stream, const bool& value)
    {
        return stream << (value ? "1" : "0");
    }

    std::istream& readUint8(std::istream& stream, sf::Uint8& value)
    {
        // Only the low 8 bits are kept: 300 becomes 44 and -1 becomes 255.
        value = static_cast<sf::Uint8>(readWordAsLong(stream));
        return stream;
    }

    std::istream& readInt16(std::istream& stream, short& value)
    {
        value = static_cast<short>(readWordAsLong(stream));
        return stream;
    }

    std::istream& readInt32(std::istream& stream, int& value)
    {
        value = static_cast<int>(readWordAsLong(stream));
        return stream;
    }

    std::ostream& writeUint8(std::ostream& stream, const sf::Uint8& value)
    {
        return stream << static_cast<unsigned>(value);
    }

    std::ostream& writeUint16(std::ostream& stream, const unsigned short& value)
    {
        return stream << value;
    }

    std::ostream& writeInt32(std::ostream& stream, const long& value)
    {
        return stream << value;
    }

    std::ostream& writeZeroFlag(std::ostream& stream, const int& value)
    {
        return stream << (value == 0 ? 1 : 0);
    }

    std::istream& readBlendMode(std::istream& stream, BlendMode& mode)
    {
        std::string word;
        stream >> word;
        // The comparison is exact and case-sensitive, so "add" falls through to BlendNone.
        if (word == "Alpha")
            mode = BlendAlpha;
        else if (word == "Add")
            mode = BlendAdd;
        else if (word == "Multiply")
            mode = BlendMultiply;
        else
            mode = BlendNone;
        return stream;
    }
}
