#ifndef TOOLS_FILECHECKS_H
#define TOOLS_FILECHECKS_H

#include <cstdint>
#include <string>

class TiXmlDocument;

namespace tools
{
    /// What a reader finds at a path before it opens it.
    enum class FileCheck
    {
        Regular,    ///< a regular file within the size limit
        Missing,    ///< nothing there, or the path cannot be inspected
        NotRegular, ///< a folder, a device, a pipe or a socket
        TooLarge    ///< a regular file over the size limit
    };

    /// The largest data file the engine reads (scripts, XML files): far above any real one,
    /// low enough that a hostile file cannot exhaust the memory.
    const std::uintmax_t maxDataFileBytes = std::uintmax_t(64) << 20;

    /// The deepest element nesting accepted in an XML file: the XML parser recurses once per
    /// level, so deeper files would take seconds or overflow the stack.
    const int maxXmlDepth = 4096;

    /// Inspects the path (links followed) without opening it.
    FileCheck checkRegularFile(const std::string& path, std::uintmax_t maxBytes = maxDataFileBytes);

    /// A few words for a refusal, to end a one-line report ("not a regular file").
    const char* describeFileCheck(FileCheck check);

    /// The deepest element nesting of an XML text, found by a scan that does not parse:
    /// comments, declarations and quoted attribute values are skipped.
    int xmlNestingDepth(const std::string& text);

    /// Loads an XML file into the document, after checking that it is a regular file of at
    /// most maxDataFileBytes that nests no deeper than maxXmlDepth. A file that is missing or
    /// not a regular file fails quietly, as an unreadable file does; a file too large or too
    /// deep fails with one line on the error stream.
    bool loadXmlFile(TiXmlDocument& document, const std::string& path);

    /// True when a name taken from data can name a file inside the folder it is meant for:
    /// not empty, no separator ('/' or '\\'), no "..", no drive prefix ("C:") and no NUL.
    bool isPlainFileName(const std::string& name);
}

#endif
