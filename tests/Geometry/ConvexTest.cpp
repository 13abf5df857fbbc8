/*
 * Checks the polygon template, for float and int, together with the rectangle and triangle built
 * on it. A polygon keeps its points as offsets from a separate centre, and that centre's weight,
 * pound, follows the total weight of the points. Most tests fill a table of cases, build a new
 * shape for each, and compare the points and the centre separately, so that a change to the wrong
 * one shows up. The last two tests cover the free functions for convexity and barycentre.
 */
#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "Geometry/Circle.h"
#include "Geometry/Convex.h"
#include "Geometry/GeometryTestSupport.h"
#include "Geometry/Rectangle.h"
#include "Geometry/Triangle.h"

using geometry_test::expectSize;
using mivop::Circle;
using mivop::Convex;
using mivop::Point;
using mivop::PoundedPoint;
using mivop::Rectangle;
using mivop::Triangle;
using mivop::Vector2;

namespace
{
    // Returns the stored offsets without the centre added, and drops the weights, so a comparison
    // looks at coordinates only.
    template <class T>
    std::vector<Point<T>> pointsOf(const Convex<T>& shape)
    {
        std::vector<Point<T>> result;
        for (const PoundedPoint<T>& point : shape.getPoints())
            result.push_back(Point<T>(point.x, point.y));
        return result;
    }

    // Coordinates and weight are compared exactly, so expected values should be ones the
    // arithmetic reaches without rounding.
    template <class T>
    void expectCenter(const mivop::GeomShape<T>& shape, T x, T y, T pound)
    {
        EXPECT_EQ(shape.getCenter().x, x);
        EXPECT_EQ(shape.getCenter().y, y);
        EXPECT_EQ(shape.getCenter().pound, pound);
    }

    /// A box of 100 x 50 whose centre stands away from the origin.
    Convex<float> boxAt(float x, float y)
    {
        Convex<float> box(100.f, 50.f);
        box.translate(Vector2<float>(x, y));
        return box;
    }

    // Lists of this type stand in extra parentheses inside the check macros, because the
    // preprocessor would otherwise split the braced list at its commas.
    typedef std::vector<Point<float>> Points;
}

// The corners start at (-w/2, -h/2) and go round by way of (w/2, -h/2). The order matters to tests
// that address a corner by index. Four points of weight 1 give the centre a weight of 4.
TEST(ConvexTest, SizeConstructorBuildsABoxAroundTheCentre)
{
    const Convex<float> box(100.f, 50.f);
    EXPECT_EQ(pointsOf(box), (Points{{-50.f, -25.f}, {50.f, -25.f}, {50.f, 25.f}, {-50.f, 25.f}}));
    expectCenter(box, 0.f, 0.f, 4.f);
    EXPECT_TRUE(box.isConvex());
    EXPECT_TRUE(box.isRectangle());
    EXPECT_FALSE(box.isTriangle());
    EXPECT_EQ(box.getPointCount(), 4);

    // Halving is integer division: 5 / 2 = 2 and 3 / 2 = 1, so the stored box spans 4 x 2 and not
    // the 5 x 3 asked for.
    const Convex<int> small(5, 3);
    EXPECT_EQ(pointsOf(small), (std::vector<Point<int>>{{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}));
}

// The tested point is absolute, so the centre has to be taken off before it is compared with the
// edges. For the box at (300, -200), the point (345, -180) becomes (45, 20), inside the half sizes
// 50 and 25, while (351, -200) becomes (51, 0) and is outside. A point exactly on an edge counts
// as inside.
TEST(ConvexTest, ContainsTestsAbsolutePointsAgainstTheEdges)
{
    struct Case
    {
        const char* name;
        float centreX, centreY;
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {"centre", 0.f, 0.f, 0.f, 0.f, true},
        {"on the right edge", 0.f, 0.f, 50.f, 0.f, true},
        {"beyond the right edge", 0.f, 0.f, 60.f, 0.f, false},
        {"below", 0.f, 0.f, 0.f, 30.f, false},
        {"centre of a box away from the origin", 300.f, -200.f, 300.f, -200.f, true},
        {"corner region of a moved box", 300.f, -200.f, 345.f, -180.f, true},
        {"origin outside a moved box", 300.f, -200.f, 0.f, 0.f, false},
        {"just past a moved box", 300.f, -200.f, 351.f, -200.f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(boxAt(c.centreX, c.centreY).contains(Point<float>(c.x, c.y)), c.inside);
    }

    Convex<int> whole(10, 10);
    whole.translate(Vector2<int>(100, 100));
    // The box reaches 5 either way from (100, 100): offset (4, -4) is inside and offset (-6, 0) is
    // not.
    EXPECT_TRUE(whole.contains(Point<int>(104, 96)));
    EXPECT_FALSE(whole.contains(Point<int>(94, 100)));

    Convex<float> line;
    // A single point encloses nothing, not even itself, and an empty polygon gives the same
    // answer.
    line.setPoints(Points{{0.f, 0.f}});
    EXPECT_FALSE(line.contains(Point<float>(0.f, 0.f)));
    EXPECT_FALSE(Convex<float>().contains(Point<float>(0.f, 0.f)));
}

TEST(ConvexTest, TransformsOfABoxAwayFromTheOrigin)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*apply)(Convex<float>&);
        Points points;
        float centreX, centreY;
    };
    // Rotating by 90 degrees maps (x, y) to (-y, x), so (-50, -25) becomes (25, -50). Half a turn
    // about the pivot (50, 0) maps x to 100 - x and y to -y, giving (150, 25), and the centre
    // stays even though the points no longer surround it. An angle of 90.7 is cut to 90; rounding
    // would make it 91. With four points, index 4 is the first one out of range.
    const Case cases[] = {
        {"rotate turns about the centre", [](Convex<float>& s) { s.rotate(90.f); },
         {{25.f, -50.f}, {25.f, 50.f}, {-25.f, 50.f}, {-25.f, -50.f}}, 200.f, 100.f},
        {"rotate about a pivot in the points' frame",
         [](Convex<float>& s) { s.rotate(180.f, Vector2<float>(50.f, 0.f)); },
         {{150.f, 25.f}, {50.f, 25.f}, {50.f, -25.f}, {150.f, -25.f}}, 200.f, 100.f},
        {"rotation quantised to whole degrees", [](Convex<float>& s) { s.rotate(90.7f); },
         {{25.f, -50.f}, {25.f, 50.f}, {-25.f, 50.f}, {-25.f, -50.f}}, 200.f, 100.f},
        {"translate moves the centre only", [](Convex<float>& s) { s.translate(Vector2<float>(10.f, 0.f)); },
         {{-50.f, -25.f}, {50.f, -25.f}, {50.f, 25.f}, {-50.f, 25.f}}, 210.f, 100.f},
        {"translatePoints moves the points only",
         [](Convex<float>& s) { s.translatePoints(Vector2<float>(10.f, 0.f)); },
         {{-40.f, -25.f}, {60.f, -25.f}, {60.f, 25.f}, {-40.f, 25.f}}, 200.f, 100.f},
        {"scale leaves the centre", [](Convex<float>& s) { s.scale(Point<float>(2.f, 0.5f)); },
         {{-100.f, -12.5f}, {100.f, -12.5f}, {100.f, 12.5f}, {-100.f, 12.5f}}, 200.f, 100.f},
        {"resize keeps each point on its side of the centre", [](Convex<float>& s) { s.setSize(20.f, 10.f); },
         {{-10.f, -5.f}, {10.f, -5.f}, {10.f, 5.f}, {-10.f, 5.f}}, 200.f, 100.f},
        {"setWidth changes x only", [](Convex<float>& s) { s.setWidth(20.f); },
         {{-10.f, -25.f}, {10.f, -25.f}, {10.f, 25.f}, {-10.f, 25.f}}, 200.f, 100.f},
        {"setHeight changes y only", [](Convex<float>& s) { s.setHeight(4.f); },
         {{-50.f, -2.f}, {50.f, -2.f}, {50.f, 2.f}, {-50.f, 2.f}}, 200.f, 100.f},
        {"movePoint moves one point", [](Convex<float>& s) { s.movePoint(2, Vector2<float>(5.f, 5.f)); },
         {{-50.f, -25.f}, {50.f, -25.f}, {55.f, 30.f}, {-50.f, 25.f}}, 200.f, 100.f},
        {"movePoint out of range does nothing", [](Convex<float>& s) { s.movePoint(4, Vector2<float>(5.f, 5.f)); },
         {{-50.f, -25.f}, {50.f, -25.f}, {50.f, 25.f}, {-50.f, 25.f}}, 200.f, 100.f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new box for each case keeps one transform from building on another.
        Convex<float> box = boxAt(200.f, 100.f);
        c.apply(box);
        EXPECT_EQ(pointsOf(box), c.points);
        expectCenter(box, c.centreX, c.centreY, 4.f);
    }

    Convex<int> whole(10, 10);
    whole.rotate(45);
    EXPECT_EQ(pointsOf(whole), (std::vector<Point<int>>(4, Point<int>(0, 0))));

    Convex<int> resized(10, 10);
    resized.translate(Vector2<int>(50, 50));
    // Half sizes are cut to whole numbers, 7 / 2 = 3 and 3 / 2 = 1, so the points span 6 x 2.
    resized.setSize(7, 3);
    EXPECT_EQ(pointsOf(resized), (std::vector<Point<int>>{{-3, -1}, {3, -1}, {3, 1}, {-3, 1}}));
}

// The size is the largest minus the smallest coordinate on each axis, whatever the centre. The
// pentagon runs from -4 to 6 in x and from -3 to 5 in y, giving 10 x 8, and a polygon without
// points measures 0 x 0.
TEST(ConvexTest, SizeIsTheExtentOfThePointsInTheirOwnFrame)
{
    struct Case
    {
        const char* name;
        Points points;
        float centreX, centreY;
        float width, height;
    };
    const Case cases[] = {
        {"triangle at the origin", {{0.f, 0.f}, {10.f, 0.f}, {0.f, 10.f}}, 0.f, 0.f, 10.f, 10.f},
        {"triangle far from the origin", {{0.f, 0.f}, {10.f, 0.f}, {0.f, 10.f}}, 500.f, -300.f, 10.f, 10.f},
        {"pentagon off-centre", {{-4.f, -1.f}, {2.f, -3.f}, {6.f, 0.f}, {2.f, 5.f}, {-3.f, 4.f}}, 90.f, 90.f, 10.f, 8.f},
        {"rectangle from its first and third corners", {{-5.f, -2.f}, {5.f, -2.f}, {5.f, 2.f}, {-5.f, 2.f}}, 40.f, 0.f,
         10.f, 4.f},
        {"no points", {}, 40.f, 0.f, 0.f, 0.f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Convex<float> shape;
        shape.setPoints(c.points);
        shape.translate(Vector2<float>(c.centreX, c.centreY));
        expectSize(shape, c.width, c.height);
        EXPECT_EQ(shape.getWidth(), c.width);
        EXPECT_EQ(shape.getHeight(), c.height);
    }

    Triangle<float> triangle;
    triangle.setPoints(Points{{0.f, 0.f}, {10.f, 0.f}, {0.f, 10.f}});
    EXPECT_TRUE(triangle.isTriangle());
    EXPECT_EQ(triangle.getWidth(), 10.f);
}

TEST(ConvexTest, BoundingRectangleKeepsTheCentreAndItsWeight)
{
    const Convex<float> box = boxAt(30.f, -40.f);
    const Rectangle<float> bounds = box.getBoundingRectangle();
    expectSize(bounds, 100.f, 50.f);
    expectCenter(bounds, 30.f, -40.f, 4.f);
    // Relative to the centre this point is (49, 24), just within the half sizes 50 and 25, so it
    // would fall outside if the bounds had lost the centre.
    EXPECT_TRUE(bounds.contains(Point<float>(79.f, -16.f)));
}

// Setting points updates the weight of the centre but not its position. computeCenter only returns
// the weighted mean and stores nothing, so the centre is checked again after the call.
TEST(ConvexTest, PointListsSetTheWeightTotalButNotTheCentre)
{
    Convex<float> square;
    square.setPoints(Points{{0.f, 0.f}, {10.f, 0.f}, {10.f, 10.f}, {0.f, 10.f}});
    expectCenter(square, 0.f, 0.f, 4.f);
    const PoundedPoint<float> mean = square.computeCenter();
    EXPECT_EQ(mean, Point<float>(5.f, 5.f));
    EXPECT_EQ(mean.pound, 1.f);
    expectCenter(square, 0.f, 0.f, 4.f);

    Convex<int> whole;
    whole.setPoints(std::vector<Point<int>>{{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_EQ(whole.computeCenter(), Point<int>(0, 0));

    Convex<float> weighted;
    weighted.setPoundedPoints({PoundedPoint<float>(0.f, 0.f, 1.f), PoundedPoint<float>(10.f, 0.f, 3.f)});
    expectCenter(weighted, 0.f, 0.f, 4.f);
    // The mean is (0 * 1 + 10 * 3) / 4 = 7.5, drawn towards the heavier point.
    EXPECT_EQ(weighted.computeCenter(), Point<float>(7.5f, 0.f));

    const Convex<float> listed(Points{{1.f, 1.f}, {3.f, 1.f}, {2.f, 4.f}});
    expectCenter(listed, 0.f, 0.f, 3.f);

    // Clearing takes the weight back to 1, not 0, the same value a neutral point has.
    weighted.clearPoints();
    EXPECT_EQ(weighted.getPointCount(), 0);
    expectCenter(weighted, 0.f, 0.f, 1.f);
    EXPECT_EQ(weighted.computeCenter(), Point<float>(0.f, 0.f));
}

TEST(ConvexTest, PointAccessOutOfRangeIsNeutral)
{
    Convex<float> box = boxAt(5.f, 5.f);
    for (int index : {-1, 4, 1000})
    {
        SCOPED_TRACE(index);
        // The box is not const, so the result can be written through. An index out of range yields
        // a stand-alone neutral point with weight 1.
        PoundedPoint<float>& outside = box.getPoint(index);
        EXPECT_EQ(outside, Point<float>(0.f, 0.f));
        EXPECT_EQ(outside.pound, 1.f);
        // A write to the neutral point must not last: the next bad index has to read 0 again, and
        // the box's own points must stay as they were.
        outside.x = 99.f;
        EXPECT_EQ(box.getPoint(index).x, 0.f);
    }
    EXPECT_EQ(pointsOf(box), (Points{{-50.f, -25.f}, {50.f, -25.f}, {50.f, 25.f}, {-50.f, 25.f}}));
    EXPECT_EQ(box.getPoint(2), Point<float>(50.f, 25.f));
}

TEST(ConvexTest, AssignTakesPointsFromPolygonsAndTheCentreFromAnyShape)
{
    Convex<float> target = boxAt(1.f, 2.f);
    // A circle has no points to give, so the four old ones are removed, the weight falls to 1 and
    // only the circle's position is taken over.
    target.assign(Circle<float>(Point<float>(7.f, 8.f), 3.f));
    EXPECT_EQ(target.getPointCount(), 0);
    expectCenter(target, 7.f, 8.f, 1.f);

    const Convex<float> source = boxAt(-3.f, 4.f);
    target.assign(source);
    EXPECT_EQ(pointsOf(target), pointsOf(source));
    expectCenter(target, -3.f, 4.f, 4.f);

    const Convex<float> copy(source);
    EXPECT_EQ(pointsOf(copy), pointsOf(source));
    expectCenter(copy, -3.f, 4.f, 4.f);
    EXPECT_EQ(copy.getReadDepth(), 0);
}

// The two constructors treat position differently. With two vectors, the first becomes the centre
// and the points lie half a size around it. With four numbers, x, y, width and height go into the
// points, so 1, 2, 3, 4 ends at (1 + 3, 2 + 4) = (4, 6), and the centre stays at the origin.
TEST(ConvexTest, RectangleConstructors)
{
    const Rectangle<float> placed(Vector2<float>(10.f, 20.f), Vector2<float>(4.f, 6.f));
    EXPECT_EQ(pointsOf(placed), (Points{{-2.f, -3.f}, {2.f, -3.f}, {2.f, 3.f}, {-2.f, 3.f}}));
    expectCenter(placed, 10.f, 20.f, 4.f);

    const Rectangle<float> corners(1.f, 2.f, 3.f, 4.f);
    EXPECT_EQ(pointsOf(corners), (Points{{1.f, 2.f}, {4.f, 2.f}, {4.f, 6.f}, {1.f, 6.f}}));
    expectCenter(corners, 0.f, 0.f, 4.f);
    EXPECT_TRUE(corners.isRectangle());
    expectSize(corners, 3.f, 4.f);

    // The clone keeps the concrete type behind the base pointer, and the caller has to delete it.
    mivop::GeomShape<float>* clone = corners.clone();
    EXPECT_NE(dynamic_cast<Rectangle<float>*>(clone), nullptr);
    delete clone;
}

// A list is convex when its corners all turn the same way. In the dented square the cross product
// is 20 at (10, 0) but -60 at (2, 2). Three points can't disagree, so either winding passes. In
// the last case the only wrong turn is at the final point, (2, 5), and finding it takes the edge
// that closes back to the first point.
TEST(ConvexTest, ConvexPointListsTurnOneWay)
{
    struct Case
    {
        const char* name;
        Points points;
        bool convex;
    };
    const Case cases[] = {
        {"square", {{0.f, 0.f}, {10.f, 0.f}, {10.f, 10.f}, {0.f, 10.f}}, true},
        {"dented", {{0.f, 0.f}, {10.f, 0.f}, {2.f, 2.f}, {0.f, 10.f}}, false},
        {"any three points", {{0.f, 0.f}, {10.f, 0.f}, {5.f, -50.f}}, true},
        {"hexagon", {{2.f, 0.f}, {1.f, 2.f}, {-1.f, 2.f}, {-2.f, 0.f}, {-1.f, -2.f}, {1.f, -2.f}}, true},
        {"dent at the closing corner", {{1.f, 1.f}, {10.f, 0.f}, {10.f, 10.f}, {0.f, 10.f}, {2.f, 5.f}}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mivop::isConvexPointList(c.points), c.convex);
    }
}

// Each coordinate is weighted, (0 * 1 + 10 * 3) / 4 = 7.5, and the result carries the summed
// weight 4, unlike computeCenter, whose mean has weight 1. With one point or none the answer is
// the neutral point, so a lone point's own position is not returned.
TEST(ConvexTest, BarycentreWeighsThePoints)
{
    const PoundedPoint<float> two = mivop::getBarycentre({PoundedPoint<float>(0.f, 0.f, 1.f),
                                                          PoundedPoint<float>(10.f, 0.f, 3.f)});
    EXPECT_EQ(two, Point<float>(7.5f, 0.f));
    EXPECT_EQ(two.pound, 4.f);

    const PoundedPoint<float> one = mivop::getBarycentre({PoundedPoint<float>(5.f, 5.f, 2.f)});
    EXPECT_EQ(one, Point<float>(0.f, 0.f));
    EXPECT_EQ(one.pound, 1.f);
    EXPECT_EQ(mivop::getBarycentre({}).pound, 1.f);
}
