/*
 * Checks how a scriptable object stores the keys, blocks and dependencies it is given and how it
 * writes them back as script text. The tests feed values through setValue or a text stream through
 * captureUnknownBlock, then compare the getters or the written string with exact expected text.
 * The expected strings fix every tab and newline, so a change of layout in the writers shows up
 * here. The script file tests go through a temporary folder and read the result back from disk.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "support/CaptureReports.h"
#include "support/TempDir.h"
#include "utils/Scriptable.h"

namespace
{
    class Plain : public tools::Scriptable
    {
    public:
        explicit Plain(const std::string& type = "Plain") { typeName = type; }
        // The caller owns the returned object; the copy test puts it into a unique_ptr.
        Plain* clone() const override { return new Plain(*this); }
    };
}

TEST(Scriptable, SetValueSortsKeysIntoNameAndUnknownValues)
{
    Plain object;
    object.setValue("objectName", "hero");
    object.setValue("speed", "3");
    // The second "speed" must not replace the first: the expected map still holds "3".
    object.setValue("speed", "4");
    object.setValue("{", "x");
    object.setValue("}", "x");
    // This key equals the object's own type name. Like the two braces it is part of a block's
    // syntax, so it must not end up among the unknown values.
    object.setValue("Plain", "ignored");

    EXPECT_EQ(object.getObjectName(), "hero");
    const std::map<std::string, std::string> expected = {{"speed", "3"}};
    EXPECT_EQ(object.getUnknownValues(), expected);
}

TEST(Scriptable, CopyKeepsEveryField)
{
    Plain object;
    object.setValue("objectName", "hero");
    object.setValue("speed", "3");
    object.addDependency("base.txt");
    std::unique_ptr<Plain> copy(object.clone());
    EXPECT_EQ(copy->getObjectName(), "hero");
    EXPECT_EQ(copy->getUnknownValues(), object.getUnknownValues());
    EXPECT_EQ(copy->getDependencies(), object.getDependencies());
    EXPECT_EQ(copy->getTypeName(), "Plain");
}

TEST(Scriptable, WriteUnknownValuesInKeyOrderWithClosingLine)
{
    Plain object;
    std::ostringstream empty;
    object.writeUnknownValues(empty, 2);
    EXPECT_EQ(empty.str(), "");

    object.setValue("zeta", "1");
    object.setValue("alpha", "two words");
    std::ostringstream output;
    object.writeUnknownValues(output, 2);
    // Keys come out sorted, not in the order they were set. The last line holds only the two tabs
    // asked for, and it is written only when there are values: the empty object above wrote
    // nothing.
    EXPECT_EQ(output.str(), "\t\talpha two words\n\t\tzeta 1\n\t\t\n");
}

TEST(Scriptable, CaptureOfAnImmediatelyClosedBlockReadsNothingMore)
{
    Plain object;
    // The block's opening brace is not in the stream. Capture adds it, so the closing brace is the
    // first line it reads, and "after" must stay unread for whoever parses next.
    std::istringstream input("}\nafter\n");
    object.captureUnknownBlock(input, "Mystery", "m");
    const std::vector<std::string> expected = {"Mystery m", "{", "}", ""};
    EXPECT_EQ(object.getUnknownBlockLines(), expected);
    std::string rest;
    std::getline(input, rest);
    EXPECT_EQ(rest, "after");
}

TEST(Scriptable, CaptureKeepsNestedBlocksAndTheirIndentation)
{
    Plain object;
    std::istringstream input("\t\tkey 1\n\t\tInner\n\t\t{\n\t\t\tx 2 // note\n\t\t}\n\t}\nafter\n");
    object.captureUnknownBlock(input, "Mystery", "");
    // The header and the opening brace get one tab, one less than the first line read, "\t\tkey
    // 1". Later lines are kept without indentation or comment, and the last entry is the lone tab.
    const std::vector<std::string> expected = {"\tMystery", "\t{", "\t\tkey 1", "Inner", "{", "x 2", "}", "}", "\t"};
    EXPECT_EQ(object.getUnknownBlockLines(), expected);

    std::ostringstream written;
    object.writeUnknownBlocks(written);
    EXPECT_EQ(written.str(), "\tMystery\n\t{\n\t\tkey 1\nInner\n{\nx 2\n}\n}\n\t\n");
}

TEST(Scriptable, CaptureOfATruncatedBlockStopsAtTheEnd)
{
    Plain object;
    // Two blocks are open and none is closed, so only the end of the stream can stop the capture.
    std::istringstream input("a 1\nInner\n{\n");
    object.captureUnknownBlock(input, "Mystery", "");
    EXPECT_EQ(object.getUnknownBlockLines().back(), "");
    EXPECT_TRUE(input.eof());
}

TEST(Scriptable, WriteScriptFileIndentsByOpenBlocks)
{
    testing_support::TempDir directory;
    struct Case
    {
        std::string text, written;
    };
    // A newline at the end of the text leaves an empty last line, which is written too. The first
    // case therefore ends in "\n\n", while the second, without a final newline, gets no extra
    // line. In the third the depth runs -1, 0, 1, so the empty last line carries one tab.
    const Case cases[] = {
        {"Thing\n{\nkey value\n}\n", "Thing\n{\n\tkey value\n}\n\n"},
        {"A\n{\n  B\n{\n x 1 // kept\n}\n}", "A\n{\n\tB\n\t{\n\t\tx 1 // kept\n\t}\n}\n"},
        // One "}" too many: the depth goes below zero and lines lose their tabs until it recovers.
        {"}\na\n{\nb\n{\nc\n", "}\na\n{\nb\n{\n\tc\n\t\n"},
    };
    for (const Case& c : cases)
    {
        // All cases write to the same path, so each write has to replace the previous content.
        const std::string path = directory.path() + "out.txt";
        ASSERT_TRUE(tools::Scriptable::writeScriptFile(c.text, path));
        EXPECT_EQ(testing_support::TempDir::read(path), c.written);
    }
}

TEST(Scriptable, WriteScriptFileReportsAFileItCannotWrite)
{
    testing_support::TempDir directory;
    testing_support::CaptureReports reports;
    // The folder "missing" is never created, so the file cannot be opened.
    const std::string path = directory.path() + "missing/out.txt";
    EXPECT_FALSE(tools::Scriptable::writeScriptFile("A\n{\n}\n", path));
    EXPECT_EQ(reports.str(), "Error while writing script file " + path + "\n");
}
