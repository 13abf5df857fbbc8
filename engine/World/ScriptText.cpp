/*
 * Splits script text into words with comments removed, and lets a reader step back to a word's
 * start or pass over a whole block.
 */
#include "World/ScriptText.h"

#include <limits>

namespace mivom
{
    bool readWord(std::istream& stream, std::string& word, std::streampos* start)
    {
        for (;;)
        {
            // Blanks go first so that start falls on the word itself.
            stream >> std::ws;
            if (start)
                *start = stream.tellg();
            if (!(stream >> word))
                return false;
            const std::string::size_type comment = word.find("//");
            if (comment == std::string::npos)
                return true;
            // The line end is still unread here, so "abc//" gives "abc" without losing the next
            // line.
            stream.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            if (comment > 0)
            {
                word.erase(comment);
                return true;
            }
        }
    }

    void rewindTo(std::istream& stream, std::streampos position)
    {
        // Needed first, because seekg does nothing on a failed stream.
        stream.clear();
        stream.seekg(position);
    }

    void skipBlockWords(std::istream& stream)
    {
        // For "a { b } }" the depth goes 1, 2, 1, 0.
        int depth = 1;
        std::string word;
        while (depth > 0 && readWord(stream, word))
        {
            if (word == "{")
                ++depth;
            else if (word == "}")
                --depth;
        }
    }

    std::string editorFileBanner(const std::string& title)
    {
        const std::string rule(63, '_');
        return "//" + rule + "\n//|\n//|\n//|\t\t\t" + title + "\n//|\n//|\n//|" + rule + "\n\n";
    }
}
