/*
 * Checks a store of typed values, addressed by section and name, and the text block it is saved
 * as. Most tests fill a store through its setters and then compare typed lookups or the whole
 * written text, which also exposes leftover or duplicate entries. The reading tests pass such a
 * block back through readBlock, which takes off the header word before read() gets the stream. One
 * test uses the singleton and kills it at the end, so its values do not leak into other tests.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Core/StatManager.h"
#include "support/CaptureReports.h"

using mivom::StatManager;
using mivop::Vector2;

namespace
{
    std::string written(const StatManager& stats)
    {
        std::ostringstream text;
        stats.write(text);
        return text.str();
    }

    /// Reads a block as the engine does: the header word first, then the body.
    void readBlock(StatManager& stats, const std::string& text)
    {
        std::istringstream input(text);
        std::string header;
        // read() expects the stream to stand just after the header word, so it has to be consumed
        // here; the block's opening brace comes next.
        input >> header;
        stats.read(input);
    }
}

TEST(StatManagerTest, SettingANameTwiceKeepsOneStatWithTheSecondValue)
{
    StatManager stats;
    stats.setInt("level", "score", 10);
    stats.setInt("level", "score", 25);
    // A lookup returns a pointer that is null when nothing fits, so the ASSERT has to come before
    // the dereference.
    ASSERT_NE(nullptr, stats.getValue<int>("level", "score"));
    EXPECT_EQ(25, *stats.getValue<int>("level", "score"));
    // A stat takes one line: a tab, the name, a type tag and the value. Comparing the full text
    // proves that the second call replaced the first value and added no second line.
    EXPECT_EQ("StatManager\n{\nlevel\n{\n\tscore i 25\n}\n}\n", written(stats));
}

TEST(StatManagerTest, SectionsKeepStatsOfTheSameNameApart)
{
    StatManager stats;
    stats.setInt("a", "count", 1);
    stats.setInt("b", "count", 2);
    EXPECT_EQ(1, *stats.getValue<int>("a", "count"));
    EXPECT_EQ(2, *stats.getValue<int>("b", "count"));
    // A section that does not exist and a name missing from an existing section both give null.
    EXPECT_EQ(nullptr, stats.findStat("c", "count"));
    EXPECT_EQ(nullptr, stats.findStat("a", "other"));
}

TEST(StatManagerTest, EmptyStoreWritesThreeLines)
{
    StatManager stats;
    EXPECT_EQ("StatManager\n{\n}\n", written(stats));
}

TEST(StatManagerTest, SetterOfAnotherTypeReplacesTheStat)
{
    StatManager stats;
    stats.setInt("s", "value", 7);
    stats.setFloat("s", "value", 2.5f);
    // The lookup compares types and does not convert: asking for an int where a float is stored
    // yields null, not 2.
    EXPECT_EQ(nullptr, stats.getValue<int>("s", "value"));
    ASSERT_NE(nullptr, stats.getValue<float>("s", "value"));
    EXPECT_EQ(2.5f, *stats.getValue<float>("s", "value"));

    stats.setString("s", "value", "text");
    EXPECT_EQ("text", *stats.getValue<std::string>("s", "value"));
    stats.setVector2i("s", "value", Vector2<int>(1, 2));
    EXPECT_EQ(Vector2<int>(1, 2), *stats.getValue<Vector2<int>>("s", "value"));
    stats.setVector2f("s", "value", Vector2<float>(0.5f, 1.5f));
    EXPECT_EQ(Vector2<float>(0.5f, 1.5f), *stats.getValue<Vector2<float>>("s", "value"));
    EXPECT_EQ(nullptr, stats.getValue<std::string>("s", "value"));
}

TEST(StatManagerTest, WritesEveryTypeInNameOrder)
{
    StatManager stats;
    // "zone" is filled before "player" and its names are added out of order, so the sorted output
    // below cannot come from insertion order.
    stats.setVector2i("zone", "cell", Vector2<int>(-3, 4));
    stats.setVector2f("zone", "at", Vector2<float>(3.f, 4.5f));
    stats.setString("zone", "title", "Le debut");
    stats.setFloat("zone", "ratio", 1.f / 3.f);
    stats.setFloat("zone", "big", 1234567.f);
    stats.setInt("player", "lives", 3);

    std::ostringstream stream;
    // Formatting set by the caller must not leak into the block. With fixed and two digits 1/3
    // would come out as 0.33, but six significant digits are expected. That also limits accuracy:
    // 1234567 is written as 1.23457e+06, which reads back as 1234570.
    stream.precision(2);
    stream.setf(std::ios::fixed);
    stats.write(stream);
    EXPECT_EQ("StatManager\n"
              "{\n"
              "player\n"
              "{\n"
              "\tlives i 3\n"
              "}\n"
              "zone\n"
              "{\n"
              "\tat v2d { x 3 y 4.5 }\n"
              "\tbig d 1.23457e+06\n"
              "\tcell v2i { x -3 y 4 }\n"
              "\tratio d 0.333333\n"
              "\ttitle s Le debut\n"
              "}\n"
              "}\n",
              stream.str());
    // The caller's formatting is left as it was.
    EXPECT_EQ(2, stream.precision());
    EXPECT_TRUE(stream.flags() & std::ios::fixed);
}

TEST(StatManagerTest, TextRoundTripKeepsEveryStat)
{
    StatManager stats;
    stats.setInt("a", "negative", -12);
    stats.setFloat("a", "half", 0.5f);
    // Strings are written without quotes, so the reader has to take the rest of the line as it is,
    // with double, leading and trailing blanks, and must accept an empty text or one containing
    // braces.
    stats.setString("a", "blanks", "two words  and more ");
    stats.setString("a", "empty", "");
    stats.setString("a", "leading", " x");
    stats.setString("a", "braces", "{ not a block }");
    stats.setVector2f("b", "position", Vector2<float>(-1.25f, 8.f));
    stats.setVector2i("b", "tile", Vector2<int>(7, -9));
    const std::string text = written(stats);

    StatManager copy;
    // Reading replaces the content instead of merging into it, so this entry must be gone
    // afterwards.
    copy.setInt("old", "gone", 1);
    readBlock(copy, text);

    EXPECT_EQ(text, written(copy));
    EXPECT_EQ(nullptr, copy.findStat("old", "gone"));
    EXPECT_EQ("two words  and more ", *copy.getValue<std::string>("a", "blanks"));
    EXPECT_EQ("", *copy.getValue<std::string>("a", "empty"));
    EXPECT_EQ(" x", *copy.getValue<std::string>("a", "leading"));
    EXPECT_EQ(Vector2<int>(7, -9), *copy.getValue<Vector2<int>>("b", "tile"));
    EXPECT_EQ(-12, *copy.getValue<int>("a", "negative"));
}

TEST(StatManagerTest, ReaderSkipsWhatItDoesNotKnow)
{
    StatManager stats;
    // Bad input costs single entries, not the whole block. "stray pair" opens no section, a value
    // that is no number stores nothing, and a vector without x keeps 0 there. Reading stops at the
    // brace that closes the block, so the section "after" is not taken in.
    readBlock(stats,
              "StatManager\n"
              "{\n"
              "stray pair\n"
              "s\n"
              "{\n"
              "\tcount i 4\n"
              "\todd q 5\n"             // an unknown tag: its value is read as the next name
              "\tx i notanumber\n"
              "\tv v2i { y 2 }\n"
              "}\n"
              "}\n"
              "after\n"
              "{\n"
              "\tlost i 1\n"
              "}\n");
    EXPECT_EQ(4, *stats.getValue<int>("s", "count"));
    EXPECT_EQ(nullptr, stats.findStat("s", "odd"));
    EXPECT_EQ(nullptr, stats.findStat("s", "x"));
    EXPECT_EQ(Vector2<int>(0, 2), *stats.getValue<Vector2<int>>("s", "v"));
    EXPECT_EQ(nullptr, stats.findStat("after", "lost"));
    EXPECT_EQ(nullptr, stats.findStat("stray", "pair"));
}

TEST(StatManagerTest, SingletonIsKeptUntilKilled)
{
    StatManager::getInstance()->setInt("s", "n", 1);
    EXPECT_EQ(1, *StatManager::getInstance()->getValue<int>("s", "n"));
    StatManager::kill();
    // After kill() the next getInstance() creates a new, empty store; pointers obtained earlier
    // must not be used any more.
    EXPECT_EQ(nullptr, StatManager::getInstance()->findStat("s", "n"));
    StatManager::kill();
}

TEST(StatManagerTest, TextThatWouldNotReadBackIsRefusedWithOneLine)
{
    struct Case
    {
        const char* name;
        std::string value;
    };
    // A stored text ends with its line, so "first\nsecond" would leave "second" to be read as
    // something else. A line end or carriage return in last place is refused as well, since it
    // would be lost or changed on the way back.
    const Case cases[] = {
        {"line end inside", "first\nsecond"},
        {"line end at the end", "text\n"},
        {"carriage return at the end", "text\r"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StatManager stats;
        stats.setString("s", "kept", "before");
        stats.setString("s", "after", "last");
        // Created after the two valid setters, so the captured text belongs to the refused calls
        // alone.
        testing_support::CaptureReports reports;
        // A refusal leaves an existing stat at its old value, here "before", and the next call
        // shows that a new name is not created at all.
        stats.setString("s", "kept", c.value);
        stats.setString("s", "new", c.value);
        EXPECT_EQ(reports.str(), "Stat s kept : a text with a line end cannot be stored\n"
                                 "Stat s new : a text with a line end cannot be stored\n");
        // What is stored still reads back whole, the stat after it included.
        StatManager again;
        readBlock(again, written(stats));
        EXPECT_EQ(written(again), written(stats));
        EXPECT_EQ(written(stats), "StatManager\n{\ns\n{\n\tafter s last\n\tkept s before\n}\n}\n");
    }
}
