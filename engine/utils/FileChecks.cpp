/*
 * Checks data files before they are used: the path is inspected first, then the raw text of an XML
 * file is scanned for nesting, and only then does TinyXML parse it. loadXmlFile runs these steps
 * in that order and stops at the first refusal. isPlainFileName stands apart: it judges a name by
 * its characters and does not touch the disk.
 */
#include "utils/FileChecks.h"

#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "utils/Logger.h"

namespace tools
{
    FileCheck checkRegularFile(const std::string& path, std::uintmax_t maxBytes)
    {
        std::error_code error;
        // The overloads taking an error_code report a failure through it instead of throwing.
        const std::filesystem::file_status status = std::filesystem::status(path, error);
        if (error || !std::filesystem::exists(status))
            return FileCheck::Missing;
        if (!std::filesystem::is_regular_file(status))
            return FileCheck::NotRegular;
        // The size can fail to be read even after a good status, for instance when the file is
        // removed in between; that counts as missing.
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (error)
            return FileCheck::Missing;
        // A file of exactly maxBytes still passes.
        return size > maxBytes ? FileCheck::TooLarge : FileCheck::Regular;
    }

    const char* describeFileCheck(FileCheck check)
    {
        switch (check)
        {
        case FileCheck::Regular:
            return "a regular file";
        case FileCheck::Missing:
            return "Failed to open file";
        case FileCheck::NotRegular:
            return "not a regular file";
        case FileCheck::TooLarge:
            return "file too large";
        }
        // Reached only by a value outside the enumeration.
        return "";
    }

    int xmlNestingDepth(const std::string& text)
    {
        int depth = 0;
        int deepest = 0;
        const std::size_t size = text.size();
        std::size_t i = 0;
        // For "<a><b/></a>", <a> raises depth and deepest to 1, <b/> lifts deepest to 2 but leaves
        // depth at 1, and </a> brings depth back to 0, so the result is 2.
        while (i < size)
        {
            if (text[i] != '<')
            {
                ++i;
                continue;
            }
            if (text.compare(i, 4, "<!--") == 0)
            {
                const std::size_t end = text.find("-->", i + 4);
                // An unclosed comment takes up the rest of the text and so ends the scan.
                i = end == std::string::npos ? size : end + 3;
                continue;
            }
            const char next = i + 1 < size ? text[i + 1] : '\0';
            const bool closing = next == '/';
            const bool opening = !closing && next != '?' && next != '!';
            // Walk to the end of the tag, past quoted attribute values.
            std::size_t j = i + 1;
            char quote = '\0';
            for (; j < size; ++j)
            {
                const char c = text[j];
                if (quote)
                    quote = c == quote ? '\0' : quote;
                else if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '>')
                    break;
            }
            const bool selfClosing = j < size && j > i + 1 && text[j - 1] == '/';
            if (opening)
                deepest = std::max(deepest, depth + 1);
            // A stray closing tag leaves depth at 0; a negative depth would make later nesting
            // look shallower than it is.
            if (opening && !selfClosing)
                ++depth;
            else if (closing && depth > 0)
                --depth;
            i = j + 1;
        }
        return deepest;
    }

    bool loadXmlFile(TiXmlDocument& document, const std::string& path)
    {
        const FileCheck check = checkRegularFile(path);
        if (check == FileCheck::Missing || check == FileCheck::NotRegular)
            return false;
        if (check == FileCheck::TooLarge)
        {
            Logger::report(stderr, "Error while loading XML file %s : %s\n", path.c_str(), describeFileCheck(check));
            return false;
        }
        std::ifstream input(path.c_str(), std::ios::in | std::ios::binary);
        // If the file cannot be opened the text is empty and its depth is 0, so the failure comes
        // from LoadFile below.
        const std::string text((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
        if (xmlNestingDepth(text) > maxXmlDepth)
        {
            Logger::report(stderr, "Error while loading XML file %s : elements nested deeper than %d\n", path.c_str(),
                           maxXmlDepth);
            return false;
        }
        return document.LoadFile(path.c_str());
    }

    bool isPlainFileName(const std::string& name)
    {
        // The length 3 is needed because the literal contains a NUL: built without it, the string
        // would end there and NUL would not be searched for.
        if (name.empty() || name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
            return false;
        // Two dots are refused anywhere in the name, so "a..b" fails as well.
        if (name.find("..") != std::string::npos)
            return false;
        // Only a letter before the colon makes a drive prefix: "C:x" is refused, "1:x" is not.
        const bool drivePrefix = name.size() >= 2 && name[1] == ':' &&
                                 ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
        return !drivePrefix;
    }
}
