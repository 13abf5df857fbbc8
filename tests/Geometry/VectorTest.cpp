/*
 * Checks the two- and three-component vectors, their text form, the 2 x 2 matrix product and small
 * interval helpers. A vector remembers its length and squared length, with -1 standing for not
 * computed, and much of the code here pins down when those caches are filled, kept or dropped.
 * Reading a length fills them, while setters, compound assignment and stream input reset them.
 * Integer vectors run through the same operations to show where values are truncated.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Geometry/FloatHelpers.h"
#include "Geometry/Matrix2.h"
#include "Geometry/Vector2.h"
#include "Geometry/Vector3.h"

using mivop::Vector2;
using mivop::Vector3;

namespace
{
    // The tolerance is absolute, so a leftover smaller than 0.00001 passes as 0; tests that need
    // an exact zero must compare it themselves.
    void expectVector(const Vector2<float>& actual, float x, float y)
    {
        EXPECT_NEAR(actual.getX(), x, 1e-5f);
        EXPECT_NEAR(actual.getY(), y, 1e-5f);
    }

    // Reading the cached values computes nothing, so this can be called between steps without
    // changing what the next step sees.
    void expectCaches(const Vector2<float>& v, float length, float squared)
    {
        EXPECT_EQ(v.getCachedLength(), length);
        EXPECT_EQ(v.getCachedSquaredLength(), squared);
    }
}

TEST(VectorTest, ArithmeticGivesNewVectors)
{
    const Vector2<float> a(3.f, 4.f);
    const Vector2<float> b(1.f, -2.f);
    struct Case
    {
        const char* name;
        Vector2<float> result;
        float x, y;
    };
    // The perpendicular of (x, y) is (y, -x), so (3, 4) gives (4, -3). The rotation by 0.9 leaves
    // the vector alone because the angle is cut to whole degrees.
    const Case cases[] = {
        {"sum", a + b, 4.f, 2.f},
        {"difference", a - b, 2.f, 6.f},
        {"negation", -a, -3.f, -4.f},
        {"times scalar", a * 0.5f, 1.5f, 2.f},
        {"scalar times", 2.f * a, 6.f, 8.f},
        {"divided", a / 2.f, 1.5f, 2.f},
        {"perpendicular", a.perpendicular(), 4.f, -3.f},
        {"component product", a.componentProduct(b), 3.f, -8.f},
        {"rotated a quarter turn", Vector2<float>(1.f, 0.f).rotated(90.f), 0.f, 1.f},
        {"rotated by a fraction of a degree", Vector2<float>(1.f, 0.f).rotated(0.9f), 1.f, 0.f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        expectVector(c.result, c.x, c.y);
        expectCaches(c.result, -1.f, -1.f);
    }
    EXPECT_EQ(a.dot(b), -5.f);
}

TEST(VectorTest, IntVectorConvertsFactorsAndComponentsFirst)
{
    struct Case
    {
        const char* name;
        Vector2<int> result;
        int x, y;
    };
    // The factor becomes an int before the product: 2.7 counts as 2, so 7 gives 14 and not 18.
    // Division truncates toward zero, so -7 / 2 is -3.
    const Case cases[] = {
        {"factor below one gives zero", Vector2<int>(7, 0) * 0.9f, 0, 0},
        {"factor truncated", Vector2<int>(7, 0) * 2.7f, 14, 0},
        {"from floats truncated toward zero", Vector2<int>(2.9f, -2.9f), 2, -2},
        {"division truncated", Vector2<int>(7, -7) / 2.f, 3, -3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result.getX(), c.x);
        EXPECT_EQ(c.result.getY(), c.y);
    }
}

TEST(VectorTest, LengthsAreCachedUntilAComponentChanges)
{
    Vector2<float> v(3.f, 4.f);
    expectCaches(v, -1.f, -1.f);
    // The squared length fills only its own cache; asking for the length then fills both.
    EXPECT_EQ(v.getSquaredLength(), 25.f);
    expectCaches(v, -1.f, 25.f);
    EXPECT_EQ(v.getLength(), 5.f);
    expectCaches(v, 5.f, 25.f);

    // Writing through refX bypasses the caches, as documented.
    v.refX() = 0.f;
    EXPECT_EQ(v.getLength(), 5.f);

    // The setter drops the stale 5, so the length is computed from both current components,
    // including the 0 written through refX: sqrt(0 + 1) = 1.
    v.setY(1.f);
    expectCaches(v, -1.f, -1.f);
    EXPECT_EQ(v.getLength(), 1.f);

    v += Vector2<float>(1.f, 0.f);
    expectCaches(v, -1.f, -1.f);

    Vector2<int> i(3, 4);
    EXPECT_EQ(i.getSquaredLength(), 25.f);
    EXPECT_EQ(i.getLength(), 5.f);
}

TEST(VectorTest, CopyForgetsCachesAssignmentKeepsThem)
{
    Vector2<float> source(6.f, 8.f);
    // Fills the caches of the source; with empty ones, a copy and an assignment would look the
    // same below.
    source.getLength();

    const Vector2<float> copy(source);
    expectCaches(copy, -1.f, -1.f);

    Vector2<float> assigned;
    // Kept apart from the declaration, since initialising from source there would call the copy
    // constructor instead of the assignment.
    assigned = source;
    expectCaches(assigned, 10.f, 100.f);
    expectVector(assigned, 6.f, 8.f);
}

TEST(VectorTest, NormalizeReturnsTheFormerLength)
{
    struct Case
    {
        float x, y;
        float length;
        float nx, ny;
        float cache;
    };
    const Case cases[] = {
        {0.f, 0.f, 0.f, 0.f, 0.f, 0.f},       // the zero vector keeps its (computed) caches
        {3.f, 4.f, 5.f, 0.6f, 0.8f, 1.f},
        {0.00001f, 1.f, 1.f, 0.f, 1.f, 1.f},  // a rounding leftover becomes exactly 0
        {-7.f, 0.f, 7.f, -1.f, 0.f, 1.f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        Vector2<float> v(c.x, c.y);
        EXPECT_NEAR(v.normalize(), c.length, 1e-5f);
        // The tolerance in expectVector would accept a leftover of 0.00001, so an expected zero is
        // compared exactly here.
        if (c.nx == 0.f)
        {
            EXPECT_EQ(v.getX(), 0.f);
        }
        expectVector(v, c.nx, c.ny);
        expectCaches(v, c.cache, c.cache);
    }

    // The components 0.6 and 0.8 are truncated to int, so normalising an integer vector keeps a
    // direction only along an axis. The returned length is still 5.
    Vector2<int> collapsing(3, 4);
    EXPECT_EQ(collapsing.normalize(), 5.f);
    EXPECT_EQ(collapsing, Vector2<int>(0, 0));
    Vector2<int> axis(7, 0);
    axis.normalize();
    EXPECT_EQ(axis, Vector2<int>(1, 0));
}

TEST(VectorTest, NullAndUnitTestsUseTheirThresholds)
{
    struct Case
    {
        float x, y;
        bool null, nullLength, unit;
    };
    // isNull works on the squared length and hasNullLength on the length itself, so 0.005 is null
    // for the first and not for the second. 0.02, with a square of 0.0004, is null for neither.
    const Case cases[] = {
        {1.f, 0.f, false, false, true},
        {0.005f, 0.f, true, false, false},  // squared 0.000025, length 0.005
        {0.02f, 0.f, false, false, false},
        {0.00005f, 0.f, true, true, false},
        {0.99996f, 0.f, false, false, true},
        {1.0001f, 0.f, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        const Vector2<float> v(c.x, c.y);
        EXPECT_EQ(v.isNull(), c.null);
        EXPECT_EQ(v.hasNullLength(), c.nullLength);
        EXPECT_EQ(v.isUnit(), c.unit);
    }
}

TEST(VectorTest, AngleToLeavesBothVectorsUntouched)
{
    const Vector2<float> a(2.f, 0.f);
    const Vector2<float> b(0.f, 3.f);
    EXPECT_NEAR(a.angleTo(b), 90.f, 0.001f);
    expectCaches(a, -1.f, -1.f);
    expectCaches(b, -1.f, -1.f);
    // The angle is not quantised like that of TrigTable::getAngle, which gives 134.5 for the
    // direction (-1, 1).
    EXPECT_NEAR(a.angleTo(Vector2<float>(-1.f, 1.f)), 135.f, 0.001f);
    EXPECT_EQ(a.angleTo(a), 0.f);
    EXPECT_EQ(a.angleTo(Vector2<float>()), 0.f);
}

TEST(VectorTest, BoolVectorHoldsTwoFlags)
{
    Vector2<bool> mirror(true, false);
    EXPECT_TRUE(mirror.getX());
    EXPECT_FALSE(mirror.getY());
    mirror.refX() = false;
    EXPECT_FALSE(mirror.getX());
}

TEST(VectorTest, WritesAndReadsItsTextForm)
{
    std::ostringstream out;
    out << Vector2<float>(3.f, 4.5f);
    EXPECT_EQ(out.str(), "{ x 3 y 4.5 }");

    struct Case
    {
        const char* text;
        float x, y;
        const char* rest;
    };
    // Each row starts from (-1, -2), so a component that is missing or has no readable number
    // shows up as its old value. Keys may come in either order.
    const Case cases[] = {
        {"{ x 3 y 4 } tail", 3.f, 4.f, "tail"},
        {"{ y 4 } tail", -1.f, 4.f, "tail"},          // x keeps its value
        {"{ y 4 x 5 }", 5.f, 4.f, ""},
        {"{ x 3", 3.f, -2.f, ""},                     // no closing brace: stops at the end
        {"{ x", -1.f, -2.f, ""},
        {"{ x nonsense y 2 }", -1.f, 2.f, ""},
        {"", -1.f, -2.f, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Vector2<float> v(-1.f, -2.f);
        v.getLength();
        std::istringstream in(c.text);
        in >> v;
        expectVector(v, c.x, c.y);
        // The reader stops right after the closing brace.
        std::string rest;
        // Reading up to the end of the text or over a bad number can leave the stream in a failed
        // state, in which the next extraction would read nothing.
        in.clear();
        in >> rest;
        EXPECT_EQ(rest, c.rest);
    }

    Vector2<float> v(1.f, 1.f);
    // Fills the caches first, so that the -1 expected afterwards proves that reading resets them.
    v.getLength();
    std::istringstream in("{ x 3 y 4 }");
    in >> v;
    expectCaches(v, -1.f, -1.f);

    std::ostringstream round;
    // Both numbers are exact in binary and fit the default six digits of a stream, so nothing is
    // lost on the way through the text.
    round << Vector2<float>(-12.25f, 0.125f);
    std::istringstream back(round.str());
    Vector2<float> read;
    back >> read;
    expectVector(read, -12.25f, 0.125f);
}

TEST(VectorTest, Vector3CachesAndArithmetic)
{
    Vector3<float> v(2.f, 3.f, 6.f);
    EXPECT_EQ(v.getCachedLength(), -1.f);
    EXPECT_EQ(v.getLength(), 7.f);
    EXPECT_EQ(v.getCachedSquaredLength(), 49.f);
    v.setZ(0.f);
    EXPECT_EQ(v.getCachedLength(), -1.f);
    EXPECT_EQ(v.getSquaredLength(), 13.f);

    const Vector3<float> a(1.f, 2.f, 3.f);
    const Vector3<float> b(4.f, 5.f, 6.f);
    EXPECT_EQ(a + b, Vector3<float>(5.f, 7.f, 9.f));
    EXPECT_EQ(b - a, Vector3<float>(3.f, 3.f, 3.f));
    EXPECT_EQ(a * 2.f, Vector3<float>(2.f, 4.f, 6.f));
    EXPECT_EQ(a.dot(b), 32.f);
    // The x component is ay * bz - az * by = 0 * 0 - 1 * -10 = 10, which fixes the sign
    // convention.
    EXPECT_EQ(Vector3<float>(0.f, 0.f, 1.f).cross(Vector3<float>(0.f, -10.f, 0.f)), Vector3<float>(10.f, 0.f, 0.f));

    Vector3<float> sum = a;
    sum.getLength();
    sum += b;
    EXPECT_EQ(sum.getCachedLength(), -1.f);

    Vector3<float> unit(0.f, 3.f, 4.f);
    EXPECT_EQ(unit.normalize(), 5.f);
    EXPECT_NEAR(unit.getY(), 0.6f, 1e-6f);
}

TEST(VectorTest, Vector3TextForm)
{
    std::ostringstream out;
    out << Vector3<float>(1.f, -2.5f, 0.f);
    EXPECT_EQ(out.str(), "{ x 1 y -2.5 z 0 }");

    struct Case
    {
        const char* text;
        float x, y, z;
    };
    // Starting from 9 everywhere, a missing component keeps its 9. Unlike Vector2, which keeps the
    // old value, an unreadable number becomes 0, and trailing letters after a number are ignored.
    const Case cases[] = {
        {"{ x 1 y -2.5 z 0 }", 1.f, -2.5f, 0.f},
        {"{ z 3 }", 9.f, 9.f, 3.f},
        {"{ x 4 y 5", 4.f, 5.f, 9.f},   // read to the end of the text
        {"{ x abc }", 0.f, 9.f, 9.f},   // no leading number reads as 0
        {"{ y 7.5units }", 9.f, 7.5f, 9.f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Vector3<float> v(9.f, 9.f, 9.f);
        std::istringstream in(c.text);
        in >> v;
        EXPECT_EQ(v, Vector3<float>(c.x, c.y, c.z));
        EXPECT_EQ(v.getCachedLength(), -1.f);
    }
}

TEST(VectorTest, MultiplyMatrix2AppliesAColumnMajorMatrix)
{
    const float identity[4] = {1.f, 0.f, 0.f, 1.f};
    const float columns[4] = {1.f, 2.f, 3.f, 4.f};
    // (cos g, -sin g, sin g, cos g) with g = 90 turns by -90 degrees.
    const float turn[4] = {0.f, -1.f, 1.f, 0.f};
    const Vector2<float> v(5.f, 7.f);
    expectVector(mivom::multiplyMatrix2(v, identity), 5.f, 7.f);
    // Gives (26, 38). Reading the array by rows would give (19, 43), so these numbers tell the two
    // layouts apart.
    expectVector(mivom::multiplyMatrix2(v, columns), 1.f * 5.f + 3.f * 7.f, 2.f * 5.f + 4.f * 7.f);
    expectVector(mivom::multiplyMatrix2(Vector2<float>(0.f, 1.f), turn), 1.f, 0.f);
    expectCaches(mivom::multiplyMatrix2(v, identity), -1.f, -1.f);
}

TEST(VectorTest, FloatHelpers)
{
    EXPECT_EQ(mivop::clamp01(-0.5f), 0.f);
    EXPECT_EQ(mivop::clamp01(0.25f), 0.25f);
    EXPECT_EQ(mivop::clamp01(3.f), 1.f);

    struct Case
    {
        float a0, a1, b0, b1;
        bool overlap;
    };
    const Case cases[] = {
        {0.f, 1.f, 1.f, 2.f, true},   // touching ends
        {0.f, 1.f, 2.f, 3.f, false},
        {0.f, 10.f, 2.f, 3.f, true},  // one inside the other
        {2.f, 3.f, 0.f, 10.f, true},
        {5.f, 8.f, 0.f, 6.f, true},
        {-3.f, -1.f, -0.5f, 4.f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a0 << " " << c.a1 << " " << c.b0 << " " << c.b1);
        EXPECT_EQ(mivop::intervalsOverlap(c.a0, c.a1, c.b0, c.b1), c.overlap);
        // The order of the two intervals must not matter, so each row is checked both ways.
        EXPECT_EQ(mivop::intervalsOverlap(c.b0, c.b1, c.a0, c.a1), c.overlap);
    }
    // The second rectangle starts at x = 10, where the first ends, and touching counts as overlap.
    // In the next call it starts at y = 11, past the end at 10.
    EXPECT_TRUE(mivop::rectanglesOverlap(0.f, 0.f, 10.f, 10.f, 10.f, 5.f, 4.f, 4.f));
    EXPECT_FALSE(mivop::rectanglesOverlap(0.f, 0.f, 10.f, 10.f, 5.f, 11.f, 4.f, 4.f));
}
