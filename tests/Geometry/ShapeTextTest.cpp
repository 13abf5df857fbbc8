/*
 * Checks the text blocks of the shapes: the exact text written, that written blocks read back as
 * the same shape, and how hand-typed, malformed and truncated blocks are read. Most tests write a
 * shape through writeBody and feed the text to the script factory by readFirstBlock, which also
 * hands back the line after the block to show where the read stopped. Others call a shape's body
 * reader directly on a stream already past the opening brace. Points in the text are relative to
 * the shape's centre, so a moved shape differs from an unmoved one only in its center line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "Geometry/Circle.h"
#include "Geometry/Convex.h"
#include "Geometry/GeometryPrototypes.h"
#include "Geometry/GeometryTestSupport.h"
#include "Geometry/Rectangle.h"
#include "Geometry/Segment.h"
#include "Geometry/Triangle.h"
#include "utils/Logger.h"
#include "utils/ScriptFactory.h"

using mivop::Circle;
using mivop::Convex;
using mivop::GeomShape;
using mivop::Point;
using mivop::PoundedPoint;
using mivop::Rectangle;
using mivop::Segment;
using mivop::Triangle;
using mivop::Vector2;

namespace
{
    // The base fixture registers the geometry blocks before each test; without that the factory
    // could not turn a type name into a shape.
    class ShapeTextTest : public geometry_test::ShapeBlockTest
    {
    protected:
        // Takes the shape by its base, so the derived class's writeBody decides the text. That is
        // why a Triangle passed here comes out as a ConvexFloat block.
        template <class T>
        static std::string written(GeomShape<T>& shape)
        {
            std::ostringstream out;
            shape.writeBody(out);
            return out.str();
        }

        // Compares everything a block stores: the exact class, centre, radius, points and all
        // weights. A null object is fine as an argument, since the cast then gives null and the
        // first ASSERT reports it. An ASSERT in here ends only this helper.
        template <class T>
        static void expectSameShape(const GeomShape<T>& expected, const tools::Scriptable* object)
        {
            const GeomShape<T>* actual = dynamic_cast<const GeomShape<T>*>(object);
            ASSERT_NE(actual, nullptr);
            // The cast accepts any shape of the same number type, so the classes are compared too;
            // a rectangle that came back as a plain polygon would otherwise pass.
            EXPECT_EQ(typeid(*actual), typeid(expected));
            EXPECT_EQ(actual->getCenter(), expected.getCenter());
            EXPECT_EQ(actual->getCenter().pound, expected.getCenter().pound);
            EXPECT_EQ(actual->getRadius(), expected.getRadius());
            // Has to stop on a mismatch, because the loop uses the expected count to index the
            // actual points.
            ASSERT_EQ(actual->getPointCount(), expected.getPointCount());
            for (int i = 0; i < expected.getPointCount(); ++i)
            {
                EXPECT_EQ(actual->getPoint(i), expected.getPoint(i));
                EXPECT_EQ(actual->getPoint(i).pound, expected.getPoint(i).pound);
            }
        }
    };

    // Works on its own copy and returns it with its concrete type, so the result can go straight
    // into make_shared. The coordinate types follow from the shape and are not deduced from the
    // arguments.
    template <class S>
    S moved(S shape, decltype(shape.getCenter().x) x, decltype(shape.getCenter().x) y)
    {
        shape.translate(Vector2<decltype(x)>(x, y));
        return shape;
    }

    // Uneven weights and fractional coordinates make a lost weight or a dropped digit visible in
    // the round trip, which a symmetrical box of equal weights could hide.
    Convex<float> weightedTriangle()
    {
        Convex<float> shape;
        shape.setPoundedPoints({PoundedPoint<float>(-1.5f, 0.f, 2.f), PoundedPoint<float>(3.f, 0.25f, 1.f),
                                PoundedPoint<float>(0.f, 4.f, 1.f)});
        shape.translate(Vector2<float>(12.5f, -3.f));
        return shape;
    }
}

TEST_F(ShapeTextTest, WritesTheConvexBlockWithItsTabs)
{
    Convex<float> box(2.f, 4.f);
    box.translate(Vector2<float>(5.f, 6.f));
    // The whole text is compared, tabs and trailing spaces included. A 2 by 4 box has corners at
    // plus and minus 1 and 2 about its centre, so the move to (5, 6) shows only in the center
    // line, whose weight 4 is the sum of the four corners' weights. The double space after
    // "poundedPoint" comes from the point's own leading space.
    EXPECT_EQ(written(box),
              "\t\t\t\t\t\t\tConvexFloat\n"
              "\t\t\t\t\t\t\t{\n"
              "\t\t\t\t\t\t\t\t\tpointList\n"
              "\t\t\t\t\t\t\t\t\t{\n"
              "\t\t\t\t\t\t\t\t\tpoundedPoint  {  pound 1 x -1 y -2 } \n"
              "\t\t\t\t\t\t\t\t\tpoundedPoint  {  pound 1 x 1 y -2 } \n"
              "\t\t\t\t\t\t\t\t\tpoundedPoint  {  pound 1 x 1 y 2 } \n"
              "\t\t\t\t\t\t\t\t\tpoundedPoint  {  pound 1 x -1 y 2 } \n"
              "\t\t\t\t\t\t\t\t}\n"
              "\t\t\t\t\t\t\t\tcenter  {  pound 4 x 5 y 6 } \n"
              "\t\t\t\t\t\t\t}\n");

    Circle<int> circle(Point<int>(1, 2), 3);
    EXPECT_EQ(written(circle),
              "\t\t\t\t\t\t\tCircleInt\n"
              "\t\t\t\t\t\t\t{\n"
              "\t\t\t\t\t\t\t\tradius 3\n"
              "\t\t\t\t\t\t\t\tcenter  {  pound 1 x 1 y 2 } \n"
              "\t\t\t\t\t\t\t}\n");

    // The base writer names the float type for both instances.
    std::ostringstream base;
    // The qualified name bypasses the virtual call, which would write the CircleInt block again.
    circle.GeomShape<int>::writeBody(base);
    EXPECT_EQ(base.str(), "\t\t\t\t\t\t\t\tGeomShape float\n{\n\t\t\t\t\t\t\t\tcenter  {  pound 1 x 1 y 2 } \n\t\t\t\t\t\t\t\t}\n");

    Rectangle<int> rectangle(2, 2);
    Segment<float> segment(Point<float>(0.f, 0.f), Point<float>(1.f, 1.f));
    Triangle<float> triangle;
    std::ostringstream own;
    // A triangle has a second writer for its own block type, as its writeBody gives the polygon
    // block.
    triangle.writeTriangleBody(own);
    // Only the type line and the opening brace are compared here. A text shorter than the head
    // simply compares unequal.
    const auto startsWith = [](const std::string& text, const std::string& head) {
        return text.compare(0, head.size(), head) == 0;
    };
    EXPECT_TRUE(startsWith(written(rectangle), "\t\t\t\t\t\t\t\tRectangleInt\n\t\t\t\t\t\t\t\t{\n"));
    EXPECT_TRUE(startsWith(written(segment), "\t\t\t\t\t\t\t\tSegmentFloat\n\t\t\t\t\t\t\t\t{\n"));
    EXPECT_TRUE(startsWith(written(triangle), "\t\t\t\t\t\t\tConvexFloat\n\t\t\t\t\t\t\t{\n"));
    EXPECT_TRUE(startsWith(own.str(), "\t\t\t\t\t\t\t\tTriangleFloat\n\t\t\t\t\t\t\t\t{\n"));
}

TEST_F(ShapeTextTest, EveryShapeReadsBackEqual)
{
    struct Case
    {
        const char* name;
        // Held by the common base, so float and int shapes fit into one table.
        std::shared_ptr<tools::Scriptable> shape;
    };
    // The name is also the type name that the read object must report, so it has to match the
    // block's first word exactly.
    const Case cases[] = {
        {"ConvexFloat", std::make_shared<Convex<float>>(weightedTriangle())},
        {"ConvexInt", std::make_shared<Convex<int>>(moved(Convex<int>(6, 4), -7, 9))},
        {"RectangleFloat", std::make_shared<Rectangle<float>>(Vector2<float>(-40.f, 2.5f), Vector2<float>(3.f, 7.f))},
        {"RectangleInt", std::make_shared<Rectangle<int>>(moved(Rectangle<int>(8, 2), 100, 200))},
        {"CircleFloat", std::make_shared<Circle<float>>(Point<float>(1.25f, -2.f), 2.5f)},
        {"CircleInt", std::make_shared<Circle<int>>(Point<int>(-3, 4), 7)},
        {"SegmentFloat",
         std::make_shared<Segment<float>>(moved(Segment<float>(Point<float>(-2.f, 1.f), Point<float>(8.f, 3.5f)), 20.f, 30.f))},
        {"SegmentInt", std::make_shared<Segment<int>>(Point<int>(0, 0), Point<int>(-5, 10))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        c.shape->writeBody(out);
        std::string after;
        // The marker line proves that the reader stopped at its own closing brace: one that
        // stopped early would leave part of the block in `after`, one that went too far would
        // swallow the marker.
        const std::unique_ptr<tools::Scriptable> read = readFirstBlock(out.str() + "marker\n", &after);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->getTypeName(), c.name);
        EXPECT_EQ(after, "marker");  // the block was read to its own end, no further
        // The number type is known only at run time. The second branch uses its cast unchecked, so
        // a row must hold either a float or an int shape.
        if (auto* floatShape = dynamic_cast<GeomShape<float>*>(c.shape.get()))
            expectSameShape(*floatShape, read.get());
        else
            expectSameShape(*dynamic_cast<GeomShape<int>*>(c.shape.get()), read.get());
    }
}

TEST_F(ShapeTextTest, TrianglesReadBackAsPolygonsOrThroughTheirOwnBlock)
{
    Triangle<float> triangle;
    triangle.setPoints({Point<float>(0.f, 0.f), Point<float>(10.f, 0.f), Point<float>(0.f, 10.f)});
    triangle.translate(Vector2<float>(3.f, 3.f));

    const std::unique_ptr<tools::Scriptable> read = readFirstBlock(written(triangle));
    const Convex<float>* polygon = dynamic_cast<const Convex<float>*>(read.get());
    ASSERT_NE(polygon, nullptr);
    // The triangle class is not restored, since the text names only a polygon; hence the check for
    // exactly Convex<float>.
    EXPECT_EQ(typeid(*polygon), typeid(Convex<float>));
    EXPECT_EQ(polygon->getPointCount(), 3);
    EXPECT_EQ(polygon->getCenter(), Point<float>(3.f, 3.f));

    std::ostringstream own;
    triangle.writeTriangleBody(own);
    std::istringstream in(own.str());
    std::string line;
    // Drops the type line and the brace line, because readTriangleBody expects to start inside the
    // block.
    std::getline(in, line);
    std::getline(in, line);
    Triangle<float> back;
    back.readTriangleBody(in);
    EXPECT_EQ(back.getPointCount(), 3);
    // Still the point as it was set: the move by (3, 3) went into the centre.
    EXPECT_EQ(back.getPoint(2), Point<float>(0.f, 10.f));
    EXPECT_EQ(back.getCenter(), Point<float>(3.f, 3.f));
    // The three points of weight 1 add up to the centre's weight, and the block carries it along.
    EXPECT_EQ(back.getCenter().pound, 3.f);
}

TEST_F(ShapeTextTest, ReadsPolygonsTypedByHand)
{
    std::string after;
    // Everything here departs from the written form: spaces for tabs, a name after the type, both
    // point keys in one list, a trailing comment and a key that polygons do not have.
    const std::unique_ptr<tools::Scriptable> read = readFirstBlock(
        "ConvexFloat hull\n"
        "{\n"
        "    pointList\n"
        "    {\n"
        "        point { x 0 y 0 }\n"
        "        poundedPoint { pound 2 x 10 y 0 }   // the heavy corner\n"
        "        point { x 10 y 10 }\n"
        "    }\n"
        "    center { x 100 y 50 }\n"
        "    colour red\n"
        "}\n"
        "after\n",
        &after);
    const Convex<float>* hull = dynamic_cast<const Convex<float>*>(read.get());
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(after, "after");
    ASSERT_EQ(hull->getPointCount(), 3);
    EXPECT_EQ(hull->getPoint(1), Point<float>(10.f, 0.f));
    EXPECT_EQ(hull->getPoint(1).pound, 2.f);
    // A plain "point" carries no weight, so it gets 1.
    EXPECT_EQ(hull->getPoint(2).pound, 1.f);
    // The centre line gives the centre; reading points does not recompute it.
    EXPECT_EQ(hull->getCenter(), Point<float>(100.f, 50.f));
    // The center line gives no weight and 1 is used, not the 2 + 1 + 1 = 4 of the points.
    EXPECT_EQ(hull->getCenter().pound, 1.f);
    // A key the shape does not know is kept with its value instead of being dropped.
    EXPECT_EQ(hull->getUnknownValues().at("colour"), "red");
    // Reading entered the nested point list, and the depth must be back at 0 once the block has
    // closed.
    EXPECT_EQ(hull->getReadDepth(), 0);
}

TEST_F(ShapeTextTest, ReadsCirclesAndRectanglesTypedByHand)
{
    const std::unique_ptr<tools::Scriptable> circle =
        readFirstBlock("CircleFloat\n{\n\tradius 4.5\n\tcenter { pound 3 x 1 y 2 }\n}\n");
    const Circle<float>* round = dynamic_cast<const Circle<float>*>(circle.get());
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->getRadius(), 4.5f);
    EXPECT_EQ(round->getCenter(), Point<float>(1.f, 2.f));
    EXPECT_EQ(round->getCenter().pound, 3.f);

    const std::unique_ptr<tools::Scriptable> box = readFirstBlock(
        "RectangleInt\n{\npointList\n{\npoint { x -2 y -1 }\npoint { x 2 y -1 }\npoint { x 2 y 1 }\n"
        "point { x -2 y 1 }\n}\ncenter { pound 4 x 10 y 20 }\n}\n");
    const Rectangle<int>* rectangle = dynamic_cast<const Rectangle<int>*>(box.get());
    ASSERT_NE(rectangle, nullptr);
    // With corners at plus and minus 2 and 1 about (10, 20) the rectangle spans x 8 to 12, so 11
    // is inside and 13 is not. The test points are absolute, unlike the stored corners.
    EXPECT_TRUE(rectangle->contains(Point<int>(11, 20)));
    EXPECT_FALSE(rectangle->contains(Point<int>(13, 20)));
}

TEST_F(ShapeTextTest, ReadsSegmentsTypedByHand)
{
    struct Case
    {
        const char* name;
        const char* text;
        int points;
        float centreX, centreY;
        const char* after;
    };
    // The segment reader goes by words and not by lines, so "pointList {" and two points on one
    // line are as good as the written form. The order of the keys does matter: with the centre
    // ahead of the list, no points are kept and the block's last brace is left for whoever reads
    // next.
    const Case cases[] = {
        {"points written with braces keep the list open",
         "SegmentFloat\n{\npointList\n{\npoint { x 1 y 2 }\npoint { x 3 y 4 }\n}\ncenter { x 5 y 6 }\n}\nafter\n", 2,
         5.f, 6.f, "after"},
        {"weighted points",
         "SegmentFloat\n{\n  pointList {\n poundedPoint { pound 1 x 0 y 0 } poundedPoint { x 9 y 0 }\n}\n"
         "center { x -1 y -1 }\n}\nafter\n",
         2, -1.f, -1.f, "after"},
        {"a centre before the point list ends the block early",
         "SegmentFloat\n{\ncenter { x 1 y 2 }\npointList\n{\npoint { x 5 y 5 }\n}\n}\nafter\n", 0, 1.f, 2.f, "}"},
        {"unknown words are skipped", "SegmentFloat\n{\npointList\n{\nwhatever point { x 1 y 1 }\n}\nfoo\n}\nafter\n", 1,
         0.f, 0.f, "after"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string after;
        const std::unique_ptr<tools::Scriptable> read = readFirstBlock(c.text, &after);
        const Segment<float>* segment = dynamic_cast<const Segment<float>*>(read.get());
        ASSERT_NE(segment, nullptr);
        EXPECT_EQ(segment->getPointCount(), c.points);
        EXPECT_EQ(segment->getCenter(), Point<float>(c.centreX, c.centreY));
        EXPECT_EQ(after, c.after);
    }
}

TEST_F(ShapeTextTest, SegmentWithoutAnOpeningBraceReportsAndGoesOn)
{
    std::ostringstream errors;
    std::ostream* previous = tools::Logger::getInstance().error;
    // The logger is shared by the whole program, so its error stream is borrowed for this one read
    // and the old pointer is kept to be put back.
    tools::Logger::getInstance().error = &errors;
    const std::unique_ptr<tools::Scriptable> read =
        readFirstBlock("SegmentFloat\n{\npointList\nx\ncenter { x 7 y 8 }\n}\n");
    // Put back before any ASSERT can leave the test; otherwise the logger would keep pointing at a
    // local stream that is gone.
    tools::Logger::getInstance().error = previous;

    EXPECT_EQ(errors.str(), "Error while loading Convex : invalid syntax near pointList, '{' missing\n");
    const Segment<float>* segment = dynamic_cast<const Segment<float>*>(read.get());
    ASSERT_NE(segment, nullptr);
    // The missing brace costs only the point list; the centre after it is still read.
    EXPECT_EQ(segment->getCenter(), Point<float>(7.f, 8.f));
}

TEST_F(ShapeTextTest, PointListBraceDoesNotEndTheShapeBlock)
{
    Circle<float> circle;
    // The text starts behind the shape's opening brace, where readBody takes over. A circle has no
    // use for a point list, but it must still pair the list's braces: taking the list's "}" for
    // its own would lose the center line.
    std::istringstream in("pointList\n{\npoundedPoint { x 1 y 1 }\npoundedPoint { x 2 y 2 }\n}\n"
                          "center { x 3 y 4 }\n}\nafter\n");
    circle.readBody(in);
    EXPECT_EQ(circle.getCenter(), Point<float>(3.f, 4.f));
    std::string rest;
    std::getline(in, rest);
    // The closing line was consumed with its line break, so the next line is whole.
    EXPECT_EQ(rest, "after");
}

TEST_F(ShapeTextTest, TruncatedBlocksEndTheRead)
{
    Convex<float> polygon = weightedTriangle();
    Segment<int> segment(Point<int>(1, 2), Point<int>(3, 4));
    Circle<float> circle(Point<float>(1.f, 2.f), 3.f);
    Rectangle<float> rectangle(4.f, 4.f);
    GeomShape<float>* floats[] = {&polygon, &circle, &rectangle};

    // Every prefix of every block comes back: nothing before the block's brace, then a shape
    // of the block's type holding what was read so far. Only the last point read may be cut
    // short; those before it are whole.
    const auto expectPrefixesRead = [this](auto& shape) {
        const std::string text = written(shape);
        // The length of the shortest prefix that contains the block's opening brace.
        const std::size_t opened = text.find('{') + 1;
        std::string type;
        std::istringstream(text) >> type;
        // Runs up to and including the full length, so the last round is the complete block and is
        // compared in full below.
        for (std::size_t length = 0; length <= text.size(); ++length)
        {
            SCOPED_TRACE(text.substr(0, length));
            const std::unique_ptr<tools::Scriptable> read = readFirstBlock(text.substr(0, length));
            if (length < opened)
            {
                EXPECT_EQ(read, nullptr);
                continue;
            }
            // For the shapes from the array this is the base type GeomShape<float>, so the exact
            // kind is checked by type name; for the segment it is Segment<int> itself.
            const auto* back = dynamic_cast<const std::remove_reference_t<decltype(shape)>*>(read.get());
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->getTypeName(), type);
            // Fewer points than the original are fine, more are not, and the loop below relies on
            // that when it indexes the original.
            ASSERT_LE(back->getPointCount(), shape.getPointCount());
            // Stops one short of the last point read, whose numbers may be cut: "x -1.5" can end
            // as "x -1".
            for (int i = 0; i + 1 < back->getPointCount(); ++i)
                EXPECT_EQ(back->getPoint(i), shape.getPoint(i)) << "point " << i;
            if (length == text.size())
                expectSameShape(shape, read.get());
        }
    };
    for (GeomShape<float>* shape : floats)
        expectPrefixesRead(*shape);
    // Called apart from the array because an int segment does not share the float base.
    expectPrefixesRead(segment);

    // The segment and triangle word reader at the end of the text keeps the points it read.
    struct Case
    {
        const char* text;
        std::vector<Point<float>> points;
    };
    // A coordinate cut off before its number stays at 0, so "point { x 1" still gives the point
    // (1, 0).
    const Case cases[] = {
        {"pointList {", {}},
        {"pointList { point { x 1", {{1.f, 0.f}}},
        {"pointList { point { x 1 y 2 } point { x 3", {{1.f, 2.f}, {3.f, 0.f}}},
        {"pointList { } center {", {}},
        {"center", {}},
        {"", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        Segment<float> read;
        read.readBody(in);
        Triangle<float> triangle;
        // Each reader uses up its stream, so the triangle needs a second one on the same text.
        std::istringstream again(c.text);
        triangle.readTriangleBody(again);
        // The casts give both pointers one type; the list in the loop cannot be deduced from two
        // different ones.
        for (const GeomShape<float>* shape : {static_cast<const GeomShape<float>*>(&read),
                                              static_cast<const GeomShape<float>*>(&triangle)})
        {
            ASSERT_EQ(shape->getPointCount(), static_cast<int>(c.points.size()));
            for (std::size_t i = 0; i < c.points.size(); ++i)
                EXPECT_EQ(shape->getPoint(static_cast<int>(i)), c.points[i]);
            // None of the texts completes a centre, so both shapes must keep the one they started
            // with.
            EXPECT_EQ(shape->getCenter(), Point<float>(0.f, 0.f));
        }
    }
}
