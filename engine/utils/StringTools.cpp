#include "utils/StringTools.h"

#include "utils/ScriptBuffer.h"

namespace tools
{
    namespace
    {
        const char* const whitespace = " \t\n\v\f\r";

        // The searches below test characters against their sets by hand: the library's
        // find_first_of and its kin call memchr once per character, which costs more than
        // the rest of reading a script line.

        bool isWhitespace(char c)
        {
            return c == ' ' || (c >= '\t' && c <= '\r');
        }

        bool isBlank(char c)
        {
            return c == ' ' || c == '\t';
        }

        /// The first character at or after start for which test holds.
        template <class Test>
        std::string_view::size_type findIf(std::string_view text, std::string_view::size_type start, Test test)
        {
            for (std::string_view::size_type at = start; at < text.size(); ++at)
                if (test(text[at]))
                    return at;
            return std::string_view::npos;
        }

        /// The first character at or after start that is (or, with inSet false, is not) in set.
        std::string_view::size_type findFrom(std::string_view text, std::string_view set, bool inSet,
                                             std::string_view::size_type start)
        {
            // Blanks are the delimiters of nearly every call.
            if (set.size() == 2 && set[0] == ' ' && set[1] == '\t')
                return findIf(text, start, [inSet](char c) { return isBlank(c) == inSet; });
            return findIf(text, start, [set, inSet](char c) { return (set.find(c) != std::string_view::npos) == inSet; });
        }

        std::string_view::size_type findBlank(std::string_view text)
        {
            for (std::string_view::size_type at = 0; at < text.size(); ++at)
                if (isBlank(text[at]))
                    return at;
            return std::string_view::npos;
        }
    }

    std::string getLine(std::istream& stream, std::string& line, bool keepComments)
    {
        const std::string_view read = ScriptBuffer::readLine(stream, line, keepComments);
        if (read.data() == line.data())
            line.resize(read.size());
        else
            line.assign(read);
        return line;
    }

    std::string& trimRight(std::string& text)
    {
        std::string::size_type end = text.size();
        while (end > 0 && isWhitespace(text[end - 1]))
            --end;
        text.erase(end);
        return text;
    }

    std::string& trimLeft(std::string& text)
    {
        std::string::size_type first = 0;
        while (first < text.size() && isWhitespace(text[first]))
            ++first;
        text.erase(0, first);
        return text;
    }

    std::string& trim(std::string& text)
    {
        return trimLeft(trimRight(text));
    }

    std::vector<std::string> split(std::string_view delimiters, std::string_view text)
    {
        std::vector<std::string> pieces;
        for (std::string_view piece = takeWord(text, delimiters); !piece.empty(); piece = takeWord(text, delimiters))
            pieces.emplace_back(piece);
        return pieces;
    }

    std::string_view takeWord(std::string_view& text, std::string_view delimiters)
    {
        const std::string_view::size_type begin = findFrom(text, delimiters, false, 0);
        if (begin == std::string_view::npos)
        {
            text = text.substr(text.size());
            return text;
        }
        const std::string_view::size_type end = findFrom(text, delimiters, true, begin);
        const std::string_view word = text.substr(begin, end == std::string_view::npos ? end : end - begin);
        text = end == std::string_view::npos ? text.substr(text.size()) : text.substr(end + 1);
        return word;
    }

    int countOccurrences(std::string_view pattern, std::string_view text)
    {
        if (pattern.empty())
            return 0;
        int count = 0;
        for (std::string_view::size_type at = text.find(pattern); at != std::string_view::npos;
             at = text.find(pattern, at + pattern.size()))
            ++count;
        return count;
    }

    std::string firstWord(std::string_view text)
    {
        return std::string(firstWordView(text));
    }

    std::string_view firstWordView(std::string_view text)
    {
        return takeWord(text, whitespace);
    }

    bool splitKeyValue(std::string_view line, std::string& key, std::string& value)
    {
        std::string_view keyView;
        std::string_view valueView;
        const bool split = splitKeyValue(line, keyView, valueView);
        key.assign(keyView);
        value.assign(valueView);
        return split;
    }

    bool splitKeyValue(std::string_view line, std::string_view& key, std::string_view& value)
    {
        const std::string_view::size_type blank = findBlank(line);
        key = trimmed(line.substr(0, blank));
        value = blank == std::string_view::npos ? std::string_view() : trimmed(line.substr(blank + 1));
        return blank != std::string_view::npos;
    }
}
