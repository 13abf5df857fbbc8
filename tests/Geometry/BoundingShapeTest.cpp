/*
 * Exercises bounding shapes, which pair an angle with a geometric shape whose points are stored
 * relative to its centre. Tests build a polygon or circle, place it with translate and setAngle,
 * and compare the derived values: radius, world points, axes, inertia and kind. Others swap or
 * remove the held shape and check what the wrapper then reports. The last group sends shapes
 * through text, writing a block with writeBody and parsing it again, including hand-typed blocks
 * and blocks cut at every length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Geometry/BoundingCircle.h"
#include "Geometry/BoundingConvex.h"
#include "Geometry/Circle.h"
#include "Geometry/Convex.h"
#include "Geometry/GeometryPrototypes.h"
#include "Geometry/GeometryTestSupport.h"
#include "Geometry/Rectangle.h"
#include "Geometry/Segment.h"
#include "support/CaptureReports.h"
#include "utils/ScriptFactory.h"

using testing_support::CaptureReports;
using mivop::BoundingCircle;
using mivop::BoundingConvex;
using mivop::BoundingShape;
using mivop::Circle;
using mivop::Convex;
using mivop::GeomShape;
using mivop::Point;
using mivop::Segment;
using mivop::Vector2;

namespace
{
    class BoundingShapeTest : public geometry_test::ShapeBlockTest
    {
    protected:
        // Gives the block as text in the form that readFirstBlock parses, so a test can write a
        // shape and feed the result straight back.
        static std::string written(BoundingShape& shape)
        {
            std::ostringstream out;
            shape.writeBody(out);
            return out.str();
        }
    };

    // The points are taken as offsets from the centre. setPoints leaves the centre at the origin
    // and translate moves only the centre, so (x, y) ends up as the centre while the stored points
    // keep the values passed in.
    Convex<float> polygonAt(const std::vector<Point<float>>& points, float x, float y)
    {
        Convex<float> polygon;
        polygon.setPoints(points);
        polygon.translate(Vector2<float>(x, y));
        return polygon;
    }

    // Order counts, since entries are compared index by index. The size assertion guards the
    // indexing below, but it leaves only this helper: the calling test carries on after a
    // mismatch. The tolerance absorbs rounding from sines, cosines and normalisation.
    void expectPoints(const std::vector<Vector2<float>>& actual, const std::vector<Vector2<float>>& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_NEAR(actual[i].getX(), expected[i].getX(), 1e-4f);
            EXPECT_NEAR(actual[i].getY(), expected[i].getY(), 1e-4f);
        }
    }
}

TEST_F(BoundingShapeTest, ConvexKeepsTheRadiusAroundItsPolygon)
{
    // The radius is the distance to the farthest corner, half the diagonal here: sqrt(50 * 50 + 25
    // * 25) = 55.9017.
    BoundingConvex box(Convex<float>(100.f, 50.f));
    EXPECT_EQ(box.getKind(), BoundingShape::KindConvex);
    EXPECT_NEAR(box.getBoundingRadius(), 55.9017f, 1e-3f);
    box.scale(2.f, 2.f);
    EXPECT_NEAR(box.getBoundingRadius(), 111.8034f, 1e-3f);
    // Scaling acts on the current size, so a factor of 0.5 undoes the earlier 2 and the first
    // radius comes back.
    box.scale(Point<float>(0.5f, 0.5f));
    EXPECT_NEAR(box.getBoundingRadius(), 55.9017f, 1e-3f);

    // The radius is measured from the centre, wherever the polygon stands.
    BoundingConvex far(polygonAt({{-3.f, -4.f}, {3.f, -4.f}, {0.f, 2.f}}, 500.f, -800.f));
    // The lower two points are sqrt(9 + 16) = 5 from the centre and the top one only 2, so the
    // farthest gives 5. Including the centre's own position would give a value in the hundreds.
    EXPECT_NEAR(far.getBoundingRadius(), 5.f, 1e-5f);

    BoundingConvex empty;
    EXPECT_EQ(empty.getKind(), BoundingShape::KindConvex);
    EXPECT_EQ(empty.getBoundingRadius(), 0.f);
    // With no points to measure, a radius set by hand is kept as it is.
    empty.setBoundingRadius(3.f);
    EXPECT_EQ(empty.getBoundingRadius(), 3.f);
}

TEST_F(BoundingShapeTest, WorldPointsTurnAndPlaceThePolygon)
{
    // Corner (-50, -25) shows the order of steps. A 90 degree turn maps (x, y) to (-y, x), giving
    // (25, -50), and adding the centre (10, 0) gives (35, -50). Moving before turning would swing
    // the centre around the origin as well.
    Convex<float> box(100.f, 50.f);
    box.translate(Vector2<float>(10.f, 0.f));
    BoundingConvex shape(box);
    shape.setAngle(90.f);
    std::vector<Vector2<float>> points(1, Vector2<float>(7.f, 7.f));
    shape.getWorldPoints(points);
    // The list is appended to, not cleared.
    expectPoints(points, {{7.f, 7.f}, {35.f, -50.f}, {35.f, 50.f}, {-15.f, 50.f}, {-15.f, -50.f}});

    std::vector<Vector2<float>> none;
    // A circle has no corners, so it adds nothing to the list.
    BoundingCircle(3.f).getWorldPoints(none);
    EXPECT_TRUE(none.empty());
}

// Axes are unit normals of the edges. An edge (dx, dy) yields (dy, -dx) divided by its length, so
// the edge (2, 0) gives (0, -1). A direction is left out when the list already holds one parallel
// to it, even if it points the opposite way.
TEST_F(BoundingShapeTest, AxesSkipParallelEdges)
{
    struct Case
    {
        const char* name;
        std::vector<Point<float>> points;
        std::vector<Vector2<float>> axes;
    };
    // In the triangle, the slanted edge runs from (4, 0) to (0, 4), so its direction is (-4, 4)
    // and its normal (4, 4), or (0.7071, 0.7071) at unit length. A segment has just one edge
    // normal, so its own direction is added as a second axis.
    const Case cases[] = {
        {"rectangle: opposite edges share an axis", {{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}},
         {{0.f, -1.f}, {1.f, 0.f}}},
        {"segment: its normal, then its direction", {{0.f, 0.f}, {4.f, 0.f}}, {{0.f, -1.f}, {-1.f, 0.f}}},
        {"triangle: three axes", {{0.f, 0.f}, {4.f, 0.f}, {0.f, 4.f}},
         {{0.f, -1.f}, {0.7071068f, 0.7071068f}, {-1.f, 0.f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The offset centre must not show up in the axes, which depend on edge directions alone.
        BoundingConvex shape(polygonAt(c.points, 30.f, 40.f));
        std::vector<Vector2<float>> worldPoints;
        std::vector<Vector2<float>> axes;
        shape.getAxes(worldPoints, axes);
        EXPECT_EQ(worldPoints.size(), c.points.size());
        expectPoints(axes, c.axes);
        for (const Vector2<float>& axis : axes)
            EXPECT_TRUE(axis.isUnit());
    }

    // With a shared list, a second box parallel to the first adds nothing.
    BoundingConvex first(Convex<float>(2.f, 2.f));
    BoundingConvex second(polygonAt({{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}, 9.f, 9.f));
    std::vector<Vector2<float>> firstPoints;
    std::vector<Vector2<float>> secondPoints;
    std::vector<Vector2<float>> axes;
    first.getAxes(firstPoints, axes);
    second.getAxes(secondPoints, axes);
    EXPECT_EQ(axes.size(), 2u);
    // The axes from the earlier calls stay in the list. At 45 degrees the box has two directions
    // that are parallel to neither of them, so the count goes from 2 to 4.
    second.setAngle(45.f);
    secondPoints.clear();
    second.getAxes(secondPoints, axes);
    EXPECT_EQ(axes.size(), 4u);
}

// Inertia is taken about the shape's centre, which need not be the centroid of its points. The
// triangle shows the difference: its centre is the right-angled corner, giving 2 * 72 / 6 = 24,
// whereas about the centroid it would be 8.
TEST_F(BoundingShapeTest, InertiaAboutTheCentre)
{
    struct Case
    {
        const char* name;
        std::vector<Point<float>> points;
        float mass;
        float inertia;
    };
    // The side is 2, the distance between neighbouring corners, and the centroid falls on the
    // centre.
    const std::vector<Point<float>> hexagon = {{2.f, 0.f}, {1.f, 1.7320508f}, {-1.f, 1.7320508f},
                                               {-2.f, 0.f}, {-1.f, -1.7320508f}, {1.f, -1.7320508f}};
    // The box follows m (w^2 + h^2) / 12, which is 12500 / 12 = 1041.6667, and two points count as
    // a thin rod, m L^2 / 12 = 12 * 100 / 12 = 100. Lists that enclose no area give 0: a single
    // point does so even away from the centre, and so do five points on one line, which are not
    // treated as a rod.
    const Case cases[] = {
        {"box", {{-50.f, -25.f}, {50.f, -25.f}, {50.f, 25.f}, {-50.f, 25.f}}, 1.f, 1041.6667f},
        {"rod about its middle", {{-5.f, 0.f}, {5.f, 0.f}}, 12.f, 100.f},
        {"triangle", {{0.f, 0.f}, {6.f, 0.f}, {0.f, 6.f}}, 2.f, 2.f * (36.f + 36.f) / 6.f},
        // A regular hexagon of side s has I = 5 m s^2 / 12 about its centre.
        {"hexagon", hexagon, 8.f, 5.f * 8.f * 4.f / 12.f},
        {"one point", {{3.f, 3.f}}, 5.f, 0.f},
        {"no point", {}, 5.f, 0.f},
        {"five points on a line", {{0.f, 0.f}, {1.f, 0.f}, {2.f, 0.f}, {3.f, 0.f}, {4.f, 0.f}}, 5.f, 0.f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The second position is far off, so any share of the centre's coordinates leaking into
        // the result would swamp the expected value.
        for (const Vector2<float>& position : {Vector2<float>(0.f, 0.f), Vector2<float>(350.f, -1200.f)})
        {
            SCOPED_TRACE(testing::Message() << "at (" << position.getX() << ", " << position.getY() << ")");
            const BoundingConvex shape(polygonAt(c.points, position.getX(), position.getY()));
            // The relative part of the tolerance suits the large values, and the fixed part leaves
            // some room where the expected inertia is 0.
            EXPECT_NEAR(shape.getInertia(c.mass), c.inertia, c.inertia * 1e-4f + 1e-4f);
        }
    }

    // A disc has m r^2 / 2, here 3 * 4 / 2 = 6, and moving it changes nothing because the axis
    // moves along with it.
    EXPECT_NEAR(BoundingCircle(2.f).getInertia(3.f), 6.f, 1e-5f);
    BoundingCircle moved(2.f);
    moved.translate(Vector2<float>(100.f, 100.f));
    EXPECT_NEAR(moved.getInertia(3.f), 6.f, 1e-5f);
}

// The kind is read from the shape currently held, not from the wrapper's class, so a
// BoundingConvex can report a circle and a BoundingCircle a polygon.
TEST_F(BoundingShapeTest, KindFollowsTheShapeHeld)
{
    CaptureReports reports;
    BoundingConvex polygon;
    // The value names the number type. One that isn't float leaves the held shape alone, and the
    // letter case of float doesn't matter, as the next two calls show.
    polygon.setValue("Circle", "circle");
    EXPECT_TRUE(polygon.getGeomShape()->isConvex());
    EXPECT_EQ(polygon.getKind(), BoundingShape::KindConvex);

    polygon.setValue("Circle", "Float");
    EXPECT_TRUE(polygon.getGeomShape()->isCircle());
    EXPECT_EQ(polygon.getKind(), BoundingShape::KindCircle);
    polygon.setValue("Segment", "float");
    EXPECT_TRUE(polygon.getGeomShape()->isSegment());
    // A segment is reported as convex, so code that branches on the kind must expect polygons with
    // only two points.
    EXPECT_EQ(polygon.getKind(), BoundingShape::KindConvex);

    BoundingCircle circle(4.f);
    EXPECT_EQ(circle.getKind(), BoundingShape::KindCircle);
    // The new polygon replaces the circle and the radius follows it: half the diagonal of a 2 x 2
    // box is sqrt(2) = 1.4142.
    circle.addChild("ConvexFloat", new Convex<float>(2.f, 2.f));
    EXPECT_EQ(circle.getKind(), BoundingShape::KindConvex);
    EXPECT_NEAR(circle.getBoundingRadius(), 1.4142f, 1e-4f);

    // An int shape is not taken: the body keeps the shape it had.
    circle.addChild("CircleInt", new Circle<int>(Point<int>(0, 0), 9));
    ASSERT_NE(circle.getGeomShape(), nullptr);
    EXPECT_EQ(circle.getKind(), BoundingShape::KindConvex);
    // The name decides as well as the object: under an unknown name even a float circle is not
    // taken.
    circle.addChild("Whatever", new Circle<float>(Point<float>(0.f, 0.f), 9.f));
    EXPECT_EQ(circle.getKind(), BoundingShape::KindConvex);
    // Children and values that are turned down leave no message.
    EXPECT_EQ(reports.str(), "");

    EXPECT_EQ(BoundingShape::kindOf(nullptr), BoundingShape::KindOther);
}

TEST_F(BoundingShapeTest, ConvexWarnsAboutAShapeThatIsNotAPolygon)
{
    CaptureReports reports;
    BoundingConvex shape;
    // The circle is accepted despite the warning, so radius and kind come from it afterwards.
    shape.setShape(new Circle<float>(Point<float>(1.f, 2.f), 3.f));
    EXPECT_EQ(reports.str(), "Warning : the geometric shape isn't convex!");
    ASSERT_NE(shape.getGeomShape(), nullptr);
    EXPECT_EQ(shape.getBoundingRadius(), 3.f);
    EXPECT_EQ(shape.getKind(), BoundingShape::KindCircle);

    // A polygon is taken without a word.
    shape.setShape(new Convex<float>(2.f, 2.f));
    // Reports accumulate in the capture, so unchanged text means the second call added nothing.
    EXPECT_EQ(reports.str(), "Warning : the geometric shape isn't convex!");
}

// A null shape is a permitted state: queries fall back to zero, null or KindOther, and changes
// have no effect. Writing still has to produce a block that names its type.
TEST_F(BoundingShapeTest, WithoutAShapeGivesNeutralAnswers)
{
    BoundingConvex shape;
    shape.setShape(nullptr);
    EXPECT_EQ(shape.getCenter(), Point<float>(0.f, 0.f));
    EXPECT_EQ(shape.getShape().get(), nullptr);
    EXPECT_EQ(shape.getRotatedShape().get(), nullptr);
    EXPECT_EQ(shape.getInertia(2.f), 0.f);
    EXPECT_EQ(shape.getBoundingRadius(), 0.f);
    EXPECT_EQ(shape.getKind(), BoundingShape::KindOther);
    shape.scale(2.f, 2.f);
    shape.translate(Vector2<float>(1.f, 1.f));
    EXPECT_NE(written(shape).find("BoundingConvex"), std::string::npos);

    BoundingCircle circle;
    circle.setShape(nullptr);
    // Without a circle to hold it the radius is dropped, unlike on an empty polygon, where a set
    // radius stays.
    circle.setBoundingRadius(5.f);
    EXPECT_EQ(circle.getBoundingRadius(), 0.f);
    EXPECT_EQ(circle.getInertia(1.f), 0.f);
}

// getShape copies the shape unturned, while getRotatedShape applies the angle to its copy. Neither
// may alter the shape held inside.
TEST_F(BoundingShapeTest, HandsOutClonesAndTurnedClones)
{
    Convex<float> box(4.f, 2.f);
    box.translate(Vector2<float>(10.f, 0.f));
    BoundingConvex shape(box);
    shape.setAngle(90.f);

    const tools::SharedCounted<GeomShape<float>> copy = shape.getShape();
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_NE(copy.get(), shape.getGeomShape());
    EXPECT_EQ(copy->getPoint(0), Point<float>(-2.f, -1.f));

    const tools::SharedCounted<GeomShape<float>> turned = shape.getRotatedShape();
    // Corner (-2, -1) turned by 90 degrees becomes (1, -2). Only the offsets turn, so the
    // polygon's centre stays at (10, 0).
    EXPECT_EQ(turned->getPoint(0), Point<float>(1.f, -2.f));
    EXPECT_EQ(turned->getCenter(), Point<float>(10.f, 0.f));
    EXPECT_EQ(shape.getGeomShape()->getPoint(0), Point<float>(-2.f, -1.f));

    BoundingCircle circle(1.f);
    circle.translate(Vector2<float>(5.f, 0.f));
    circle.setAngle(90.f);
    // A circle has no points to turn, so here the centre itself goes round the origin, from (5, 0)
    // to (0, 5). Code using the turned copy can't assume that the centre is kept.
    EXPECT_EQ(circle.getRotatedShape()->getCenter(), Point<float>(0.f, 5.f));
    EXPECT_EQ(circle.getCenter(), Point<float>(5.f, 0.f));

    // The caller owns the clone. It carries the angle and a geometric shape of its own, so
    // changing one body leaves the other alone.
    std::unique_ptr<BoundingShape> clone(shape.clone());
    EXPECT_EQ(clone->getAngle(), 90.f);
    EXPECT_EQ(clone->getKind(), BoundingShape::KindConvex);
    EXPECT_NE(clone->getGeomShape(), shape.getGeomShape());
    EXPECT_NEAR(clone->getBoundingRadius(), shape.getBoundingRadius(), 1e-6f);
}

TEST_F(BoundingShapeTest, WrittenBlocksReadBackEqual)
{
    Convex<float> polygon;
    polygon.setPoints({Point<float>(-3.f, -4.f), Point<float>(3.f, -4.f), Point<float>(0.f, 2.5f)});
    polygon.translate(Vector2<float>(120.f, -7.5f));
    BoundingConvex convex(polygon);
    convex.setAngle(30.f);

    BoundingCircle circle(2.5f);
    circle.translate(Vector2<float>(-4.f, 8.f));
    circle.setAngle(-15.f);

    // The casts give both pointers one type, which the braced list needs to deduce its element
    // type.
    for (BoundingShape* shape : {static_cast<BoundingShape*>(&convex), static_cast<BoundingShape*>(&circle)})
    {
        const std::string text = written(*shape);
        SCOPED_TRACE(text);
        const std::unique_ptr<tools::Scriptable> read = readFirstBlock(text);
        const BoundingShape* back = dynamic_cast<const BoundingShape*>(read.get());
        // The cast yields null both when nothing was read and when the block became some other
        // type, so this one check covers both.
        ASSERT_NE(back, nullptr);
        // Applied to a dereferenced polymorphic object, typeid gives the dynamic type, so reading
        // a circle block as a BoundingConvex would fail here.
        EXPECT_EQ(typeid(*back), typeid(*shape));
        EXPECT_EQ(back->getAngle(), shape->getAngle());
        EXPECT_EQ(back->getKind(), shape->getKind());
        EXPECT_EQ(back->getCenter(), shape->getCenter());
        EXPECT_NEAR(back->getBoundingRadius(), shape->getBoundingRadius(), 1e-5f);
        const GeomShape<float>* geometry = back->getGeomShape();
        ASSERT_NE(geometry, nullptr);
        ASSERT_EQ(geometry->getPointCount(), shape->getGeomShape()->getPointCount());
        for (int i = 0; i < geometry->getPointCount(); ++i)
            EXPECT_EQ(geometry->getPoint(i), shape->getGeomShape()->getPoint(i));
        EXPECT_EQ(geometry->getRadius(), shape->getGeomShape()->getRadius());
    }
}

// Hand-written blocks may nest the shape as a child block or spell it out as keys of the bounding
// shape itself. Both must lead to the same kind of object.
TEST_F(BoundingShapeTest, ReadsBlocksTypedByHand)
{
    const std::unique_ptr<tools::Scriptable> nested = readFirstBlock(
        "BoundingConvex\n{\n\tangle 30\n\tConvexFloat\n\t{\n\t\tpointList\n\t\t{\n"
        "\t\t\tpoundedPoint { x -3 y -4 }\n\t\t\tpoundedPoint { x 3 y -4 }\n\t\t\tpoundedPoint { x 0 y 5 }\n"
        "\t\t}\n\t\tcenter { pound 3 x 10 y 20 }\n\t}\n}\n");
    const BoundingConvex* convex = dynamic_cast<const BoundingConvex*>(nested.get());
    ASSERT_NE(convex, nullptr);
    EXPECT_EQ(convex->getAngle(), 30.f);
    EXPECT_EQ(convex->getKind(), BoundingShape::KindConvex);
    EXPECT_EQ(convex->getGeomShape()->getPointCount(), 3);
    EXPECT_EQ(convex->getCenter(), Point<float>(10.f, 20.f));
    // All three points lie 5 from the centre, as with (-3, -4) and (0, 5), and the centre at (10,
    // 20) plays no part.
    EXPECT_EQ(convex->getBoundingRadius(), 5.f);

    // The flat form: a shape key, then its points and centre as keys of the block.
    const std::unique_ptr<tools::Scriptable> flat = readFirstBlock(
        "BoundingConvex\n{\nConvex float\npoundedPoint { x -1 y -1 }\npoint { x 1 y -1 }\n"
        "poundedPoint { pound 2 x 1 y 1 }\ncenter { x 3 y 4 }\ncircleRadius 99\n}\n");
    const BoundingConvex* flatConvex = dynamic_cast<const BoundingConvex*>(flat.get());
    ASSERT_NE(flatConvex, nullptr);
    ASSERT_EQ(flatConvex->getGeomShape()->getPointCount(), 3);
    // The weight given with the third point survives reading, and the second point shows that the
    // plain point key is accepted too.
    EXPECT_EQ(flatConvex->getGeomShape()->getPoint(2).pound, 2.f);
    EXPECT_EQ(flatConvex->getCenter(), Point<float>(3.f, 4.f));
    EXPECT_NEAR(flatConvex->getBoundingRadius(), 1.4142f, 1e-4f);  // recomputed after reading

    const std::unique_ptr<tools::Scriptable> round =
        readFirstBlock("BoundingCircle\n{\nangle 12.5\nradius 3\ncenter { x 1 y 1 }\nmass 4\n}\n");
    const BoundingCircle* circle = dynamic_cast<const BoundingCircle*>(round.get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->getAngle(), 12.5f);
    EXPECT_EQ(circle->getBoundingRadius(), 3.f);
    EXPECT_EQ(circle->getCenter(), Point<float>(1.f, 1.f));
    // A key the shape doesn't know is kept as text under its name instead of stopping the read.
    EXPECT_EQ(circle->getUnknownValues().at("mass"), "4");

    // An int child block leaves the shape in place.
    const std::unique_ptr<tools::Scriptable> withInt =
        readFirstBlock("BoundingCircle\n{\nCircleInt\n{\nradius 3\n}\nangle 1\n}\n");
    const BoundingCircle* kept = dynamic_cast<const BoundingCircle*>(withInt.get());
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(kept->getGeomShape(), nullptr);
    EXPECT_TRUE(kept->getGeomShape()->isCircle());
    // The angle comes after the refused child, so reading it shows that the parser skipped the
    // whole child block and carried on in the outer one.
    EXPECT_EQ(kept->getAngle(), 1.f);
}

TEST_F(BoundingShapeTest, TruncatedBlocksEndTheRead)
{
    BoundingConvex convex(Convex<float>(3.f, 2.f));
    BoundingCircle circle(2.f);
    for (BoundingShape* shape : {static_cast<BoundingShape*>(&convex), static_cast<BoundingShape*>(&circle)})
    {
        // Nothing before the block's brace; then a bounding shape of the block's type whose
        // shape holds what was read so far (only its last point may be cut short).
        const std::string text = written(*shape);
        // The count includes the brace itself, so a prefix shorter than this has not opened the
        // block and must give null.
        const std::size_t opened = text.find('{') + 1;
        const GeomShape<float>* whole = shape->getGeomShape();
        // The upper bound is inclusive so that the complete text is tried as well as each shorter
        // prefix.
        for (std::size_t length = 0; length <= text.size(); ++length)
        {
            SCOPED_TRACE(text.substr(0, length));
            const std::unique_ptr<tools::Scriptable> read = readFirstBlock(text.substr(0, length));
            if (length < opened)
            {
                EXPECT_EQ(read, nullptr);
                continue;
            }
            const BoundingShape* back = dynamic_cast<const BoundingShape*>(read.get());
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(typeid(*back), typeid(*shape));
            const GeomShape<float>* geometry = back->getGeomShape();
            ASSERT_NE(geometry, nullptr);
            ASSERT_LE(geometry->getPointCount(), whole->getPointCount());
            // Stopping one short leaves out the last point, whose coordinates may have been cut in
            // the middle.
            for (int i = 0; i + 1 < geometry->getPointCount(); ++i)
                EXPECT_EQ(geometry->getPoint(i), whole->getPoint(i)) << "point " << i;
            // The radius is either still 0 or complete; no value in between is accepted.
            EXPECT_TRUE(geometry->getRadius() == 0.f || geometry->getRadius() == whole->getRadius());
        }
        const std::unique_ptr<tools::Scriptable> read = readFirstBlock(text);
        const BoundingShape* back = dynamic_cast<const BoundingShape*>(read.get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getKind(), shape->getKind());
        EXPECT_NEAR(back->getBoundingRadius(), shape->getBoundingRadius(), 1e-5f);
        EXPECT_EQ(back->getGeomShape()->getPointCount(), whole->getPointCount());
    }
}
