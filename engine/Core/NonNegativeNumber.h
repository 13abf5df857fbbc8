#ifndef MIVOM_NONNEGATIVENUMBER_H
#define MIVOM_NONNEGATIVENUMBER_H

#include <ios>
#include <string>

#include "utils/StringTools.h"

namespace mivom
{
    /// Reads an unsigned number from text with the manipulator applied first; a text that
    /// starts (after blanks) with a minus sign is refused, since the stream would wrap it
    /// round to a huge number. False, and out unchanged, when no number could be read.
    template <class T>
    bool parseNonNegative(T& out, const std::string& text, std::ios_base& (*manipulator)(std::ios_base&))
    {
        std::string number = text;
        if (tools::trimLeft(number).empty() || number[0] == '-')
            return false;
        return tools::fromString(out, number, manipulator);
    }
}

#endif
