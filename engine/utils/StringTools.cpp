/*
 * Cuts script text into lines, words and key/value pairs. The work is done on views by takeWord
 * and the inline helpers of the header; split, firstWord and the string form of splitKeyValue copy
 * those views into strings. The trim functions instead edit the caller's string and return a
 * reference to it.
 */
#include "utils/StringTools.h"

#include <algorithm>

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
            // The characters from \t to \r are consecutive codes (9 to 13), so one range test
            // covers \t, \n, \v, \f and \r.
            return c == ' ' || (c >= '\t' && c <= '\r');
        }
    }

    std::string getLine(std::istream& stream, std::string& line, bool keepComments)
    {
        const std::string_view read = ScriptBuffer::readLine(stream, line, keepComments);
        // The view may already lie at the start of line's own storage; then cutting the length is
        // enough and nothing is copied.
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
        // Cutting the right end first leaves trimLeft fewer characters to move down.
        return trimLeft(trimRight(text));
    }

    std::vector<std::string> split(std::string_view delimiters, std::string_view text)
    {
        std::vector<std::string> pieces;
        // An empty piece can serve as the end mark because takeWord skips leading delimiters: "a
        // b" split at blanks gives "a" and "b", with no empty piece between them.
        for (std::string_view piece = takeWord(text, delimiters); !piece.empty(); piece = takeWord(text, delimiters))
            pieces.emplace_back(piece);
        return pieces;
    }

    std::string_view takeWord(std::string_view& text, std::string_view delimiters)
    {
        // Blanks are the delimiters of nearly every call.
        if (delimiters.size() == 2 && delimiters[0] == ' ' && delimiters[1] == '\t')
            return takeBlankWord(text);
        const std::string_view::size_type size = text.size();
        std::string_view::size_type begin = 0;
        std::string_view::size_type end = 0;
        const auto isDelimiter = [delimiters](char c) { return delimiters.find(c) != std::string_view::npos; };
        while (begin < size && isDelimiter(text[begin]))
            ++begin;
        for (end = begin; end < size && !isDelimiter(text[end]);)
            ++end;
        const std::string_view word = text.substr(begin, end - begin);
        // One delimiter after the word goes too. With "," as delimiter, "a,b" yields "a" and
        // leaves "b"; the next call has end 1, and the minimum keeps the cut at size 1 instead of
        // running past the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        return word;
    }

    int countOccurrences(std::string_view pattern, std::string_view text)
    {
        // An empty pattern would be found again at the same place forever, as the search advances
        // by the pattern's size.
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
        // Only the local copy of the view is advanced; the caller's text stays whole.
        return takeWord(text, whitespace);
    }

    bool splitKeyValue(std::string_view line, std::string& key, std::string& value)
    {
        std::string_view keyView;
        std::string_view valueView;
        // View arguments select the inline overload, so this is no recursion. The line must not
        // lie in key's storage, because assigning key would overwrite it before value is copied.
        const bool split = splitKeyValue(line, keyView, valueView);
        key.assign(keyView);
        value.assign(valueView);
        return split;
    }


}
