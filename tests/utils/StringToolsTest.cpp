/*
 * Checks the text helpers that script parsing rests on: splitting, line reading, trimming,
 * searching and number conversion, along with the word readers and writers for streams. Most tests
 * run a table of inputs against exact results and print the input when one fails. Output variables
 * often start with a value that differs from the expected one, so that a function that leaves them
 * untouched is noticed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>

#include "utils/StringTools.h"
#include "utils/WordIO.h"

using tools::split;

TEST(StringTools, SplitDropsEmptyPiecesAndKeepsOrder)
{
    struct Case
    {
        std::string delimiters, text;
        std::vector<std::string> pieces;
    };
    // Each character of delimiters separates on its own, and runs of them count as one cut. Text
    // made only of delimiters gives no pieces at all, not empty ones.
    const Case cases[] = {
        {".", ".a..b.", {"a", "b"}},
        {".", "", {}},
        {".", "...", {}},
        {" \t", "Sprite \t hero", {"Sprite", "hero"}},
        {",;", "x,y;z", {"x", "y", "z"}},
        {".", "plain", {"plain"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(split(c.delimiters, c.text), c.pieces) << c.text;
}

TEST(StringTools, GetLineCutsCommentsUnlessKeptAndDropsCarriageReturn)
{
    // The first line ends in "\r\n" and the last has no newline. The blank before a cut comment
    // stays: the result is "key value ", not "key value".
    std::istringstream input("key value // note\r\nnext // x\nlast");
    std::string line;
    EXPECT_EQ(tools::getLine(input, line, false), "key value ");
    EXPECT_EQ(tools::getLine(input, line, true), "next // x");
    EXPECT_EQ(tools::getLine(input, line, false), "last");
    EXPECT_EQ(tools::getLine(input, line, false), "");
    // An empty result alone may be an empty line; the stream's state is what tells the end of
    // input.
    EXPECT_TRUE(input.fail());
}

TEST(StringTools, TrimRemovesEveryKindOfWhitespace)
{
    std::string text = " \t\v\f\r\n a b \t\r\n";
    EXPECT_EQ(tools::trim(text), "a b");
    std::string blank = " \t ";
    EXPECT_EQ(tools::trim(blank), "");
    std::string left = "  x ";
    EXPECT_EQ(tools::trimLeft(left), "x ");
    // trimLeft has changed left in place, which is why only the right side remains to be cut here.
    EXPECT_EQ(tools::trimRight(left), "x");
}

TEST(StringTools, SplitKeyValueCutsAtTheFirstBlankOrTab)
{
    struct Case
    {
        std::string line, key, value;
        bool split;
    };
    // Without a blank or tab the whole line becomes the key, the value is empty and the result is
    // false. A leading blank gives an empty key but still counts as a split. The value loses its
    // outer blanks and keeps inner ones, as in "1   2", and "\v" does not separate. Keys of 8, 16
    // and 17 characters put the cut at or just past a multiple of eight bytes.
    const Case cases[] = {
        {"speed 3", "speed", "3", true},
        {"pair 1   2", "pair", "1   2", true},
        {"key\t\t value ", "key", "value", true},
        {"lonely", "lonely", "", false},
        {"", "", "", false},
        {" leading", "", "leading", true},
        {"a\vb c", "a\vb", "c", true},
        {"eightchr value", "eightchr", "value", true},
        {"sixteen_chars_ok\tv", "sixteen_chars_ok", "v", true},
        {"seventeen_chars_x v w", "seventeen_chars_x", "v w", true},
        {"no_blank_in_a_line_longer_than_sixteen", "no_blank_in_a_line_longer_than_sixteen", "", false},
    };
    for (const Case& c : cases)
    {
        std::string key;
        std::string value;
        EXPECT_EQ(tools::splitKeyValue(c.line, key, value), c.split) << c.line;
        EXPECT_EQ(key, c.key) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
}

TEST(StringTools, FirstBlankIsFoundWhereverItStandsAmongAnyBytes)
{
    // Bytes near the blank and the tab in value, or that differ from them in one bit, and
    // the blank or tab at every place of a line longer than two words of eight.
    const char fillers[] = {'a', '\0', '\x01', '\x08', '\n', '\x1f', '!', ')', '(', '\x80', '\xa0', '\xff'};
    for (char filler : fillers)
        for (char blank : {' ', '\t'})
            for (std::size_t place = 0; place <= 20; ++place)
            {
                // No filler is itself a blank or tab, so the one placed below is the first. At
                // place 20 nothing is placed, and the expected answer is the text's size, 20.
                std::string text(20, filler);
                if (place < text.size())
                    text[place] = blank;
                EXPECT_EQ(tools::firstBlank(text), std::min(place, text.size()))
                    << "filler " << static_cast<int>(static_cast<unsigned char>(filler)) << ", place " << place;
                // A second blank further on changes nothing.
                if (place + 3 < text.size())
                {
                    text[place + 3] = ' ';
                    EXPECT_EQ(tools::firstBlank(text), place);
                }
            }
}

TEST(StringTools, CountOccurrencesDoesNotOverlap)
{
    EXPECT_EQ(tools::countOccurrences("{", "{ a { b }"), 2);
    // The search goes on behind each match: "aaaa" holds "aa" at 0 and 2, and the one at 1 is not
    // counted.
    EXPECT_EQ(tools::countOccurrences("aa", "aaaa"), 2);
    EXPECT_EQ(tools::countOccurrences("}", "none"), 0);
}

TEST(StringTools, FromStringParsesWithManipulatorAndKeepsValueOnFailure)
{
    int number = 7;
    EXPECT_TRUE(tools::fromString(number, "42abc", std::dec));
    EXPECT_EQ(number, 42);
    // Extracting straight into number would store 0 when no digits are found, so keeping 42
    // requires parsing into something else first.
    EXPECT_FALSE(tools::fromString(number, "abc", std::dec));
    EXPECT_EQ(number, 42);
    EXPECT_TRUE(tools::fromString(number, "ff", std::hex));
    EXPECT_EQ(number, 255);
    EXPECT_FALSE(tools::fromString(number, "", std::dec));
    EXPECT_EQ(number, 255);

    float real = 1.5f;
    EXPECT_TRUE(tools::fromString(real, "-0.25", std::dec));
    EXPECT_FLOAT_EQ(real, -0.25f);
    EXPECT_FALSE(tools::fromString(real, "x1", std::fixed));
    EXPECT_FLOAT_EQ(real, -0.25f);
}

TEST(WordIO, ReadBoolIsFalseOnlyForASingleZero)
{
    // The word is compared as text and not as a number: "00" is true, and so is an empty input.
    // Blanks around the zero do not matter.
    const std::pair<const char*, bool> cases[] = {
        {"0", false}, {"00", true}, {"1", true}, {"no", true}, {"", true}, {"  0  ", false},
    };
    for (const auto& c : cases)
    {
        std::istringstream input(c.first);
        // Starts as the opposite of the expected value, so a reader that stores nothing fails.
        bool value = !c.second;
        mivom::readBool(input, value);
        EXPECT_EQ(value, c.second) << '"' << c.first << '"';
    }
}

TEST(WordIO, IntegersAreTruncatedToTheirWidth)
{
    // Values too large for the target wrap around: 300 - 256 = 44 and 70000 - 65536 = 4464.
    // Reading "12abc" stops at the first letter and gives 12.
    std::istringstream input("300 70000 -5 12abc");
    sf::Uint8 byte = 0;
    short half = 0;
    int word = 0, more = 0;
    mivom::readUint8(input, byte);
    mivom::readInt16(input, half);
    mivom::readInt32(input, word);
    mivom::readInt32(input, more);
    EXPECT_EQ(byte, 44);
    EXPECT_EQ(half, static_cast<short>(70000));
    EXPECT_EQ(word, -5);
    EXPECT_EQ(more, 12);
}

TEST(WordIO, WritersWriteDecimalNumbers)
{
    std::ostringstream output;
    const sf::Uint8 byte = 65;
    const unsigned short half = 65535;
    const long word = -12;
    // A plain << would write an unsigned char of 65 as the letter A; the writer has to print the
    // number. Each writer returns the stream, so output can be chained.
    mivom::writeUint8(output, byte) << ' ';
    mivom::writeUint16(output, half) << ' ';
    mivom::writeInt32(output, word) << ' ';
    mivom::writeBool(output, true) << ' ';
    mivom::writeBool(output, false) << ' ';
    // The flag is inverted: 0 is written as 1, and 3 as 0.
    mivom::writeZeroFlag(output, 0) << ' ';
    mivom::writeZeroFlag(output, 3);
    EXPECT_EQ(output.str(), "65 65535 -12 1 0 1 0");
}

TEST(WordIO, ReadBlendModeIsCaseSensitive)
{
    const std::pair<const char*, mivom::BlendMode> cases[] = {
        {"Alpha", mivom::BlendAlpha}, {"Add", mivom::BlendAdd}, {"Multiply", mivom::BlendMultiply},
        {"alpha", mivom::BlendNone},  {"None", mivom::BlendNone}, {"", mivom::BlendNone},
    };
    for (const auto& c : cases)
    {
        std::istringstream input(c.first);
        // Starting from BlendAlpha shows that an unknown or empty word sets BlendNone and does not
        // merely leave the mode alone.
        mivom::BlendMode mode = mivom::BlendAlpha;
        mivom::readBlendMode(input, mode);
        EXPECT_EQ(mode, c.second) << c.first;
    }
}
