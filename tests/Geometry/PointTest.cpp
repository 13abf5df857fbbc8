/*
 * Checks the text form of plain and weighted points in both directions: the exact characters
 * written, what a read takes from complete, odd or cut-off text, and where it leaves the stream.
 * Tables start each point from values that their texts do not contain, so a coordinate the text
 * omits is seen to keep its old value. The stream position matters because shape readers go on
 * from the place where a point's read stopped.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Geometry/Point.h"
#include "Geometry/PoundedPoint.h"

using mivop::Point;
using mivop::PoundedPoint;

namespace
{
    // Takes any point type with a write to an output stream, so both point classes share it.
    template <class P>
    std::string written(const P& point)
    {
        std::ostringstream out;
        point.write(out);
        return out.str();
    }

    /// The first word left in the stream after a read, or "" at its end.
    std::string nextWord(std::istream& stream)
    {
        std::string word;
        // A read that ran into the end of the text leaves the stream in a failed state, in which
        // extraction would do nothing; the flags have to go first.
        stream.clear();
        stream >> word;
        return word;
    }
}

TEST(PointTest, WritesItsTextForm)
{
    // The spaces are part of the form. A plain point has one space inside its brace and nothing
    // after it, a weighted one has two inside and one after the closing brace, and the shape
    // blocks embed these strings as they are.
    EXPECT_EQ(written(Point<float>(1.f, 2.f)), " { x 1 y 2 }");
    EXPECT_EQ(written(Point<float>(-0.5f, 3.25f)), " { x -0.5 y 3.25 }");
    EXPECT_EQ(written(Point<int>(1, 2)), " { x 1 y 2 }");
    EXPECT_EQ(written(PoundedPoint<float>(3.f, -4.f, 2.f)), " {  pound 2 x 3 y -4 } ");
    EXPECT_EQ(written(PoundedPoint<int>(3, -4, 2)), " {  pound 2 x 3 y -4 } ");
    EXPECT_EQ(written(PoundedPoint<float>()), " {  pound 1 x 0 y 0 } ");
}

TEST(PointTest, ReadsPointsUpToTheirOwnClosingBrace)
{
    struct Case
    {
        const char* text;
        float x, y;
        const char* next;
    };
    // The value -9 marks a coordinate the text did not deliver: "{ x 1 }" leaves y at -9, and a
    // key cut off before its number changes nothing.
    const Case cases[] = {
        {" { x 1 y 2 } next", 1.f, 2.f, "next"},   // the brace the point opened is its own
        {"x 1 y 2 } next", 1.f, 2.f, "}"},         // no opening brace: the "}" is not taken
        {"{ x 1 } next", 1.f, -9.f, "next"},
        {"{ y 5 } next", -9.f, 5.f, "next"},
        {"{ x 1 y 2", 1.f, 2.f, ""},               // ends with the text
        {"{ x", -9.f, -9.f, ""},
        {"", -9.f, -9.f, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Point<float> point(-9.f, -9.f);
        std::istringstream in(c.text);
        point.read(in);
        EXPECT_EQ(point, Point<float>(c.x, c.y));
        EXPECT_EQ(nextWord(in), c.next);
    }

    Point<int> whole;
    std::istringstream in("{ x 3.7 y -2 }");
    in >> whole;
    // An int point reads a fraction and cuts it, so 3.7 becomes 3 and not 4.
    EXPECT_EQ(whole, Point<int>(3, -2));
}

TEST(PointTest, ReadsWeightedPointsWithOptionalWeightFirst)
{
    struct Case
    {
        const char* text;
        float x, y, pound;
        const char* next;
    };
    // The starting weight is 7, so 7 in a row means that no weight was read. A bad coordinate and
    // a bad weight differ: "x notanumber" gives 0 and the read goes on to y, while "pound abc"
    // ends the read before x.
    const Case cases[] = {
        {" {  pound 2 x 3 y -4 }  next", 3.f, -4.f, 2.f, "next"},
        {"{ y 5 x 6 } next", 6.f, 5.f, 7.f, "next"},        // no weight: the old one stays
        {"{ x 1 junk y 2 }", 1.f, 2.f, 7.f, ""},             // other words are skipped
        {"{ x notanumber y 2 }", 0.f, 2.f, 7.f, ""},
        {"{ pound 3 }", -9.f, -9.f, 3.f, ""},
        {"{ pound", -9.f, -9.f, 7.f, ""},                    // truncated texts end the read
        {"{ pound 2 x", -9.f, -9.f, 2.f, ""},
        {"{ x 1 y", 1.f, -9.f, 7.f, ""},
        {"{ pound abc x 1 }", -9.f, -9.f, 7.f, ""},          // a failed weight ends it too
        {"", -9.f, -9.f, 7.f, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        PoundedPoint<float> point(-9.f, -9.f, 7.f);
        std::istringstream in(c.text);
        in >> point;
        EXPECT_EQ(point.x, c.x);
        EXPECT_EQ(point.y, c.y);
        EXPECT_EQ(point.pound, c.pound);
        // An empty `next` means that the rest of the stream is not checked, unlike in the table
        // for plain points.
        if (*c.next)
        {
            EXPECT_EQ(nextWord(in), c.next);
        }
    }

    PoundedPoint<int> whole;
    std::istringstream in("{ pound 3 x 2.9 y -2.9 }");
    in >> whole;
    // Fractions are cut towards zero: 2.9 gives 2 and -2.9 gives -2, where rounding down would
    // give -3.
    EXPECT_EQ(whole.x, 2);
    EXPECT_EQ(whole.y, -2);
    EXPECT_EQ(whole.pound, 3);
}

TEST(PointTest, WrittenPointsReadBackEqual)
{
    const PoundedPoint<float> source(-12.5f, 0.25f, 3.f);
    std::istringstream in(written(source));
    PoundedPoint<float> read;
    in >> read;
    EXPECT_EQ(read, source);
    // A new point has weight 1, so 3 can only have come from the text. It is checked by itself so
    // that the result does not depend on whether == looks at weights.
    EXPECT_EQ(read.pound, 3.f);

    std::istringstream plain(written(Point<float>(7.f, -8.f)));
    Point<float> point;
    plain >> point;
    EXPECT_EQ(point, Point<float>(7.f, -8.f));
}
