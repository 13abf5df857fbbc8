/*
 * Builds groups of bodies in memory or from text and checks the bookkeeping around them: ids,
 * ownership, interaction lists, copying and the block format. Bodies enter a group as raw
 * pointers, and the id a body holds afterwards is the key by which getObject and removeObject find
 * it. The format tests use written and readGroup as a pair, so what one produces the other must
 * accept. SVG shapes take another path, from a temporary file to colliders in the group.
 */
#include <memory>
#include <sstream>

#include "Physics/PhysicsWorld.h"
#include "support/CaptureReports.h"
#include "support/TempDir.h"

using namespace physics_test;
using mivop::ColliderObject;
using mivop::DynamicObject;
using mivop::PhysicGroup;
using mivop::PhysicObject;

namespace
{
    std::string written(PhysicGroup& group)
    {
        std::ostringstream stream;
        group.writeBody(stream);
        return stream.str();
    }

    /// Reads a group block as a map layer does: past the header and "{" lines.
    std::unique_ptr<PhysicGroup> readGroup(const std::string& block)
    {
        std::istringstream stream(block);
        std::string line;
        // Two lines are dropped unchecked, so a block needs its type name and its "{" on separate
        // lines, as written produces them.
        std::getline(stream, line);
        std::getline(stream, line);
        std::unique_ptr<PhysicGroup> group(new PhysicGroup());
        stream >> *group;
        return group;
    }

    const char* const squareSvg =
        "<svg width=\"100px\" height=\"100px\">\n"
        "<polygon id=\"collider_square\" points=\"10,10 30,10 30,30 10,30\"/>\n"
        "</svg>\n";
}

TEST_F(PhysicsWorld, AGroupTestsItselfOnlyWhenItListsSomeInteraction)
{
    PhysicGroup group(3);
    group.setSelfTesting(true);
    // Self-testing alone is not enough: with an empty list even the group's own id 3 is refused,
    // and listing group 8 makes both ids accepted.
    EXPECT_FALSE(group.interactsWith(3));
    EXPECT_TRUE(group.addInteraction(8, true));
    EXPECT_TRUE(group.interactsWith(3));
    EXPECT_TRUE(group.interactsWith(8));
    EXPECT_FALSE(group.interactsWith(9));

    // A second entry for group 8 is refused and does not overwrite the response flag of the first.
    EXPECT_FALSE(group.addInteraction(8, false));
    EXPECT_TRUE(group.respondsTo(8));
    EXPECT_EQ(group.getInteractingGroups().size(), 1u);
}

TEST_F(PhysicsWorld, ATakenIdMakesTheNewBodyTheLargestPlusOne)
{
    PhysicGroup group(2);
    DynamicObject* first = new DynamicObject();
    DynamicObject* second = new DynamicObject();
    DynamicObject* third = new DynamicObject();
    first->setObjectId(5);
    second->setObjectId(9);
    third->setObjectId(5);
    group.addObject(first);
    group.addObject(second);
    // Id 5 is taken and the largest is 9, so the body itself is renumbered to 10; an id noted
    // before adding may no longer be valid afterwards.
    group.addObject(third);
    EXPECT_EQ(third->getObjectId(), 10);
    EXPECT_EQ(group.getObject(10), third);
    EXPECT_EQ(third->getGroupId(), 2);
    EXPECT_TRUE(third->isInManager());
    // Adding a body the group already holds changes nothing.
    group.addObject(third);
    EXPECT_EQ(group.getObjects().size(), 3u);
}

TEST_F(PhysicsWorld, ATakenIdAfterTheLargestIntTakesTheLowestFreeId)
{
    // One past the largest int is no id: the group looks for a free one from 0 up.
    PhysicGroup group(2);
    // The first four ids are free and kept. The fifth body asks for 2147483647, which is taken and
    // has no successor in an int, so the search passes 0 and 1 and gives 2. The sixth passes 0 to
    // 3 and gives 4.
    const int ids[] = {2147483647, 0, 1, 3, 2147483647, 2147483647};
    const int expected[] = {2147483647, 0, 1, 3, 2, 4};
    for (int i = 0; i < 6; ++i)
    {
        DynamicObject* body = new DynamicObject();
        body->setObjectId(ids[i]);
        group.addObject(body);
        EXPECT_EQ(body->getObjectId(), expected[i]) << "body " << i;
        EXPECT_EQ(group.getObject(expected[i]), body);
    }
    EXPECT_EQ(group.getObjects().size(), 6u);
}

TEST_F(PhysicsWorld, RemovingFindsTheStoredBodyByItsId)
{
    PhysicGroup group(1);
    DynamicObject* stored = new DynamicObject();
    group.addObject(stored);
    // A copy carrying the same id stands for the stored body.
    DynamicObject stand(*stored);
    stand.setObjectId(stored->getObjectId());
    // The stored body is destroyed, not the argument, which matters because stand lives on the
    // stack and must not be deleted.
    EXPECT_TRUE(group.removeObject(&stand, true));
    EXPECT_TRUE(group.getObjects().empty());
    EXPECT_FALSE(group.removeObject(&stand, true));
    EXPECT_FALSE(group.removeObject(nullptr, true));

    DynamicObject* kept = new DynamicObject();
    group.addObject(kept);
    EXPECT_TRUE(group.removeObject(kept, false));
    EXPECT_FALSE(kept->isInManager());
    EXPECT_EQ(kept->getGroupId(), 1);
    // Removal without destroying hands the body back to the caller, who has to delete it; it still
    // carries its old group id.
    delete kept;
}

TEST_F(PhysicsWorld, ACopiedGroupKeepsEachCopyUnderItsId)
{
    PhysicGroup group(4);
    group.setSelfTesting(true);
    group.addInteraction(1, false);
    group.addObject(ballAt(1, 0, 0));
    group.addObject(wallAt(2, 2, 5, 5));

    PhysicGroup copy(group);
    EXPECT_EQ(copy.getId(), 4);
    EXPECT_TRUE(copy.isSelfTesting());
    EXPECT_EQ(copy.getInteractingGroups().size(), 1u);
    ASSERT_EQ(copy.getObjects().size(), 2u);
    // Bodies are cloned, so the two groups share no pointers, and the map key must match the id
    // inside the body or lookups by that id would miss it.
    for (const auto& entry : copy.getObjects())
    {
        EXPECT_EQ(entry.second->getObjectId(), entry.first);
        EXPECT_NE(entry.second, group.getObject(entry.first));
        EXPECT_EQ(copy.getObject(entry.first), entry.second);
    }
}

// Bodies carry their group's id themselves, so a new id has to be passed on to those already
// inside.
TEST_F(PhysicsWorld, SettingTheIdRenumbersTheBodies)
{
    PhysicGroup group(1);
    DynamicObject* body = new DynamicObject();
    group.addObject(body);
    group.setId(6);
    EXPECT_EQ(body->getGroupId(), 6);
}

TEST_F(PhysicsWorld, TranslatingAGroupMovesEveryBody)
{
    PhysicGroup group(1);
    DynamicObject* ball = ballAt(1, 1, 1);
    ColliderObject* wall = wallAt(2, 2, 5, 5);
    group.addObject(ball);
    group.addObject(wall);
    group.translate(vec(10, -1));
    EXPECT_VEC_NEAR(ball->getPosition(), 11, 0, 0);
    EXPECT_VEC_NEAR(wall->getPosition(), 15, 4, 0);
}

// Reading bounds a large maximum speed, so the default of 1e+09 would come back as a different
// number and break the text comparison.
TEST_F(PhysicsWorld, AGroupBlockReadsBackAsItWasWritten)
{
    PhysicGroup group(7);
    group.setSelfTesting(true);
    group.addInteraction(2, true);
    group.addInteraction(3, false);
    DynamicObject* ball = ballAt(1.5f, 2, 3, vec(1, -2));
    // A maximum speed that the reader does not bound, so that the text comes back whole.
    ball->setMaxSpeed(50);
    ball->setMass(2);
    ball->setUsesGravity(true);
    group.addObject(ball);
    ColliderObject* wall = wallAt(40, 2, 0, 20);
    wall->setBouncingCoef(0.5f);
    group.addObject(wall);
    mivop::Sensor* sensor = new mivop::Sensor();
    sensor->setBoundingShape(circleAt(4, 0, 0));
    sensor->setOffset(vec(0, -3));
    group.addObject(sensor);

    const std::string first = written(group);
    EXPECT_EQ(first.find("\t\t\tPhysicGroup\n\t\t\t{\nphysicGroupId 7\n\t\t\t\tselfTesting 1\n"
                         "\t\t\t\tselfColliding 0\n\n\t\t\t\tinteractingGroups\n\t\t\t\t{\n"
                         "\t\t\t\t\tgroup 2 1\n\t\t\t\t\tgroup 3 0\n\t\t\t\t}\n\t\t\t\tlistPhysicObject\n"),
              0u)
        << first;

    std::unique_ptr<PhysicGroup> read = readGroup(first);
    EXPECT_EQ(read->getId(), 7);
    EXPECT_TRUE(read->isSelfTesting());
    ASSERT_EQ(read->getObjects().size(), 3u);
    auto* readBall = dynamic_cast<DynamicObject*>(read->getObject(ball->getObjectId()));
    ASSERT_NE(readBall, nullptr);
    EXPECT_FLOAT_EQ(readBall->getMass(), 2.f);
    EXPECT_VEC_NEAR(readBall->getLinearVelocity(), 1, -2, 0);
    EXPECT_EQ(readBall->getGroupId(), 7);
    const std::string second = written(*read);
    EXPECT_EQ(second, first);
    EXPECT_EQ(written(*readGroup(second)), second);
}

TEST_F(PhysicsWorld, AListedBodyMayCarryItsIdBeforeItsBlock)
{
    // The first body takes 7 from its header line and the second takes 3 from a key inside its
    // block; both are then found by id in the same way.
    std::unique_ptr<PhysicGroup> group = readGroup(
        "PhysicGroup\n{\n"
        "physicGroupId 2\n"
        "listPhysicObject\n{\n"
        "ColliderObject 7\n{\nbouncingCoef 0.25\n}\n"
        "ColliderObject\n{\nphysicObjectId 3\n}\n"
        "}\n"
        "}\n");
    ASSERT_EQ(group->getObjects().size(), 2u);
    auto* numbered = dynamic_cast<ColliderObject*>(group->getObject(7));
    ASSERT_NE(numbered, nullptr);
    EXPECT_FLOAT_EQ(numbered->getBouncingCoef(), 0.25f);
    EXPECT_NE(group->getObject(3), nullptr);
}

TEST_F(PhysicsWorld, GroupBlockMistakesAreReported)
{
    testing_support::CaptureReports reports;
    // selfColliding comes last on purpose: reading it shows that neither the bad interaction line
    // nor the unknown type stopped the reader.
    std::unique_ptr<PhysicGroup> group = readGroup(
        "PhysicGroup\n{\n"
        "physicGroupId 5\n"
        "interactingGroups oops\n"
        "listPhysicObject\n{\nBanana\n}\n"
        "selfColliding 1\n"
        "}\n");
    EXPECT_NE(reports.str().find("Error while loading PhysicGroup 5 : invalid syntax near interactingGroups, "
                                 "'{' missing\n"),
              std::string::npos)
        << reports.str();
    EXPECT_NE(reports.str().find("Error object PhysicObject NULL ( line 960, file src\\MivoP\\Physics\\PhysicGroup ) \n"),
              std::string::npos)
        << reports.str();
    EXPECT_TRUE(group->getObjects().empty());
    EXPECT_TRUE(group->isSelfColliding());
}

TEST_F(PhysicsWorld, AnSvgLineIsWrittenBackButNotTheCollidersItMade)
{
    testing_support::TempDir dir;
    const std::string file = dir.write("walls.svg", squareSvg);
    std::unique_ptr<PhysicGroup> group =
        readGroup("PhysicGroup\n{\nphysicGroupId 1\nsvg " + file + " collider\n}\n");
    ASSERT_EQ(group->getObjects().size(), 1u);
    EXPECT_TRUE(group->getObjects().begin()->second->isCreatedBySvg());

    const std::string text = written(*group);
    // The svg line makes the collider again on loading, so writing the collider as well would give
    // two of it.
    EXPECT_NE(text.find("\t\t\t\tsvg " + file + " collider\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("ColliderObject"), std::string::npos) << text;
}

TEST_F(PhysicsWorld, TheKeyValueFormOfAGroupImportsAndListsInteractions)
{
    testing_support::TempDir dir;
    const std::string file = dir.write("walls.svg", squareSvg);
    PhysicGroup group(1);
    group.setValue("svg", file);
    // The bar separates ids, and both groups are listed with response.
    group.setValue("interactingGroups", "2|5");
    group.setValue("selfTesting", "1");
    // Here 1 counts as true and the word yes does not.
    group.setValue("selfColliding", "yes");
    EXPECT_EQ(group.getObjects().size(), 1u);
    // The shape is imported at once, but this form leaves no import on record, unlike the svg line
    // of a block.
    EXPECT_TRUE(group.getSvgImports().empty());
    EXPECT_TRUE(group.respondsTo(2));
    EXPECT_TRUE(group.respondsTo(5));
    EXPECT_TRUE(group.isSelfTesting());
    EXPECT_FALSE(group.isSelfColliding());
}
