#include "utils/StringTools.h"

#include <cstring>

namespace tools
{
    namespace
    {
        const char* const whitespace = " \t\n\v\f\r";
    }

    std::string getLine(std::istream& stream, std::string& line, bool keepComments)
    {
        line.clear();
        std::getline(stream, line);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!keepComments)
        {
            const std::string::size_type comment = line.find("//");
            if (comment != std::string::npos)
                line.erase(comment);
        }
        return line;
    }

    std::string& trimRight(std::string& text)
    {
        const std::string::size_type last = text.find_last_not_of(whitespace);
        text.erase(last == std::string::npos ? 0 : last + 1);
        return text;
    }

    std::string& trimLeft(std::string& text)
    {
        text.erase(0, text.find_first_not_of(whitespace));
        return text;
    }

    std::string& trim(std::string& text)
    {
        return trimLeft(trimRight(text));
    }

    std::vector<std::string> split(std::string delimiters, std::string text)
    {
        std::vector<std::string> pieces;
        std::string::size_type start = 0;
        while (start < text.size())
        {
            const std::string::size_type end = text.find_first_of(delimiters, start);
            if (end == std::string::npos)
            {
                pieces.push_back(text.substr(start));
                break;
            }
            if (end > start)
                pieces.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return pieces;
    }

    int countOccurrences(const std::string& pattern, const std::string& text)
    {
        if (pattern.empty())
            return 0;
        int count = 0;
        for (std::string::size_type at = text.find(pattern); at != std::string::npos;
             at = text.find(pattern, at + pattern.size()))
            ++count;
        return count;
    }

    bool startsWith(const std::string& text, const std::string& prefix)
    {
        return text.compare(0, prefix.size(), prefix) == 0;
    }

    std::string firstWord(const std::string& text)
    {
        const std::string::size_type begin = text.find_first_not_of(whitespace);
        if (begin == std::string::npos)
            return std::string();
        const std::string::size_type end = text.find_first_of(whitespace, begin);
        return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    }

    bool splitKeyValue(const std::string& line, std::string& key, std::string& value)
    {
        const std::string::size_type blank = line.find_first_of(" \t");
        key = line.substr(0, blank);
        value = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        trim(key);
        trim(value);
        return blank != std::string::npos;
    }
}
