/*
 * Serves a string as one get area spanning all of it, so reading needs no refill and its end is
 * end of file.
 */
#include "utils/ScriptBuffer.h"

#include <utility>

namespace tools
{
    ScriptBuffer::ScriptBuffer(std::string text) : text(std::move(text))
    {
        // The parameter is moved from by now; the pointers must go into the member.
        char* begin = &this->text[0];
        setg(begin, begin, begin + this->text.size());
    }

    std::string_view ScriptBuffer::readOtherLine(std::istream& stream, std::string& storage)
    {
        // On a stream that has already failed, getline leaves the string untouched, and an old
        // line would come back.
        storage.clear();
        std::getline(stream, storage);
        return storage;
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
        // The end itself is valid: in 10 characters, end - 3 gives 7, while 11 fails.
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
        // -1 tells in_avail that no more characters will come.
        const std::streamsize left = egptr() - gptr();
        return left > 0 ? left : -1;
    }
}
