#ifndef TOOLS_SCRIPTBUFFER_H
#define TOOLS_SCRIPTBUFFER_H

#include <cstring>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>
#include <typeinfo>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

        /// The ScriptBuffer that the stream reads, or null.
        static ScriptBuffer* of(std::istream& stream);

        /// readLine for a loop over one stream: source is what of(stream) gave before the loop.
        /// Should the stream read another buffer since, the line is read as from any stream.
        static std::string_view readLine(std::istream& stream, ScriptBuffer* source, std::string& storage,
                                         bool keepComments = false);

    protected:
        pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
        pos_type seekpos(pos_type position, std::ios_base::openmode which) override;
        std::streamsize showmanyc() override;

    private:
        /// The line at the read position, which moves past it; false at the end of the text.
        /// slash: the line's first '/', or null.
        bool takeLine(std::string_view& line, const char*& slash, bool& ended);

        /// readLine for a stream that reads another buffer, or that is not good.
        static std::string_view readOtherLine(std::istream& stream, std::string& storage);

        std::string text;
    };

    // The script reader calls these for every line: they are inline.

    inline ScriptBuffer* ScriptBuffer::of(std::istream& stream)
    {
        std::streambuf* buffer = stream.rdbuf();
        return buffer && typeid(*buffer) == typeid(ScriptBuffer) ? static_cast<ScriptBuffer*>(buffer) : nullptr;
    }

    inline std::string_view ScriptBuffer::readLine(std::istream& stream, std::string& storage, bool keepComments)
    {
        return readLine(stream, of(stream), storage, keepComments);
    }

    inline std::string_view ScriptBuffer::readLine(std::istream& stream, ScriptBuffer* source, std::string& storage,
                                                   bool keepComments)
    {
        std::string_view line;
        bool ended = false;
        bool scanned = false;
        const char* slash = nullptr;
        if (!source || stream.rdbuf() != source || !stream.good())
            line = readOtherLine(stream, storage);
        else if (!source->takeLine(line, slash, ended))
            stream.setstate(std::ios_base::eofbit | std::ios_base::failbit);
        else
        {
            scanned = true;
            if (ended)
                stream.setstate(std::ios_base::eofbit);
        }

        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (keepComments || line.empty())
            return line;
        // Cut at the first "//".
        const char* const begin = line.data();
        const char* const end = begin + line.size();
        if (!scanned)
            slash = static_cast<const char*>(std::memchr(begin, '/', line.size()));
        for (; slash; slash = static_cast<const char*>(std::memchr(slash + 1, '/', static_cast<std::size_t>(end - slash - 1))))
            if (slash + 1 < end && slash[1] == '/')
                return line.substr(0, static_cast<std::size_t>(slash - begin));
        return line;
    }

    inline bool ScriptBuffer::takeLine(std::string_view& line, const char*& slash, bool& ended)
    {
        char* const begin = gptr();
        char* const end = egptr();
        if (begin == end)
            return false;
        const char* newline = nullptr;
        const char* at = begin;
        slash = nullptr;
#ifdef __SSE2__
        // Sixteen characters at a time, for the line's end and its first '/' together, as
        // long as sixteen are left in the text.
        const __m128i newlines = _mm_set1_epi8('\n');
        const __m128i slashes = _mm_set1_epi8('/');
        for (; end - at >= 16 && !newline; at += 16)
        {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const unsigned breaks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, newlines)));
            unsigned marks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, slashes)));
            if (breaks)
            {
                const unsigned offset = static_cast<unsigned>(__builtin_ctz(breaks));
                newline = at + offset;
                marks &= (1u << offset) - 1;
            }
            if (marks && !slash)
                slash = at + __builtin_ctz(marks);
        }
#endif
        if (!newline)
        {
            newline = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
            if (!slash)
                slash = static_cast<const char*>(
                    std::memchr(at, '/', static_cast<std::size_t>((newline ? newline : end) - at)));
        }
        ended = newline == nullptr;
        const char* const lineEnd = ended ? end : newline;
        line = std::string_view(begin, static_cast<std::size_t>(lineEnd - begin));
        setg(eback(), ended ? end : begin + (newline - begin) + 1, end);
        return true;
    }
}

#endif
