#ifndef MIVOM_WORDIO_H
#define MIVOM_WORDIO_H

#include <SFML/Config.hpp>
#include <istream>
#include <ostream>

#include "utils/BlendMode.h"

namespace mivom
{
    // Readers and writers of single values as blank-separated words of a stream.
    // Each reads one word with the stream's word extraction and returns the stream.

    /// False only for the word "0"; any other word, and no word at all, give true.
    std::istream& readBool(std::istream& stream, bool& value);

    /// Writes "1" or "0".
    std::ostream& writeBool(std::ostream& stream, const bool& value);

    /// The word's value by atol, truncated to 8 bits.
    std::istream& readUint8(std::istream& stream, sf::Uint8& value);

    /// The word's value by atol, truncated to 16 bits.
    std::istream& readInt16(std::istream& stream, short& value);

    /// The word's value by atol.
    std::istream& readInt32(std::istream& stream, int& value);

    /// Writes the value as a decimal number, not as a character.
    std::ostream& writeUint8(std::ostream& stream, const sf::Uint8& value);

    /// Writes the value as a decimal number.
    std::ostream& writeUint16(std::ostream& stream, const unsigned short& value);

    /// Writes the value as a decimal number.
    std::ostream& writeInt32(std::ostream& stream, const long& value);

    /// Writes 1 when the value is 0, else 0.
    std::ostream& writeZeroFlag(std::ostream& stream, const int& value);

    /// "Alpha", "Add" and "Multiply" give their modes; any other word gives BlendNone.
    std::istream& readBlendMode(std::istream& stream, BlendMode& mode);
}

#endif
