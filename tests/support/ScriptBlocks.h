#ifndef TESTS_SUPPORT_SCRIPTBLOCKS_H
#define TESTS_SUPPORT_SCRIPTBLOCKS_H

#include <istream>
#include <sstream>
#include <string>

#include "utils/ScriptFactory.h"

namespace testing_support
{
    /// The lines of a block after its header and "{", as the factory leaves the stream for
    /// a readBody.
    inline std::istringstream bodyOf(const std::string& block)
    {
        std::istringstream stream(block);
        std::string line;
        std::getline(stream, line);
        std::getline(stream, line);
        return stream;
    }

    /// Reads the stream line by line through the script factory, as it reads a file, until a
    /// line yields an object; null when the stream ends first. The caller owns the object,
    /// and the stream stands after the object's block.
    inline tools::Scriptable* readObject(std::istream& input)
    {
        tools::Scriptable* object = nullptr;
        std::string previous;
        while (!object && input)
            previous = tools::ScriptFactory::getInstance()->readLine(input, &object, previous);
        return object;
    }
}

#endif
