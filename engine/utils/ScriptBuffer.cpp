#include "utils/ScriptBuffer.h"

#include <cstring>
#include <typeinfo>
#include <utility>

namespace tools
{
    ScriptBuffer::ScriptBuffer(std::string text) : text(std::move(text))
    {
        char* begin = &this->text[0];
        setg(begin, begin, begin + this->text.size());
    }

    std::string_view ScriptBuffer::readLine(std::istream& stream, std::string& storage, bool keepComments)
    {
        std::string_view line;
        std::streambuf* buffer = stream.rdbuf();
        if (buffer && typeid(*buffer) == typeid(ScriptBuffer))
        {
            // The same states as std::getline, which would refuse a stream that is not good.
            bool ended = false;
            if (!stream.good())
                stream.setstate(std::ios_base::failbit);
            else if (!static_cast<ScriptBuffer*>(buffer)->takeLine(line, ended))
                stream.setstate(std::ios_base::eofbit | std::ios_base::failbit);
            else if (ended)
                stream.setstate(std::ios_base::eofbit);
        }
        else
        {
            storage.clear();
            std::getline(stream, storage);
            line = storage;
        }
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!keepComments)
            line = line.substr(0, line.find("//"));
        return line;
    }

    bool ScriptBuffer::takeLine(std::string_view& line, bool& ended)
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

    ScriptBuffer::pos_type ScriptBuffer::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                 std::ios_base::openmode which)
    {
        if (!(which & std::ios_base::in))
            return pos_type(off_type(-1));
        const off_type base = direction == std::ios_base::beg   ? 0
                              : direction == std::ios_base::cur ? gptr() - eback()
                                                                : egptr() - eback();
        const off_type target = base + offset;
        if (target < 0 || target > egptr() - eback())
            return pos_type(off_type(-1));
        setg(eback(), eback() + target, egptr());
        return pos_type(target);
    }

    ScriptBuffer::pos_type ScriptBuffer::seekpos(pos_type position, std::ios_base::openmode which)
    {
        return seekoff(off_type(position), std::ios_base::beg, which);
    }

    std::streamsize ScriptBuffer::showmanyc()
    {
        const std::streamsize left = egptr() - gptr();
        return left > 0 ? left : -1;
    }
}
