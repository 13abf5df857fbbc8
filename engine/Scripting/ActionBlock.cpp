/*
 * Turns the words of an action's script block into values and writes them back as tabbed key
 * lines. An action passes a key handler to readActionWords and calls these readers from it, while
 * its writeBody calls the writers. The readers take a value and leave the stream at what follows,
 * so the next key can be read from there.
 */
#include "Scripting/ActionBlock.h"

#include <sstream>

#include "Particles/ParticleBlock.h"
#include "Scripting/EntityAction.h"
#include "utils/Scriptable.h"
#include "utils/StringTools.h"

namespace mivom
{
    void readFloatWord(std::istream& stream, float& value)
    {
        // Reading through a word keeps a malformed number from failing the stream, which would end
        // readActionWords before the block's "}".
        std::string word;
        if (stream >> word)
            tools::fromString(value, word, std::fixed);
    }

    void readIntWord(std::istream& stream, int& value)
    {
        std::string word;
        if (stream >> word)
            tools::fromString(value, word);
    }

    void readFlagWord(std::istream& stream, bool& flag)
    {
        std::string word;
        if (stream >> word)
            flag = word == "1";
    }

    void readWord(std::istream& stream, std::string& text)
    {
        std::string word;
        if (stream >> word)
            text = word;
    }

    void readTextLine(std::istream& stream, std::string& text)
    {
        std::string line;
        tools::getLine(stream, line, false);
        tools::trim(line);
        // The outermost quotes count: say "hi" now has them at 4 and 7, so the two characters from
        // 5 give hi. A lone quote gives an empty text.
        const std::string::size_type first = line.find('"');
        if (first != std::string::npos)
        {
            const std::string::size_type last = line.rfind('"');
            line = last > first ? line.substr(first + 1, last - first - 1) : std::string();
        }
        text = line;
    }

    void readBasisWord(std::istream& stream, int& basis)
    {
        std::string word;
        if (!(stream >> word))
            return;
        if (word == "LOCAL")
            basis = LocalBasis;
        else if (word == "WORLD")
            basis = WorldBasis;
    }

    const char* basisWord(int basis)
    {
        return basis == LocalBasis ? "LOCAL" : "WORLD";
    }

    void writeFloatKey(std::ostream& stream, const char* key, float value)
    {
        stream << '\t' << key << ' ' << floatText(value) << '\n';
    }

    void writeIntKey(std::ostream& stream, const char* key, int value)
    {
        stream << '\t' << key << ' ' << value << '\n';
    }

    void writeFlagKey(std::ostream& stream, const char* key, bool flag)
    {
        stream << '\t' << key << ' ' << (flag ? 1 : 0) << '\n';
    }

    void writeWordKey(std::ostream& stream, const char* key, const std::string& word)
    {
        stream << '\t' << key << ' ' << word << '\n';
    }

    void writeVectorKey(std::ostream& stream, const char* key, const mivop::Vector2<float>& vector)
    {
        stream << '\t' << key << ' ';
        writeVector2(stream, vector);
        stream << '\n';
    }

    void writeTextKey(std::ostream& stream, const char* key, const std::string& text)
    {
        // Inner quotes need no escaping, because readTextLine cuts at the first and the last one.
        stream << '\t' << key << " \"" << text << "\"\n";
    }

    void writeIndented(std::ostream& stream, tools::Scriptable& block)
    {
        // The block is written to memory first, so nested blocks gain one tab per level; an empty
        // body writes nothing.
        std::ostringstream text;
        block.writeBody(text);
        std::istringstream lines(text.str());
        std::string line;
        while (std::getline(lines, line))
            stream << '\t' << line << '\n';
    }
}
