#ifndef TOOLS_SCRIPTBUFFER_H
#define TOOLS_SCRIPTBUFFER_H

#include <cstring>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>
#include <typeinfo>

namespace tools
{
    /// The whole text of a script file in memory, read through a std::istream like any
    /// other stream. Block readers that read words keep working on it, and the script
    /// reader takes its lines as views into the text: no line is copied, and stepping back
    /// (tellg, seekg) only moves a pointer.
    ///
    /// Typical use: ScriptBuffer buffer(std::move(text)); std::istream stream(&buffer);
    /// then readLine(stream, storage) until the stream fails.
    class ScriptBuffer : public std::streambuf
    {
    public:
        /// A buffer reading the given text from its start.
        explicit ScriptBuffer(std::string text);

        ScriptBuffer(const ScriptBuffer&) = delete;
        ScriptBuffer& operator=(const ScriptBuffer&) = delete;

        /// Reads the next line of the stream as std::getline does (the '\n' consumed, not
        /// kept; eofbit at a last line without '\n'; failbit and an empty line once nothing
        /// is left), drops a trailing '\r' and, unless keepComments, cuts the line at its
        /// first "//". The view points into the text when the stream reads a ScriptBuffer,
        /// else into storage; it stays valid until storage or the buffer changes.
        static std::string_view readLine(std::istream& stream, std::string& storage, bool keepComments = false);

    protected:
        pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
        pos_type seekpos(pos_type position, std::ios_base::openmode which) override;
        std::streamsize showmanyc() override;

    private:
        /// The line at the read position, which moves past it; false at the end of the text.
        bool takeLine(std::string_view& line, bool& ended);

        /// readLine for a stream that reads another buffer, or that is not good.
        static std::string_view readOtherLine(std::istream& stream, std::string& storage);

        std::string text;
    };

    // The script reader calls these for every line: they are inline.

    inline std::string_view ScriptBuffer::readLine(std::istream& stream, std::string& storage, bool keepComments)
    {
        std::string_view line;
        std::streambuf* buffer = stream.rdbuf();
        bool ended = false;
        if (!buffer || typeid(*buffer) != typeid(ScriptBuffer) || !stream.good())
            line = readOtherLine(stream, storage);
        else if (!static_cast<ScriptBuffer*>(buffer)->takeLine(line, ended))
            stream.setstate(std::ios_base::eofbit | std::ios_base::failbit);
        else if (ended)
            stream.setstate(std::ios_base::eofbit);

        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (keepComments || line.empty())
            return line;
        // Cut at the first "//".
        const char* const begin = line.data();
        const char* const end = begin + line.size();
        for (const char* slash = static_cast<const char*>(std::memchr(begin, '/', line.size())); slash;
             slash = static_cast<const char*>(std::memchr(slash + 1, '/', static_cast<std::size_t>(end - slash - 1))))
            if (slash + 1 < end && slash[1] == '/')
                return line.substr(0, static_cast<std::size_t>(slash - begin));
        return line;
    }

    inline bool ScriptBuffer::takeLine(std::string_view& line, bool& ended)
    {
        char* begin = gptr();
        char* end = egptr();
        if (begin == end)
            return false;
        char* newline = static_cast<char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)));
        ended = newline == nullptr;
        char* lineEnd = ended ? end : newline;
        line = std::string_view(begin, static_cast<std::size_t>(lineEnd - begin));
        setg(eback(), ended ? end : newline + 1, end);
        return true;
    }
}

#endif
