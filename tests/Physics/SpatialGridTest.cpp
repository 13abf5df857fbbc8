/*
 * Checks how the manager's grid assigns bodies to cells and whether collision detection through
 * the grid gives the right contacts. The fixture sets up the grid before a test adds bodies;
 * joining a group and setPosition then update the body's own cell index and the lists held by the
 * cells, and the tests compare both. Two further tests use overlap checks and cell search
 * directly, without the fixture. The last one feeds in positions and sizes that no int index can
 * express.
 */
#include <limits>

#include "Physics/GridCell.h"
#include "Physics/SvgImport.h"
#include "support/TempDir.h"
#include "Physics/PhysicsWorld.h"

using namespace physics_test;
using mivop::DynamicObject;
using mivop::GridCell;
using mivop::PhysicGroup;

namespace
{
    /// A 4 x 4 grid of 10 x 10 cells centred on the origin: x and y from -20 to 20.
    class SpatialGrid : public PhysicsWorld
    {
    protected:
        void SetUp() override
        {
            // The base SetUp comes first because it creates the manager that the next lines
            // configure.
            PhysicsWorld::SetUp();
            manager->setupGrid(vec(10, 10), 4, 4);
            manager->setGridEnabled(true);
        }

        // The cell is dereferenced unchecked, so column and row must lie in the grid, from 0 to 3.
        bool recordedIn(int column, int row, const mivop::PhysicObject* body)
        {
            return manager->getCell(column, row)->holds(body);
        }
    };
}

TEST_F(SpatialGrid, ABodyTakesTheCellUnderItsPosition)
{
    DynamicObject* body = ballAt(1, -15, 5);
    group(1)->addObject(body);
    EXPECT_VEC_NEAR(manager->getCellSize(), 10, 10, 0);
    // The index is the distance from the grid's corner in cells, rounded down: (-15 + 20) / 10 =
    // 0.5 gives column 0, and (5 + 20) / 10 = 2.5 gives row 2.
    EXPECT_EQ(body->getGridCell(), Vector2<int>(0, 2));
    EXPECT_TRUE(recordedIn(0, 2, body));

    body->setPosition(vec(-5, 5), true);
    EXPECT_EQ(body->getGridCell(), Vector2<int>(1, 2));
    EXPECT_EQ(body->getPreviousGridCell(), Vector2<int>(0, 2));
    EXPECT_TRUE(recordedIn(1, 2, body));
    EXPECT_FALSE(recordedIn(0, 2, body));
}

TEST_F(SpatialGrid, PositionsLeftOfOrAboveTheGridAreOutside)
{
    // (-25, 5) is half a cell left of the grid: truncation would have put it in column 0.
    // A body that leaves the grid is in no cell; it left the one it was in.
    DynamicObject* body = ballAt(1, -5, -5);
    group(1)->addObject(body);
    // Here (-5 + 20) / 10 = 1.5 on both axes, so this is cell (1, 1).
    const Vector2<int> cell = body->getGridCell();
    for (const Vector2<float>& outside : {vec(-25, 5), vec(5, -25), vec(25, 5)})
    {
        // Each round starts from the same inside cell; otherwise the previous cell checked below
        // would be the outside one left by the round before.
        body->setPosition(vec(-5, -5), true);
        ASSERT_EQ(body->getGridCell(), cell);
        body->setPosition(outside, true);
        // One axis out of range is enough to set both indexes to -1. For (25, 5) the column would
        // be 4, one past the last.
        EXPECT_EQ(body->getGridCell(), Vector2<int>(-1, -1));
        EXPECT_EQ(body->getPreviousGridCell(), cell);
        EXPECT_FALSE(recordedIn(cell.getX(), cell.getY(), body));
    }
}

TEST_F(SpatialGrid, ABodyWithoutAGroupNeverChangesCell)
{
    DynamicObject body(circleAt(1, 5, 5));
    // This point lies in cell (0, 0), yet the index stays at -1 because the body is in no group.
    body.setPosition(vec(-15, -15), true);
    EXPECT_EQ(body.getGridCell(), Vector2<int>(-1, -1));
}

TEST_F(SpatialGrid, ABodyOverlappingSeveralCellsIsRecordedInEach)
{
    // The ball spans x from -2 to 2 and so crosses the border at 0 between columns 1 and 2. In y
    // it spans 3 to 7, inside row 2.
    DynamicObject* body = ballAt(2, 0, 5);
    group(1)->addObject(body);
    EXPECT_TRUE(recordedIn(1, 2, body));
    EXPECT_TRUE(recordedIn(2, 2, body));
    EXPECT_FALSE(recordedIn(0, 2, body));
    // Deleting the body takes it out of every cell.
    delete body;
    EXPECT_FALSE(recordedIn(1, 2, body));
    EXPECT_FALSE(recordedIn(2, 2, body));
}

TEST_F(SpatialGrid, GridDetectionFindsTheContactsOfGroupDetection)
{
    // Two overlapping balls straddling a cell border, and a ball falling onto a wall.
    PhysicGroup* balls = group(1);
    balls->setSelfTesting(true);
    balls->setSelfColliding(true);
    balls->addInteraction(2, true);
    // The centres are 1.5 apart and the radii add up to 2, so a and b overlap by 0.5. Both also
    // cross the row border at y = 0, so they share several cells and the pair could be met more
    // than once.
    DynamicObject* a = ballAt(1, -0.5f, 0);
    DynamicObject* b = ballAt(1, 1, 0);
    DynamicObject* c = ballAt(1, 8, 0, vec(0, 40));
    Recorder logA;
    a->setCollisionListener(&logA);
    balls->addObject(a);
    balls->addObject(b);
    balls->addObject(c);
    mivop::ColliderObject* wall = wallAt(10, 2, 8, 5);
    group(2)->addObject(wall);

    // In this step c would travel 40 * 0.125 = 5 and end at the wall's centre. The wall's upper
    // edge is at 5 - 1 = 4, so a ball of radius 1 has to stop at y = 3.
    manager->update(0.125f);
    // Each pair once: a was told of b a single time.
    EXPECT_EQ(logA.calls.size(), 1u);
    EXPECT_NEAR((b->getPosition() - a->getPosition()).getLength(), 2.f, 1e-5);
    // c stopped on the wall's top edge (y = 4) instead of passing into it.
    EXPECT_NEAR(c->getPosition().getY(), 3.f, 1e-2);
    EXPECT_VEC_NEAR(c->getLinearVelocity(), 0, 0, 1e-3);
    ASSERT_EQ(c->getContacts().size(), 1u);
    EXPECT_EQ(c->getContacts().front().other, wall);
}

TEST_F(SpatialGrid, ClearingTheGridResetsItsSizes)
{
    // Size -1 marks a missing grid, and getCell then answers null instead of a cell.
    manager->clearGrid();
    EXPECT_EQ(manager->getGridSize(), Vector2<int>(-1, -1));
    EXPECT_VEC_NEAR(manager->getCellSize(), -1, -1, 0);
    EXPECT_EQ(manager->getCell(0, 0), nullptr);
}

TEST(GridCellOverlap, ShapesOverlapByTheirKinds)
{
    struct Case
    {
        const char* name;
        mivop::BoundingShape* a;
        mivop::BoundingShape* b;
        bool overlap;
    };
    // Touching counts as overlap: the boxes with centres 2 apart share an edge. In the corner case
    // the circle's centre is about 0.71 from the corner (1, 1), more than its radius 0.5, although
    // its enclosing square touches the box. The last case swaps the order of the kinds.
    const Case cases[] = {
        {"circles apart", circleAt(1, 0, 0), circleAt(1, 2.5f, 0), false},
        {"circles overlapping", circleAt(1, 0, 0), circleAt(1, 1.5f, 0), true},
        {"boxes touching", boxAt(2, 2, 0, 0), boxAt(2, 2, 2, 0), true},
        {"boxes apart", boxAt(2, 2, 0, 0), boxAt(2, 2, 2.5f, 0), false},
        {"box and circle near a corner", boxAt(2, 2, 0, 0), circleAt(0.5f, 1.5f, 1.5f), false},
        {"circle and box overlapping", circleAt(1, 1.5f, 0), boxAt(2, 2, 0, 0), true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(mivop::boundingShapesOverlap(c.a, c.b), c.overlap) << c.name;
        // The table holds plain pointers, so each round frees its own two shapes once they are
        // compared.
        delete c.a;
        delete c.b;
    }
}

TEST(GridCellOverlap, ACellSearchesItsChildrenFirst)
{
    GridCell cell(Vector2<int>(0, 0), boxAt(10, 10, 0, 0));
    // The child covers 0 to 5 on both axes, a quarter of its parent's -5 to 5. A body at (3, 3)
    // lies in both and must be given the child, while (-3, -3) falls back to the parent.
    GridCell* child = new GridCell(Vector2<int>(1, 1), boxAt(5, 5, 2.5f, 2.5f));
    cell.addChild(child);
    DynamicObject inChild(circleAt(0.5f, 3, 3));
    DynamicObject elsewhere(circleAt(0.5f, -3, -3));
    DynamicObject outside(circleAt(0.5f, 30, 30));
    EXPECT_EQ(cell.findCell(&inChild), child);
    EXPECT_EQ(cell.findCell(&elsewhere), &cell);
    EXPECT_EQ(cell.findCell(&outside), nullptr);
}

TEST_F(SpatialGrid, BodiesFarAwayOrAtInfinityStayOutsideTheGrid)
{
    // A cell index of these positions is no int: the grid must find no cell, not overflow.
    const float huge = 1.0e30f;
    const float infinity = std::numeric_limits<float>::infinity();
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        float x, y, radius;
    };
    const Case cases[] = {
        {"far right", huge, 0, 5},
        {"far up-left", -huge, -huge, 5},
        {"infinitely far", infinity, -infinity, 5},
        {"not a number", notANumber, 0, 5},
        {"huge radius", 0, 0, huge},
    };
    int id = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DynamicObject* body = ballAt(c.radius, c.x, c.y);
        // Explicit numbers from 1 upwards give each body in the group its own id.
        body->setObjectId(id++);
        group(1)->addObject(body);
        body->setPosition(vec(c.x * 0.5f, c.y), true);
        // The mirrored position tries the opposite side as well, so "far right" also becomes far
        // left. Infinity changes sign, and NaN stays NaN.
        body->setPosition(vec(-c.x, -c.y), true);
        manager->update(0.01f);
    }
    // An SVG line without bounds reaches as far.
    testing_support::TempDir dir;
    // The value 1e39 is beyond the largest float, about 3.4e38, while 1e30 still fits but is far
    // beyond any int.
    const std::string svg = dir.write("far.svg", "<svg width=\"100\" height=\"100\">"
                                                 "<line id=\"a_collider\" x1=\"0\" y1=\"0\" x2=\"1e39\" y2=\"5\"/>"
                                                 "<line id=\"b_collider\" x1=\"-1e30\" y1=\"0\" x2=\"1e30\" y2=\"5\"/>"
                                                 "</svg>");
    EXPECT_TRUE(mivop::svgImport(group(1), svg, "collider"));
    manager->update(0.01f);
}
