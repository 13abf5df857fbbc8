#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <sstream>
#include <string>

#include "Geometry/BoundingShape.h"
#include "Geometry/Circle.h"
#include "Geometry/Convex.h"
#include "Geometry/GeometryTestSupport.h"
#include "Geometry/PoundedPoint.h"
#include "Geometry/Segment.h"

// Shape text as a careless or hostile file gives it: blocks nobody knows inside a shape's
// block, numbers no int holds, coordinates whose squares leave the range of int.

using mivop::BoundingShape;
using mivop::Circle;
using mivop::Convex;
using mivop::GeomShape;
using mivop::Point;
using mivop::PoundedPoint;
using mivop::Segment;

namespace
{
    class HostileShapeTextTest : public geometry_test::ShapeBlockTest
    {
    protected:
        void TearDown() override { tools::ScriptFactory::kill(); }
    };
}

TEST_F(HostileShapeTextTest, UnknownNestedBlockIsKeptWholeAndTheBlockReadsOn)
{
    // Each block holds an unknown block (itself nesting one) before keys of its own; the keys
    // after it must still reach the shape, and the enclosing block must end at its own "}".
    const std::string unknown = "Decoration\n{\nlayer 2\nInner x\n{\ncolour red\n}\n}\n";
    struct Case
    {
        const char* name;
        std::string text;
        float radius;     ///< of a circle; -1 for a polygon
        std::size_t points; ///< of a polygon
    };
    const Case cases[] = {
        {"circle", "CircleFloat\n{\n" + unknown + "radius 5\ncenter {  pound 1 x 2 y 3 } \n}\nafter 1\n", 5.f, 0},
        {"polygon", "ConvexFloat\n{\npointList\n{\npoundedPoint {  pound 1 x 0 y 0 } \n}\n" + unknown +
                        "poundedPoint {  pound 1 x 4 y 0 } \ncenter {  pound 1 x 2 y 3 } \n}\nafter 1\n",
         -1.f, 2},
        {"bounding circle", "BoundingCircle\n{\nangle 0\n" + unknown + "CircleFloat\n{\nradius 5\n" +
                                "center {  pound 1 x 2 y 3 } \n}\n}\nafter 1\n",
         5.f, 0},
        {"bounding polygon, flat form with its point list", "BoundingConvex\n{\n" + unknown + "Convex float\n"
                                "pointList\n{\npoundedPoint {  pound 1 x 0 y 0 } \npoundedPoint {  pound 1 x 4 y 0 } \n}\n"
                                "center {  pound 1 x 2 y 3 } \n}\nafter 1\n",
         -1.f, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string after;
        std::unique_ptr<tools::Scriptable> object = readFirstBlock(c.text, &after);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(after, "after 1") << "the enclosing block ends at its own closing line";
        // Its header, "{", its six lines and the closing indentation line.
        EXPECT_EQ(object->getUnknownBlockLines().size(), 9u) << "the unknown block is kept whole";

        BoundingShape* bounding = dynamic_cast<BoundingShape*>(object.get());
        GeomShape<float>* shape = bounding ? bounding->getGeomShape() : dynamic_cast<GeomShape<float>*>(object.get());
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->getCenter().x, 2.f);
        EXPECT_EQ(shape->getCenter().y, 3.f);
        if (c.radius >= 0.f)
            EXPECT_EQ(shape->getRadius(), c.radius);
        else
            EXPECT_EQ(static_cast<std::size_t>(shape->getPointCount()), c.points);
    }
}

TEST_F(HostileShapeTextTest, IntCoordinateOutOfRangeIsHeldAtTheNearestEnd)
{
    struct Case
    {
        const char* text;
        int x;
        int y;
    };
    const Case cases[] = {
        {"{ x 1e10 y -1e10 }", INT_MAX, INT_MIN},
        {"{ x inf y -inf }", INT_MAX, INT_MIN},
        {"{ x nan y 2147483648 }", 0, INT_MAX},
        {"{ x -2147483649 y 12.9 }", INT_MIN, 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        PoundedPoint<int> point;
        std::istringstream text(c.text);
        point.read(text);
        EXPECT_EQ(point.x, c.x);
        EXPECT_EQ(point.y, c.y);
    }

    // The same through a block: an int polygon far out reads and writes back.
    std::unique_ptr<tools::Scriptable> object =
        readFirstBlock("ConvexInt\n{\npointList\n{\npoundedPoint {  pound 1 x 1e10 y nan } \n}\n}\n");
    Convex<int>* polygon = dynamic_cast<Convex<int>*>(object.get());
    ASSERT_NE(polygon, nullptr);
    ASSERT_EQ(polygon->getPointCount(), 1);
    EXPECT_EQ(polygon->getPoint(0).x, INT_MAX);
    EXPECT_EQ(polygon->getPoint(0).y, 0);
}

TEST_F(HostileShapeTextTest, IntSegmentFarOutMeasuresWithoutOverflow)
{
    // The squares of these coordinates are far beyond the largest int.
    struct Case
    {
        Point<int> from;
        Point<int> to;
        Point<int> probe;
        float squaredDistance;
        bool contains;
    };
    const Case cases[] = {
        {{0, 0}, {100000, 0}, {50000, 2}, 4.f, true},
        {{0, 0}, {100000, 0}, {50000, 4}, 16.f, false},
        {{-60000, 70000}, {60000, 70000}, {0, 70003}, 9.f, true},
        {{90000000, 0}, {-90000000, 0}, {0, 3}, 9.f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.probe.x << ", " << c.probe.y);
        const Segment<int> segment(c.from, c.to);
        EXPECT_FLOAT_EQ(segment.getSquaredDistance(c.probe), c.squaredDistance);
        EXPECT_EQ(segment.contains(c.probe), c.contains);
    }
    // The int rule stays: a direction shorter than its own components normalises to nothing.
    const Segment<int> shortSegment(Point<int>(0, 0), Point<int>(3, 4));
    EXPECT_FLOAT_EQ(shortSegment.getSquaredDistance(Point<int>(60000, 0)), 3.6e9f);
}
