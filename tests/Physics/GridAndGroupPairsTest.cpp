#include "Physics/GridCell.h"
#include "Physics/PhysicsWorld.h"

#include <string>

// Which pairs of bodies the physics step tests, and how often: a pair of groups that list
// each other, a pair of bodies far apart in the grid that each find the other through the
// cells it overlaps, and bodies that left the grid.

using namespace physics_test;
using mivop::DynamicObject;
using mivop::PhysicGroup;

namespace
{
    class GroupPairs : public PhysicsWorld
    {
    protected:
        /// A 4 x 4 grid of 10 x 10 cells centred on the origin: x and y from -20 to 20.
        void useGrid()
        {
            manager->setupGrid(vec(10, 10), 4, 4);
            manager->setGridEnabled(true);
        }
    };
}

TEST_F(GroupPairs, GroupsListingEachOtherTestTheirPairOnceLedByTheLowerId)
{
    // Two resting balls 1.5 apart: group 1's ball A, group 2's ball B. The group that leads
    // the pair gives its body first place and its flag: with response the balls are pushed
    // 2 apart, without it they stay where they are and are only told of the contact.
    enum Lists
    {
        None,
        Respond,
        Report
    };
    struct Case
    {
        const char* name;
        Lists oneListsTwo, twoListsOne;
        bool aLeads, pushed;
    };
    const Case cases[] = {
        {"group 1 lists group 2", Respond, None, true, true},
        {"group 2 lists group 1", None, Respond, false, true},
        {"both list, group 1 without response", Report, Respond, true, false},
        {"both list, group 2 without response", Respond, Report, true, true},
    };
    for (const bool grid : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (grid ? ", by the grid" : ", by groups"));
            SetUp();
            if (grid)
                useGrid();
            if (c.oneListsTwo != None)
                group(1)->addInteraction(2, c.oneListsTwo == Respond);
            if (c.twoListsOne != None)
                group(2)->addInteraction(1, c.twoListsOne == Respond);
            DynamicObject* a = ballAt(1, 0, 0);
            DynamicObject* b = ballAt(1, 1.5f, 0);
            Recorder told;
            a->setCollisionListener(&told);
            b->setCollisionListener(&told);
            group(1)->addObject(a);
            group(2)->addObject(b);

            manager->update(0.125f);
            ASSERT_EQ(told.calls.size(), 2u) << "each body is told once";
            EXPECT_EQ(told.calls[0].first, c.aLeads ? a : b) << "the leading body is told first";
            EXPECT_EQ(told.calls[1].first, c.aLeads ? b : a);
            EXPECT_NEAR((b->getPosition() - a->getPosition()).getLength(), c.pushed ? 2.f : 1.5f, 1e-4);
            a->setCollisionListener(nullptr);
            b->setCollisionListener(nullptr);
            TearDown();
        }
}

TEST_F(GroupPairs, FarApartBodiesThatFindEachOtherThroughTheirCellsAreTestedOnce)
{
    // Two balls of radius 15 whose centres lie in cells (0, 0) and (2, 2), two cells apart,
    // overlapping by 1.7: each is recorded in cell (1, 1), so each finds the other there.
    useGrid();
    PhysicGroup* balls = group(1);
    balls->setSelfTesting(true);
    balls->setSelfColliding(true);
    DynamicObject* a = ballAt(15, -11, -11);
    DynamicObject* b = ballAt(15, 9, 9);
    Recorder told;
    a->setCollisionListener(&told);
    b->setCollisionListener(&told);
    balls->addObject(a);
    balls->addObject(b);
    a->setPosition(vec(-11, -11), true);
    b->setPosition(vec(9, 9), true);
    ASSERT_EQ(a->getGridCell(), Vector2<int>(0, 0));
    ASSERT_EQ(b->getGridCell(), Vector2<int>(2, 2));
    ASSERT_TRUE(manager->getCell(1, 1)->holds(a));
    ASSERT_TRUE(manager->getCell(1, 1)->holds(b));

    manager->update(0.125f);
    EXPECT_EQ(told.calls.size(), 2u) << "each body is told once";
    EXPECT_NEAR((b->getPosition() - a->getPosition()).getLength(), 30.f, 1e-3);
    a->setCollisionListener(nullptr);
    b->setCollisionListener(nullptr);
}

TEST_F(GroupPairs, ABodyThatLeavesTheGridIsTrackedOutsideIt)
{
    useGrid();
    PhysicGroup* balls = group(1);
    balls->setSelfTesting(true);
    balls->setSelfColliding(true);
    balls->addInteraction(2, true);
    // Two balls leave the grid on opposite sides and meet far to its right.
    DynamicObject* a = ballAt(1, 15, 5);
    DynamicObject* b = ballAt(1, -15, 5);
    Recorder told;
    a->setCollisionListener(&told);
    b->setCollisionListener(&told);
    balls->addObject(a);
    balls->addObject(b);
    a->setPosition(vec(15, 5), true);
    ASSERT_EQ(a->getGridCell(), Vector2<int>(3, 2));
    a->setPosition(vec(60, 0), true);
    b->setPosition(vec(61.5f, 0), true);
    EXPECT_EQ(a->getGridCell(), Vector2<int>(-1, -1)) << "no cell of the grid";
    EXPECT_EQ(a->getPreviousGridCell(), Vector2<int>(3, 2));
    EXPECT_FALSE(manager->getCell(3, 2)->holds(a)) << "the last cell forgot it";

    manager->update(0.125f);
    EXPECT_EQ(told.calls.size(), 2u) << "the two balls outside met";
    EXPECT_NEAR((b->getPosition() - a->getPosition()).getLength(), 2.f, 1e-4);

    // A ball just past the grid's right edge still meets a wall along that edge, and a ball
    // that comes back is recorded in its cell again.
    mivop::ColliderObject* wall = wallAt(2, 40, 19, 0);
    group(2)->addObject(wall);
    DynamicObject* c = ballAt(1, 15, -10);
    balls->addObject(c);
    c->setPosition(vec(20.5f, -10), true);
    EXPECT_EQ(c->getGridCell(), Vector2<int>(-1, -1));
    manager->update(0.125f);
    ASSERT_EQ(c->getContacts().size(), 1u);
    EXPECT_EQ(c->getContacts().front().other, wall);
    EXPECT_GE(c->getPosition().getX(), 21.f - 1e-3f) << "pushed out of the wall";

    a->setPosition(vec(5, 5), true);
    EXPECT_EQ(a->getGridCell(), Vector2<int>(2, 2));
    EXPECT_TRUE(manager->getCell(2, 2)->holds(a));
    a->setCollisionListener(nullptr);
    b->setCollisionListener(nullptr);
}
