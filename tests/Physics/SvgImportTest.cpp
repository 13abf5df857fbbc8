/*
 * Checks that an SVG drawing becomes static colliders in a group. The tests write small drawings
 * to a temporary directory, import them and compare the group's bodies with a list of expected
 * positions and point counts. collidersOf reads and sorts the bodies, and expectColliders compares
 * them entry by entry, so expected lists must follow the same order. The last test calls the
 * outline builder directly with point texts.
 */
#include <algorithm>
#include <vector>

#include "Physics/PhysicsWorld.h"
#include "Physics/SvgImport.h"
#include "support/TempDir.h"

using namespace physics_test;
using mivop::PhysicGroup;
using mivop::PhysicObject;

namespace
{
    struct Collider
    {
        float x;
        float y;
        // Two points mean a single wall segment; three or more mean a filled convex outline.
        int points;
    };

    /// Every collider of the group: position and number of outline points, by position.
    std::vector<Collider> collidersOf(const PhysicGroup& group)
    {
        std::vector<Collider> result;
        for (const auto& entry : group.getObjects())
        {
            const PhysicObject* body = entry.second;
            EXPECT_TRUE(body->isCreatedBySvg());
            EXPECT_TRUE(body->isStatic());
            EXPECT_TRUE(body->isActive());
            EXPECT_EQ(body->getGroupId(), group.getId());
            // getBoundingShape hands the shape back through this reference. Kind 1 is expected for
            // walls and polygons alike.
            mivop::BoundingShape* shape = nullptr;
            body->getBoundingShape(shape);
            EXPECT_EQ(shape->getKind(), 1);
            result.push_back({body->getPosition().getX(), body->getPosition().getY(),
                              shape->getGeomShape()->getPointCount()});
        }
        // Sorting by x and then y makes the result independent of the order in which the group
        // stores its bodies.
        std::sort(result.begin(), result.end(),
                  [](const Collider& a, const Collider& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        return result;
    }

    void expectColliders(const PhysicGroup& group, const std::vector<Collider>& expected)
    {
        const std::vector<Collider> found = collidersOf(group);
        // Stopping on unequal sizes keeps the loop below from indexing past the end of the shorter
        // list. It leaves this helper alone, and the calling test goes on.
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i)
        {
            EXPECT_NEAR(found[i].x, expected[i].x, 1e-3) << i;
            EXPECT_NEAR(found[i].y, expected[i].y, 1e-3) << i;
            EXPECT_EQ(found[i].points, expected[i].points) << i;
        }
    }
}

TEST_F(PhysicsWorld, AnSvgDrawingGivesTheCollidersOfItsTypeWord)
{
    testing_support::TempDir dir;
    // The type word may stand anywhere in the id, as in wall_collider_3. Elements that must leave
    // no collider are mixed in: the rectangle without a size, the id without the word, the hidden
    // group, the line of zero length and the circle.
    const std::string file = dir.write(
        "level.svg",
        "<?xml version=\"1.0\"?>\n"
        "<svg width=\"200px\" height=\"100px\">\n"
        "  <polygon id=\"wall_collider_3\" points=\"10,10 50,10 \n\t50,40 10,40\"/>\n"
        "  <rect id=\"collider_rect\" x=\"10\" y=\"20\" width=\"100\" height=\"50\"/>\n"
        "  <rect id=\"collider_sizeless\" x=\"10\" y=\"20\"/>\n"
        "  <polyline id=\"collider_path\" points=\"0,90 40,90 40,60\"/>\n"
        "  <polygon id=\"collider_concave\" points=\"100,10 140,10 120,30 140,50 100,50\"/>\n"
        "  <polygon id=\"decoration\" points=\"0,0 5,0 5,5\"/>\n"
        "  <g display=\"none\"><polygon id=\"collider_hidden\" points=\"0,0 5,0 5,5\"/></g>\n"
        "  <g><g><line id=\"collider_line\" x1=\"150\" y1=\"10\" x2=\"190\" y2=\"10\"/>"
        "<line id=\"collider_dot\" x1=\"1\" y1=\"1\" x2=\"1\" y2=\"1\"/></g>"
        "<circle id=\"collider_round\" cx=\"5\" cy=\"5\" r=\"3\"/></g>\n"
        "  <polygon id=\"collider_low\" points=\"150,80 190,80 170,150\"/>\n"
        "  <polyline id=\"collider_close\" points=\"0,0 0.005,0 10,0\"/>\n"
        "</svg>\n");
    PhysicGroup group(3);
    ASSERT_TRUE(mivop::svgImport(&group, file, "collider"));

    // A wall's position is the middle of its segment: (0, 90) to (40, 90) gives (20, 90). In the
    // close polyline the wall runs from 0.005 to 10, so its middle is 5.0025. The low triangle's
    // tip moves from y = 150 to 100, which gives (80 + 80 + 100) / 3 = 86.6667.
    expectColliders(group, {
                               {5.0025f, 0, 2},     // the close pair is skipped
                               {20, 90, 2},         // open polyline: two walls, no closing one
                               {30, 25, 4},         // the convex polygon
                               {40, 75, 2},         //
                               {60, 45, 4},         // the rectangle around its middle
                               {100, 30, 2},        // concave polygon: five walls, closing included
                               {120, 10, 2},        //
                               {120, 50, 2},        //
                               {130, 20, 2},        //
                               {130, 40, 2},        //
                               {170, 10, 2},        // the line inside nested groups
                               {170, 86.6667f, 3},  // pressed onto the lower edge (y = 100)
                           });
}

TEST_F(PhysicsWorld, AnSvgImportUsesItsOwnTypeWordAndDefaultSize)
{
    testing_support::TempDir dir;
    const std::string file = dir.write("mixed.svg",
                                       "<svg>\n"
                                       "<polygon id=\"ladder_collider\" points=\"0,0 10,0 10,10\"/>\n"
                                       "<polygon id=\"ladder_platform\" points=\"0,2000 10,2000 10,2010\"/>\n"
                                       "</svg>\n");
    PhysicGroup group(1);
    ASSERT_TRUE(mivop::svgImport(&group, file, "platform"));
    // Without a size the document is 1900 x 1900: the triangle is pressed onto y = 1900.
    const std::vector<Collider> found = collidersOf(group);
    // Just the platform id matches the word passed in; the ladder_collider triangle in the same
    // file is ignored.
    ASSERT_EQ(found.size(), 1u);
    // All three points land on the same height, yet the outline keeps them and is not reduced to a
    // segment.
    EXPECT_EQ(found[0].points, 3);
    EXPECT_NEAR(found[0].y, 1900.f, 1e-3);
}

TEST_F(PhysicsWorld, AnSvgFileThatIsNotXmlIsRefused)
{
    testing_support::TempDir dir;
    PhysicGroup group(1);
    EXPECT_FALSE(mivop::svgImport(&group, dir.path() + "missing.svg", "collider"));
    // A missing file and a cut-off document both give false and leave the group empty.
    EXPECT_FALSE(mivop::svgImport(&group, dir.write("broken.svg", "<svg><polygon"), "collider"));
    EXPECT_TRUE(group.getObjects().empty());
    // True means that the drawing could be read, not that it held colliders.
    EXPECT_TRUE(mivop::svgImport(&group, dir.write("empty.svg", "<svg/>"), "collider"));
}

TEST_F(PhysicsWorld, OutlinePointsAreReadAsCommaPairs)
{
    const mivop::Rectangle<float> document(0, 0, 100, 100);
    PhysicGroup group(1);
    // The result counts the points read, not the walls built: three points of an open outline give
    // 3 but leave two walls in the group.
    EXPECT_EQ(mivop::buildOutlineColliders("0,0 10,0 10,10", document, &group, false), 3);
    EXPECT_EQ(group.getObjects().size(), 2u);
    // With a null group the text is just read and counted. Blanks around the single pair add no
    // points.
    EXPECT_EQ(mivop::buildOutlineColliders("  5,5   ", document, nullptr, true), 1);
    // Blanks after the commas split the pairs wrongly: (10, 0), (20, 0), (40, 0).
    EXPECT_EQ(mivop::buildOutlineColliders("10, 20 30, 40", document, nullptr, false), 3);
    // Points outside the document are pressed into it.
    PhysicGroup clamped(2);
    // The ends move to x = 0 and x = 100, so the wall's middle is 50; unpressed it would be (-10 +
    // 200) / 2 = 95.
    mivop::buildOutlineColliders("-10,50 200,50", document, &clamped, false);
    expectColliders(clamped, {{50, 50, 2}});
}
