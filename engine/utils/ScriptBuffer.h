#ifndef TOOLS_SCRIPTBUFFER_H
#define TOOLS_SCRIPTBUFFER_H

#include <istream>
#include <streambuf>
#include <string>
#include <string_view>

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

        std::string text;
    };
}

#endif
