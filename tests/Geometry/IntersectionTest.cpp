/*
 * Sweeps pairs of convex boxes and circles over one time step and checks the time of impact,
 * normal, contact point and penetration found for each pair. Table rows name plain Box and Round
 * values; expectSweep turns them into bounding shapes, hands them to the test's setup, and passes
 * the result of compute to expectHit. The order is fixed: setup, then compute, then the getters.
 * One intersection object serves a whole table, so a row also shows that results of the row before
 * do not leak through setup. The last test feeds a found penetration back into a shape and
 * measures again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Geometry/BoundingCircle.h"
#include "Geometry/BoundingConvex.h"
#include "Geometry/Convex.h"
#include "Geometry/IntersectionCircleCircle.h"
#include "Geometry/IntersectionConvexCircle.h"
#include "Geometry/IntersectionConvexConvex.h"

using mivop::BoundingCircle;
using mivop::BoundingConvex;
using mivop::BoundingShape;
using mivop::Convex;
using mivop::Vector2;

namespace
{
    // An upright or turned box given by its centre, since Convex lays its corners evenly around
    // the origin before makeBox moves it. The angle is in degrees.
    struct Box
    {
        float x, y, width, height, angle;
    };

    // A circle by centre and radius. It stays a type of its own, apart from Box, so that makeShape
    // can be chosen by overload.
    struct Round
    {
        float x, y, radius;
    };

    /// What a test expects of a hit; the vectors are checked to 0.001.
    struct Hit
    {
        // Seconds from the start of the sweep, and 0 when the shapes already touch or overlap. It
        // is held to the tighter tolerance of 0.0001.
        float time;
        Vector2<float> normal;
        Vector2<float> contact;
        Vector2<float> penetration;
    };

    // The angle is set last, on the finished shape, and the rows count on the box turning about
    // its own centre. A 4 by 2 box at (-300, 705) turned by 90 degrees spans y 703 to 707; a turn
    // about the origin would carry it far away.
    std::unique_ptr<BoundingConvex> makeBox(const Box& box)
    {
        Convex<float> polygon(box.width, box.height);
        polygon.translate(Vector2<float>(box.x, box.y));
        std::unique_ptr<BoundingConvex> shape(new BoundingConvex(polygon));
        shape->setAngle(box.angle);
        return shape;
    }

    // The circle is created without a position and then moved, so this relies on a new
    // BoundingCircle being centred on the origin.
    std::unique_ptr<BoundingCircle> makeCircle(const Round& round)
    {
        std::unique_ptr<BoundingCircle> shape(new BoundingCircle(round.radius));
        shape->translate(Vector2<float>(round.x, round.y));
        return shape;
    }

    void expectNear(const Vector2<float>& actual, const Vector2<float>& expected, const char* what)
    {
        // The trace puts the name of the vector into the failure message, as the same two checks
        // serve every vector of a hit.
        SCOPED_TRACE(what);
        EXPECT_NEAR(actual.getX(), expected.getX(), 1e-3f);
        EXPECT_NEAR(actual.getY(), expected.getY(), 1e-3f);
    }

    // Works with any test class that has the four getters. A wrong answer from compute stops here,
    // because the geometry would mean nothing, but the ASSERT leaves only this helper and the
    // calling test carries on with its next row.
    template <class Test>
    void expectHit(const Test& test, bool touched, bool hit, const Hit& expected)
    {
        ASSERT_EQ(touched, hit);
        // Without a hit the expected values are just the empty braces of the row and must not be
        // compared.
        if (!hit)
            return;
        EXPECT_NEAR(test.getTimeOfImpact(), expected.time, 1e-4f);
        expectNear(test.getNormal(), expected.normal, "normal");
        expectNear(test.getContactPoint(), expected.contact, "contact point");
        expectNear(test.getPenetration(), expected.penetration, "penetration");
    }

    // The two overloads let the expectSweep template build either kind of shape from the row's
    // type alone, with no branch on it.
    std::unique_ptr<BoundingConvex> makeShape(const Box& box)
    {
        return makeBox(box);
    }

    std::unique_ptr<BoundingCircle> makeShape(const Round& round)
    {
        return makeCircle(round);
    }

    /// One row of a sweep table: two shapes (Box or Round), each with its velocity, swept
    /// over dt, and the hit expected (unused when there is none).
    template <class First, class Second>
    struct SweepCase
    {
        const char* name;
        First first;
        Vector2<float> firstVelocity;
        Second second;
        Vector2<float> secondVelocity;
        // Length of the sweep. The same shapes and speeds can hit or miss by this value alone: a
        // gap of 0.5 closed at speed 10 needs 0.05, so 0.1 hits and 0.04 does not.
        float dt;
        bool hit;
        Hit expected;
    };

    /// Builds the case's shapes, sets the test up with them, checks that the time of impact
    /// is cleared until compute, then computes and checks the hit. The test keeps its
    /// results for further checks; the shapes are gone on return.
    template <class Test, class First, class Second>
    void expectSweep(Test& test, const SweepCase<First, Second>& c)
    {
        // The test gets raw pointers, so both owners have to stay alive until compute has run.
        const auto first = makeShape(c.first);
        const auto second = makeShape(c.second);
        test.setup(first.get(), c.firstVelocity, c.secondVelocity, c.dt, second.get());
        // Because the object is reused, a time left from the row before would show up here. The
        // value -1 cannot be taken for a hit, whose times start at 0.
        EXPECT_EQ(test.getTimeOfImpact(), -1.f);
        expectHit(test, test.compute(), c.hit, c.expected);
    }

    // Each component of a unit vector at 45 degrees, 1 / sqrt 2.
    const float diagonal = 0.70710678f;
    const Vector2<float> still(0.f, 0.f);

    /// Tests the two shapes at rest, moves one of them (`moved`) by the penetration found,
    /// and expects the test run again to find them touching with nothing left to push.
    template <class Test>
    void expectPushSeparates(Test& test, BoundingShape* first, BoundingShape* second, BoundingShape* moved,
                             const char* what)
    {
        // Both velocities are zero, so the step of 0.1 plays no part and the hit has to come from
        // the overlap itself.
        test.setup(first, still, still, 0.1f, second);
        ASSERT_TRUE(test.compute());
        // The caller has to pass as `moved` the shape the penetration applies to: the first one
        // for two polygons, the circle for a polygon and a circle. Moving the other one would
        // deepen the overlap.
        moved->translate(test.getPenetration());
        test.setup(first, still, still, 0.1f, second);
        // Shapes that merely touch must still count as a hit; a miss after the push would fail
        // here.
        ASSERT_TRUE(test.compute());
        expectNear(test.getPenetration(), still, what);
    }
}

TEST(IntersectionTest, ConvexAgainstConvex)
{
    typedef SweepCase<Box, Box> Case;
    // The normal points from the second box towards the first, and the penetration is the way the
    // first one has to move. For "overlapping from above" the boxes overlap by 1.8 in x and by 2 -
    // 1.7 = 0.3 in y, so the shorter way wins and gives (0, -0.3). The contact lies in the middle
    // of the shared stretch of edge: x from 4.2 to 6 gives 5.1.
    const Case cases[] = {
        {"hitting later in the frame", {0.f, 0.f, 1.f, 1.f, 0.f}, {10.f, 0.f}, {1.5f, 0.f, 1.f, 1.f, 0.f}, still, 0.1f,
         true, {0.05f, {-1.f, 0.f}, {1.f, 0.f}, {0.f, 0.f}}},
        {"too far for the frame", {0.f, 0.f, 1.f, 1.f, 0.f}, {10.f, 0.f}, {1.5f, 0.f, 1.f, 1.f, 0.f}, still, 0.04f,
         false, {}},
        {"moving apart", {0.f, 0.f, 1.f, 1.f, 0.f}, {-10.f, 0.f}, {1.5f, 0.f, 1.f, 1.f, 0.f}, still, 1.f, false, {}},
        {"passing beside", {0.f, 0.f, 1.f, 1.f, 0.f}, {0.f, 10.f}, {3.f, 0.f, 1.f, 1.f, 0.f}, still, 1.f, false, {}},
        {"touching now at rest", {0.f, 0.f, 1.f, 1.f, 0.f}, still, {1.f, 0.f, 1.f, 1.f, 0.f}, still, 0.1f, true,
         {0.f, {-1.f, 0.f}, {0.5f, 0.f}, {0.f, 0.f}}},
        {"overlapping at rest", {0.f, 0.f, 1.f, 1.f, 0.f}, still, {0.8f, 0.f, 1.f, 1.f, 0.f}, still, 0.1f, true,
         {0.f, {-1.f, 0.f}, {0.5f, 0.f}, {-0.2f, 0.f}}},
        {"overlapping from above", {5.f, 5.f, 2.f, 2.f, 0.f}, still, {5.2f, 6.7f, 2.f, 2.f, 0.f}, still, 0.1f, true,
         {0.f, {0.f, -1.f}, {5.1f, 6.f}, {0.f, -0.3f}}},
        {"parallel edges partly facing", {0.f, 0.f, 1.f, 1.f, 0.f}, {10.f, 0.f}, {1.5f, 0.5f, 1.f, 1.f, 0.f}, still,
         0.1f, true, {0.05f, {-1.f, 0.f}, {1.f, 0.25f}, {0.f, 0.f}}},
        {"both moving", {0.f, 0.f, 1.f, 1.f, 0.f}, {5.f, 0.f}, {2.f, 0.f, 1.f, 1.f, 0.f}, {-5.f, 0.f}, 0.2f, true,
         {0.1f, {-1.f, 0.f}, {1.f, 0.f}, {0.f, 0.f}}},
        // The table's cos 45 puts the turned corner at x = 0.707108.
        {"corner of a turned box against a face", {0.f, 0.f, 1.f, 1.f, 45.f}, {10.f, 0.f}, {2.f, 0.f, 1.f, 1.f, 0.f},
         still, 0.1f, true, {0.0792892f, {-1.f, 0.f}, {1.5f, 0.f}, {0.f, 0.f}}},
        {"far from the origin, second moving", {-300.f, 700.f, 4.f, 2.f, 0.f}, still, {-300.f, 705.f, 4.f, 2.f, 90.f},
         {0.f, -20.f}, 0.5f, true, {0.1f, {0.f, -1.f}, {-300.f, 701.f}, {0.f, 0.f}}},
    };
    mivop::IntersectionConvexConvex test;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        expectSweep(test, c);
        // Reads the result after expectSweep has destroyed the shapes, so the getters must answer
        // from what compute stored. Rows without a hit have no normal to reverse.
        if (c.hit)
            expectNear(test.getReverseNormal(), -c.expected.normal, "reverse normal");
    }
}

TEST(IntersectionTest, CircleAgainstCircle)
{
    typedef SweepCase<Round, Round> Case;
    // Centres 4 sqrt 2 apart close at 10 sqrt 2 until they are 2 apart.
    const float diagonalTime = (4.f * std::sqrt(2.f) - 2.f) / (10.f * std::sqrt(2.f));
    // Here the normal points from the first circle to the second, the opposite of the polygon
    // table. The time is the gap between the outlines over the closing speed: centres 4 apart with
    // radii 1 and 1 leave 2, which at speed 10 takes 0.2, so a step of 0.5 hits and one of 0.15
    // does not.
    const Case cases[] = {
        {"touching within the tolerance", {0.f, 0.f, 1.f}, still, {1.99999f, 0.f, 1.f}, still, 0.1f, true,
         {0.f, {1.f, 0.f}, {0.f, 0.f}, {-0.00001f, 0.f}}},
        {"overlapping", {0.f, 0.f, 1.f}, still, {1.5f, 0.f, 1.f}, still, 0.1f, true,
         {0.f, {1.f, 0.f}, {0.f, 0.f}, {-0.5f, 0.f}}},
        {"hitting later in the frame", {0.f, 0.f, 1.f}, {10.f, 0.f}, {4.f, 0.f, 1.f}, still, 0.5f, true,
         {0.2f, {1.f, 0.f}, {3.f, 0.f}, {0.f, 0.f}}},
        {"hitting after the frame", {0.f, 0.f, 1.f}, {10.f, 0.f}, {4.f, 0.f, 1.f}, still, 0.15f, false, {}},
        {"different radii, second moving", {0.f, 0.f, 2.f}, still, {10.f, 0.f, 3.f}, {-50.f, 0.f}, 0.5f, true,
         {0.1f, {1.f, 0.f}, {2.f, 0.f}, {0.f, 0.f}}},
        {"diagonal approach far away", {1000.f, 1000.f, 1.f}, {10.f, 10.f}, {1004.f, 1004.f, 1.f}, still, 1.f, true,
         {diagonalTime,
          {diagonal, diagonal},
          {1000.f + 10.f * diagonalTime + diagonal, 1000.f + 10.f * diagonalTime + diagonal},
          {0.f, 0.f}}},
        {"passing beside", {0.f, 0.f, 1.f}, {10.f, 0.f}, {4.f, 3.f, 1.f}, still, 1.f, false, {}},
        {"moving apart", {0.f, 0.f, 1.f}, {-10.f, 0.f}, {4.f, 0.f, 1.f}, still, 1.f, false, {}},
    };
    mivop::IntersectionCircleCircle test;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        expectSweep(test, c);
    }
}

TEST(IntersectionTest, ConvexAgainstCircle)
{
    // The polygon first, the circle second.
    typedef SweepCase<Box, Round> Case;
    const Box square = {0.f, 0.f, 2.f, 2.f, 0.f};
    // The circle must stop with its centre 0.5 from the corner (1, 1) along the diagonal, that is
    // 0.5 / sqrt 2 away on each axis. It starts 2 away and covers 10 per second, so the time is (2
    // - 0.5 / sqrt 2) / 10, about 0.1646.
    const float cornerTime = 0.2f - 0.05f / std::sqrt(2.f);
    // The normal points from the polygon to the circle, and the penetration moves the circle. In
    // "touching now" the circle reaches in to x = 1.3 - 0.5 = 0.8 while the face is at 1, hence
    // 0.2. With the centre inside, at 0.8, the normal turns round and the way out grows to 1 - 0.3
    // = 0.7.
    const Case cases[] = {
        {"touching now", square, still, {1.3f, 0.f, 0.5f}, still, 0.1f, true,
         {0.f, {1.f, 0.f}, {0.8f, 0.f}, {0.2f, 0.f}}},
        {"hitting a face later in the frame", square, still, {3.f, 0.f, 0.5f}, {-10.f, 0.f}, 0.2f, true,
         {0.15f, {1.f, 0.f}, {1.f, 0.f}, {0.f, 0.f}}},
        {"polygon moving into the circle", square, {10.f, 0.f}, {3.f, 0.f, 0.5f}, still, 0.2f, true,
         {0.15f, {1.f, 0.f}, {1.f, 0.f}, {0.f, 0.f}}},
        {"hitting a corner", square, still, {3.f, 3.f, 0.5f}, {-10.f, -10.f}, 0.2f, true,
         {cornerTime, {diagonal, diagonal}, {1.f, 1.f}, {0.f, 0.f}}},
        {"hitting after the frame", square, still, {3.f, 0.f, 0.5f}, {-10.f, 0.f}, 0.1f, false, {}},
        {"moving along an edge", square, still, {0.f, 2.f, 0.5f}, {10.f, 0.f}, 1.f, false, {}},
        {"moving away", square, still, {3.f, 0.f, 0.5f}, {10.f, 0.f}, 1.f, false, {}},
        {"too fast to test", square, still, {3.f, 0.f, 0.5f}, {-1e5f, 0.f}, 1.f, false, {}},
        {"centre inside the polygon", square, still, {0.8f, 0.f, 0.5f}, still, 0.1f, true,
         {0.f, {-1.f, 0.f}, {1.3f, 0.f}, {0.7f, 0.f}}},
        {"centre on the outline falls back on the edge's normal", square, still, {1.f, 0.2f, 0.5f}, still, 0.1f, true,
         {0.f, {1.f, 0.f}, {0.5f, 0.2f}, {0.f, 0.f}}},
        {"turned polygon far from the origin", {100.f, 50.f, 2.f, 2.f, 90.f}, still, {103.f, 50.f, 0.5f},
         {-10.f, 0.f}, 0.2f, true, {0.15f, {1.f, 0.f}, {101.f, 50.f}, {0.f, 0.f}}},
    };
    mivop::IntersectionConvexCircle test;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        expectSweep(test, c);
    }
}

TEST(IntersectionTest, PushingOutByThePenetrationSeparatesTheShapes)
{
    const std::unique_ptr<BoundingConvex> polygon = makeBox({0.f, 0.f, 2.f, 2.f, 0.f});
    // The centre is just outside the face at x = 1 and the outline reaches in to 0.7, so the push
    // should be 0.3 to the right.
    const std::unique_ptr<BoundingCircle> circle = makeCircle({1.2f, 0.3f, 0.5f});
    mivop::IntersectionConvexCircle test;
    ASSERT_NO_FATAL_FAILURE(
        expectPushSeparates(test, polygon.get(), circle.get(), circle.get(), "left in contact only"));

    const std::unique_ptr<BoundingConvex> first = makeBox({0.f, 0.f, 2.f, 2.f, 0.f});
    // The boxes overlap by 1 in x and by 0.5 in y, so the first box is expected to go down by 0.5,
    // the shorter way.
    const std::unique_ptr<BoundingConvex> second = makeBox({1.f, 1.5f, 2.f, 2.f, 0.f});
    mivop::IntersectionConvexConvex boxes;
    ASSERT_NO_FATAL_FAILURE(expectPushSeparates(boxes, first.get(), second.get(), first.get(), "boxes only touch"));
}
