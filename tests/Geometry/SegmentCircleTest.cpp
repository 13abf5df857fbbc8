/*
 * Pins down how segments and circles measure, contain, copy, resize and turn. A segment is treated
 * as an endless line with some thickness, while a circle is a centre and a radius with no points
 * of its own. Checks are repeated away from the origin, because shapes hold their points relative
 * to their centre and a missed offset would not show at (0, 0). Several circle checks are chained
 * on one object, each starting from the state the step before left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Geometry/Circle.h"
#include "Geometry/GeometryTestSupport.h"
#include "Geometry/Rectangle.h"
#include "Geometry/Segment.h"

using geometry_test::expectSize;
using mivop::Circle;
using mivop::Point;
using mivop::Rectangle;
using mivop::Segment;
using mivop::Vector2;

TEST(SegmentCircleTest, SegmentDistanceIsToItsInfiniteLine)
{
    struct Case
    {
        float x, y;
        float squared;
        bool inside;
    };
    // Containment is a limit on the distance to the line: a squared distance of 9.61 is still
    // inside and 16 is not.
    const Case cases[] = {
        {5.f, 3.f, 9.f, true},
        {5.f, 4.f, 16.f, false},
        {100.f, 1.f, 1.f, true},  // past the end: only the line counts
        {-3.f, -3.1f, 9.61f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        const Segment<float> wall(Point<float>(0.f, 0.f), Point<float>(10.f, 0.f));
        EXPECT_NEAR(wall.getSquaredDistance(Point<float>(c.x, c.y)), c.squared, 1e-4f);
        EXPECT_NEAR(wall.getDistance(Point<float>(c.x, c.y)), std::sqrt(c.squared), 1e-4f);
        EXPECT_EQ(wall.contains(Point<float>(c.x, c.y)), c.inside);

        // The same wall moved away from the origin with the point moved alike.
        Segment<float> moved(Point<float>(0.f, 0.f), Point<float>(10.f, 0.f));
        moved.translate(Vector2<float>(-400.f, 250.f));
        // The tolerance is a hundred times wider than above because floats near 400 carry fewer
        // digits after the point.
        EXPECT_NEAR(moved.getSquaredDistance(Point<float>(c.x - 400.f, c.y + 250.f)), c.squared, 1e-2f);
    }

    // An int segment whose direction normalises to (0, 0) measures to its first point.
    const Segment<int> whole(Point<int>(0, 0), Point<int>(3, 4));
    // The direction (0.6, 0.8) is cut to (0, 0) in int, so the result is 2 * 2 + 1 * 1 = 5. The
    // true line through (3, 4) would give 1.
    EXPECT_EQ(whole.getSquaredDistance(Point<int>(2, 1)), 5.f);

    const Segment<float> wall(Point<float>(0.f, 0.f), Point<float>(10.f, 0.f));
    EXPECT_TRUE(wall.isSegment());
    // The centre's weight is 1 although the segment has two points; it is not the sum of their
    // weights.
    EXPECT_EQ(wall.getCenter().pound, 1.f);
    // A default segment has no direction either, so this is the distance to the origin: 9 + 16.
    EXPECT_EQ(Segment<float>().getSquaredDistance(Point<float>(3.f, 4.f)), 25.f);
}

TEST(SegmentCircleTest, SegmentCloneKeepsItsNormal)
{
    Segment<float> wall(Point<float>(0.f, 0.f), Point<float>(10.f, 0.f));
    wall.setNormal(Vector2<float>(0.f, -1.f));
    // The clone belongs to the caller, hence the delete below.
    Segment<float>* copy = wall.clone();
    EXPECT_EQ(copy->getNormal(), Vector2<float>(0.f, -1.f));
    EXPECT_EQ(copy->getPointCount(), 2);
    delete copy;

    Segment<float> target(Point<float>(1.f, 1.f), Point<float>(2.f, 2.f));
    // Assigning from another kind of shape takes over its points and centre. A circle has no
    // points, so the segment ends up with none.
    target.assign(Circle<float>(Point<float>(3.f, 3.f), 1.f));
    EXPECT_EQ(target.getPointCount(), 0);
    EXPECT_EQ(target.getCenter(), Point<float>(3.f, 3.f));
}

TEST(SegmentCircleTest, CircleContainsStrictlyInside)
{
    struct Case
    {
        float x, y;
        bool inside;
    };
    // (3, 4) is exactly 5 from the centre and counts as outside; (3, 3.9) gives 24.21 against 25
    // and is inside.
    const Case cases[] = {{3.f, 4.f, false}, {3.f, 3.9f, true}, {0.f, 0.f, true}, {-5.f, 0.f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(Circle<float>(Point<float>(0.f, 0.f), 5.f).contains(Point<float>(c.x, c.y)), c.inside);
        Circle<float> moved(Point<float>(-70.f, 30.f), 5.f);
        EXPECT_EQ(moved.contains(Point<float>(c.x - 70.f, c.y + 30.f)), c.inside);
    }
    // The same strict rule in int: 4 + 4 = 8 is below 9, but a point 3 to the right gives exactly
    // 9.
    EXPECT_TRUE(Circle<int>(Point<int>(10, 10), 3).contains(Point<int>(12, 12)));
    EXPECT_FALSE(Circle<int>(Point<int>(10, 10), 3).contains(Point<int>(13, 10)));
}

TEST(SegmentCircleTest, CircleBoundingRectangleContainsTheCircle)
{
    const Circle<float> circle(Point<float>(2.f, 3.f), 5.f);
    const Rectangle<float> bounds = circle.getBoundingRectangle();
    // The rectangle is as wide as the diameter, whereas getSize on the circle itself gives the
    // radius.
    expectSize(bounds, 10.f, 10.f);
    EXPECT_EQ(bounds.getCenter(), Point<float>(2.f, 3.f));
    // Corners are relative to the centre, so this is (-5, -5) and not (-3, -2).
    EXPECT_EQ(bounds.getPoint(0), Point<float>(-5.f, -5.f));
    // Points on the circle's axes, 0.1 short of the outline: 2 + 4.9, 2 - 4.9 and 3 + 4.9.
    for (const Point<float>& edge : {Point<float>(6.9f, 3.f), Point<float>(-2.9f, 3.f), Point<float>(2.f, 7.9f)})
        EXPECT_TRUE(bounds.contains(edge));

    const Rectangle<int> whole = Circle<int>(Point<int>(0, 0), 3).getBoundingRectangle();
    EXPECT_EQ(whole.getPoint(2), Point<int>(3, 3));
}

TEST(SegmentCircleTest, CircleSizeIsItsRadius)
{
    Circle<float> circle(Point<float>(2.f, 3.f), 5.f);
    expectSize(circle, 5.f, 5.f);
    EXPECT_EQ(circle.getWidth(), 5.f);
    EXPECT_EQ(circle.getRadius(), 5.f);

    // A circle has one size, so the larger of the two arguments becomes the radius, whichever
    // place it is in.
    circle.setSize(4.f, 6.f);
    EXPECT_EQ(circle.getRadius(), 6.f);
    circle.setSize(8.f, 6.f);
    EXPECT_EQ(circle.getRadius(), 8.f);
    circle.setWidth(2.f);
    EXPECT_EQ(circle.getRadius(), 2.f);
    // Scaling also uses the larger factor: 2 * 3 = 6 here, then 6 * 0.5 = 3 below. The centre is
    // not scaled.
    circle.scale(Point<float>(2.f, 3.f));
    EXPECT_EQ(circle.getRadius(), 6.f);
    circle.scale(Point<float>(0.5f, 0.25f));
    EXPECT_EQ(circle.getRadius(), 3.f);
    EXPECT_EQ(circle.getCenter(), Point<float>(2.f, 3.f));
}

TEST(SegmentCircleTest, CircleMovesOnlyItsCentre)
{
    Circle<float> circle(Point<float>(10.f, 0.f), 2.f);
    circle.translate(Vector2<float>(1.f, 1.f));
    EXPECT_EQ(circle.getCenter(), Point<float>(11.f, 1.f));

    // Turning a circle moves its centre about the origin (or the pivot).
    circle.rotate(90.f);
    EXPECT_EQ(circle.getCenter(), Point<float>(-1.f, 11.f));
    // The centre lies at (-1, 1) from the pivot; half a turn makes that (1, -1), which is (1, 9)
    // again in absolute terms.
    circle.rotate(180.f, Vector2<float>(0.f, 10.f));
    EXPECT_EQ(circle.getCenter(), Point<float>(1.f, 9.f));

    // Any index gives the centre; moving a point does nothing.
    EXPECT_EQ(&circle.getPoint(3), &circle.getCenter());
    circle.movePoint(0, Vector2<float>(5.f, 5.f));
    EXPECT_EQ(circle.getCenter(), Point<float>(1.f, 9.f));
    EXPECT_EQ(circle.getPointCount(), 0);
    EXPECT_TRUE(circle.isCircle());
    EXPECT_FALSE(circle.isConvex());

    Circle<float> other(Point<float>(0.f, 0.f), 9.f);
    // Only the centre comes across; the radius is not part of what assign copies, so it stays 9.
    other.assign(circle);
    EXPECT_EQ(other.getCenter(), Point<float>(1.f, 9.f));
    EXPECT_EQ(other.getRadius(), 9.f);
}
