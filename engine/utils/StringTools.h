#ifndef TOOLS_STRINGTOOLS_H
#define TOOLS_STRINGTOOLS_H

#include <cstdint>
#include <cstring>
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
        // Characters above the blank are no whitespace: one comparison for most of them.
        const auto isWhitespace = [](char c)
        { return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || (c >= '\t' && c <= '\r')); };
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

    /// Number of non-overlapping occurrences of a non-empty pattern in text.
    int countOccurrences(std::string_view pattern, std::string_view text);

    /// text == other, with their first characters compared before the library's compare:
    /// words of one length mostly differ there.
    inline bool sameText(std::string_view text, std::string_view other)
    {
        return text.size() == other.size() && (text.empty() || (text[0] == other[0] && text == other));
    }

    /// True when text starts with prefix.
    inline bool startsWith(std::string_view text, std::string_view prefix)
    {
        return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
    }

    /// The first blank-separated word of text (empty when there is none).
    std::string firstWord(std::string_view text);

    /// The same as a view into text.
    std::string_view firstWordView(std::string_view text);

    /// The place of the first blank or tab in text, or its size when there is none.
    inline std::string_view::size_type firstBlank(std::string_view text)
    {
        const std::string_view::size_type size = text.size();
        std::string_view::size_type at = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        // Eight characters at a time: XOR turns a blank (or a tab) into a zero byte, and
        // (x - 0x01..) & ~x & 0x80.. flags zero bytes, the lowest of them exactly.
        const std::uint64_t ones = 0x0101010101010101ull;
        const std::uint64_t highs = 0x8080808080808080ull;
        for (; size - at >= 8; at += 8)
        {
            std::uint64_t word;
            std::memcpy(&word, text.data() + at, sizeof word);
            const std::uint64_t spaces = word ^ (ones * ' ');
            const std::uint64_t tabs = word ^ (ones * '\t');
            const std::uint64_t found = (((spaces - ones) & ~spaces) | ((tabs - ones) & ~tabs)) & highs;
            if (found)
                return at + static_cast<std::string_view::size_type>(__builtin_ctzll(found)) / 8;
        }
#endif
        for (; at < size; ++at)
            if (text[at] == ' ' || text[at] == '\t')
                return at;
        return size;
    }

    /// takeWord with blanks (space, tab) as the delimiters, inline for the script reader.
    inline std::string_view takeBlankWord(std::string_view& text)
    {
        const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
        const std::string_view::size_type size = text.size();
        std::string_view::size_type begin = 0;
        while (begin < size && isBlank(text[begin]))
            ++begin;
        const std::string_view::size_type end = begin + firstBlank(text.substr(begin));
        const std::string_view word(text.data() + begin, end - begin);
        text.remove_prefix(end < size ? end + 1 : size);
        return word;
    }

    /// Splits a "key value" line at its first blank or tab, both parts trimmed; false when
    /// there is none (the whole line is then the key and the value is empty).
    bool splitKeyValue(std::string_view line, std::string& key, std::string& value);

    /// The same as views into line.
    inline bool splitKeyValue(std::string_view line, std::string_view& key, std::string_view& value)
    {
        const std::string_view::size_type blank = firstBlank(line);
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
