#ifndef TOOLS_STRINGTOOLS_H
#define TOOLS_STRINGTOOLS_H

#include <ios>
#include <istream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tools
{
    /// Reads up to the next '\n' into line (the '\n' is consumed, not stored) and drops a
    /// trailing '\r', so files written with either line ending read the same. At the end
    /// of the input line becomes empty. Unless keepComments, cuts line at its first "//".
    /// Returns a copy of line.
    std::string getLine(std::istream& stream, std::string& line, bool keepComments);

    /// Erases trailing whitespace (space, \t, \n, \v, \f, \r) in place.
    std::string& trimRight(std::string& text);

    /// Erases leading whitespace in place.
    std::string& trimLeft(std::string& text);

    /// Erases whitespace at both ends in place.
    std::string& trim(std::string& text);

    /// The part of text without the whitespace at both ends (no copy).
    inline std::string_view trimmed(std::string_view text)
    {
        const auto isWhitespace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        std::string_view::size_type first = 0;
        std::string_view::size_type end = text.size();
        while (first < end && isWhitespace(text[first]))
            ++first;
        while (end > first && isWhitespace(text[end - 1]))
            --end;
        return std::string_view(text.data() + first, end - first);
    }

    /// Cuts text at every character found in delimiters; empty pieces are dropped.
    std::vector<std::string> split(std::string_view delimiters, std::string_view text);

    /// Takes the first piece of text between characters of delimiters off its front and
    /// returns it (empty when only delimiters are left); text keeps what follows it.
    std::string_view takeWord(std::string_view& text, std::string_view delimiters);

    /// takeWord with blanks (space, tab) as the delimiters, inline for the script reader.
    inline std::string_view takeBlankWord(std::string_view& text)
    {
        const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
        const std::string_view::size_type size = text.size();
        std::string_view::size_type begin = 0;
        while (begin < size && isBlank(text[begin]))
            ++begin;
        std::string_view::size_type end = begin;
        while (end < size && !isBlank(text[end]))
            ++end;
        const std::string_view word(text.data() + begin, end - begin);
        text.remove_prefix(end < size ? end + 1 : size);
        return word;
    }

    /// Number of non-overlapping occurrences of a non-empty pattern in text.
    int countOccurrences(std::string_view pattern, std::string_view text);

    /// True when text starts with prefix.
    inline bool startsWith(std::string_view text, std::string_view prefix)
    {
        return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
    }

    /// The first blank-separated word of text (empty when there is none).
    std::string firstWord(std::string_view text);

    /// The same as a view into text.
    std::string_view firstWordView(std::string_view text);

    /// Splits a "key value" line at its first blank or tab, both parts trimmed; false when
    /// there is none (the whole line is then the key and the value is empty).
    bool splitKeyValue(std::string_view line, std::string& key, std::string& value);

    /// The same as views into line.
    inline bool splitKeyValue(std::string_view line, std::string_view& key, std::string_view& value)
    {
        // Characters above the blank are never blanks: one comparison for most of them.
        std::string_view::size_type blank = 0;
        while (blank < line.size() &&
               (static_cast<unsigned char>(line[blank]) > ' ' || (line[blank] != ' ' && line[blank] != '\t')))
            ++blank;
        if (blank == line.size())
        {
            key = trimmed(line);
            value = std::string_view();
            return false;
        }
        key = trimmed(line.substr(0, blank));
        value = trimmed(line.substr(blank + 1));
        return true;
    }

    /// Parses a number from text after applying the manipulator (std::dec, std::hex...).
    /// Text after a valid number is ignored. On failure value keeps what it held.
    template <class T>
    bool fromString(T& value, const std::string& text,
                    std::ios_base& (*manipulator)(std::ios_base&) = std::dec)
    {
        std::istringstream stream(text);
        T parsed{};
        stream >> manipulator >> parsed;
        if (stream.fail())
            return false;
        value = parsed;
        return true;
    }
}

#endif
