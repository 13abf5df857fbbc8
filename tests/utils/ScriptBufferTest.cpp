#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "utils/ScriptBuffer.h"

using tools::ScriptBuffer;

namespace
{
    /// What a reader sees of one line: its text and the stream's state after it.
    struct LineRead
    {
        std::string text;
        bool eof;
        bool fail;

        bool operator==(const LineRead& other) const
        {
            return text == other.text && eof == other.eof && fail == other.fail;
        }
    };

    /// Reads lines until the stream fails (and one read more), as the script reader does.
    std::vector<LineRead> readAll(std::istream& stream, bool keepComments)
    {
        std::vector<LineRead> reads;
        std::string storage;
        do
        {
            const std::string_view line = ScriptBuffer::readLine(stream, storage, keepComments);
            reads.push_back({std::string(line), stream.eof(), stream.fail()});
        } while (!stream.fail());
        const std::string_view line = ScriptBuffer::readLine(stream, storage, keepComments);
        reads.push_back({std::string(line), stream.eof(), stream.fail()});
        return reads;
    }

    std::ostream& operator<<(std::ostream& out, const LineRead& read)
    {
        return out << '"' << read.text << '"' << (read.eof ? " eof" : "") << (read.fail ? " fail" : "");
    }
}

TEST(ScriptBuffer, LinesAndStatesMatchThoseOfAStreamInMemory)
{
    // The buffer's own line reader must leave the stream exactly as std::getline does on
    // any other stream: block readers stop on those states.
    const char* const texts[] = {
        "",
        "\n",
        "one",
        "one\n",
        "one\ntwo",
        "a // note\r\nb//\n//all\n\r\n",
        "slash / alone\nend /",
        "\n\n\nThing\n{\n}\n",
        // Lines read sixteen characters at a time: ends and slashes on either side of
        // those steps, a slash after the line's end in the same step, a last short piece.
        "fifteen chars..\nsixteen chars...\nseventeen chars..\nx\n",
        "aaaaaaaaaaaaaaa//comment across a step\nnext line of the text\n",
        "aaaaaaaaaaaaaaa/\n/b not a comment\nccccccccccccccccc/\n",
        "ab\ncd // ef and more than sixteen characters\n",
        "a/bcdefghijklmnop//q and the rest of a long line\n",
        "a line longer than thirty-two characters // with its comment far on\n",
        "\tkey value/with/slashes and no comment at all, long\r\nlast // tail",
        "0123456789abcdefghij // a last line without its end",
    };
    for (const char* text : texts)
        for (bool keepComments : {false, true})
        {
            SCOPED_TRACE(std::string("text \"") + text + (keepComments ? "\", comments kept" : "\""));
            ScriptBuffer buffer(text);
            std::istream fromBuffer(&buffer);
            std::istringstream fromString(text);
            EXPECT_EQ(readAll(fromBuffer, keepComments), readAll(fromString, keepComments));
        }
}

TEST(ScriptBuffer, WordsLinesAndStepsBackShareOnePosition)
{
    // Block readers mix words, whole lines and a step back over a word they read.
    ScriptBuffer buffer("Sprite hero\n{\n\tscale 2\n}\n");
    std::istream stream(&buffer);
    std::string storage;
    std::string word;
    stream >> word;
    EXPECT_EQ(word, "Sprite");
    EXPECT_EQ(ScriptBuffer::readLine(stream, storage), " hero");
    const std::streampos brace = stream.tellg();
    EXPECT_EQ(ScriptBuffer::readLine(stream, storage), "{");
    stream >> word;
    EXPECT_EQ(word, "scale");
    stream.seekg(-static_cast<std::streamoff>(word.size()), std::ios_base::cur);
    EXPECT_EQ(ScriptBuffer::readLine(stream, storage), "scale 2");
    stream.seekg(brace);
    EXPECT_EQ(ScriptBuffer::readLine(stream, storage), "{");
    // Seeking outside the text fails and leaves the position alone.
    stream.seekg(1000);
    EXPECT_TRUE(stream.fail());
    stream.clear();
    EXPECT_EQ(ScriptBuffer::readLine(stream, storage), "\tscale 2");
    EXPECT_EQ(ScriptBuffer::readLine(stream, storage), "}");
    EXPECT_EQ(ScriptBuffer::readLine(stream, storage), "");
    EXPECT_TRUE(stream.fail());
}
