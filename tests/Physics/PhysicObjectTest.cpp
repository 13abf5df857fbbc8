/*
 * Checks single bodies: their ids and group membership, the corrections and contacts they gather,
 * their text form and how they answer a collision. The text tests rest on three helpers that close
 * a loop: writtenBy turns a body into text, blockOf cuts that text down to the part a body reads,
 * and readBody fills a new body from such a part. Bodies that join a group are made on the heap,
 * while bodies that stay alone are mostly locals of the test.
 */
#include <memory>
#include <sstream>

#include "Physics/PhysicsWorld.h"
#include "support/CaptureReports.h"
#include "utils/ScriptFactory.h"

using namespace physics_test;
using mivop::ColliderObject;
using mivop::DynamicObject;
using mivop::PhysicObject;
using mivop::Sensor;

namespace
{
    /// Reads a body's block (the text after its "{" line) into a new body of that kind.
    template <class Body>
    std::unique_ptr<Body> readBody(const std::string& block)
    {
        std::unique_ptr<Body> body(new Body());
        std::istringstream stream(block);
        // The stream starts inside the block, so the text must bring its own closing "}" line.
        // That line ends the read, and text after it is left alone.
        body->readBody(stream);
        return body;
    }

    std::string writtenBy(PhysicObject& body)
    {
        std::ostringstream written;
        body.writeBody(written);
        return written.str();
    }

    /// The body's block without its header and "{" lines, as a group would hand it on.
    std::string blockOf(PhysicObject& body)
    {
        std::string text = writtenBy(body);
        // The first pass drops the header line and the second the "{" line, each with its newline.
        // Without a newline, find gives npos, npos + 1 wraps to 0 and nothing is erased.
        for (int line = 0; line < 2; ++line)
            text.erase(0, text.find('\n') + 1);
        return text;
    }
}

TEST_F(PhysicsWorld, BodiesTakeConsecutiveIdsAndClonesTakeNewOnes)
{
    DynamicObject first;
    // No other body may be created between these two, or their ids would not be neighbours.
    DynamicObject second;
    EXPECT_EQ(second.getObjectId(), first.getObjectId() + 1);

    DynamicObject* member = ballAt(1, 0, 0);
    group(1)->addObject(member);
    // The clone carries over group number 1 without being enrolled: the group cannot find it by
    // its id. The unique_ptr therefore owns it here.
    std::unique_ptr<PhysicObject> copy(member->clone());
    EXPECT_NE(copy->getObjectId(), member->getObjectId());
    EXPECT_EQ(copy->getGroupId(), 1);
    EXPECT_FALSE(copy->isInManager());
    EXPECT_EQ(group(1)->getObject(copy->getObjectId()), nullptr);
}

TEST_F(PhysicsWorld, CorrectionsAlongTheSameDirectionAddUpToTheLargestPush)
{
    DynamicObject body(circleAt(1, 0, 0));
    // The stored push starts at (0, 2). Asking for (0, 3) returns just the missing (0, 1), and
    // asking again returns nothing because 3 is already reached. The opposite push (0, -1) is
    // returned whole and leaves 3 - 1 = 2.
    body.accumulateCorrection(vec(0, 2));
    EXPECT_VEC_NEAR(body.accumulateCorrection(vec(0, 3)), 0, 1, 1e-6);
    EXPECT_VEC_NEAR(body.accumulateCorrection(vec(0, 3)), 0, 0, 1e-6);
    EXPECT_VEC_NEAR(body.accumulateCorrection(vec(0, -1)), 0, -1, 1e-6);
    EXPECT_VEC_NEAR(body.getCorrection(), 0, 2, 1e-6);
    // A zero push has no direction to compare with, so the result must be exactly zero and not
    // NaN, which would fail this check.
    EXPECT_VEC_NEAR(body.accumulateCorrection(vec(0, 0)), 0, 0, 0);

    body.clearContacts();
    EXPECT_VEC_NEAR(body.getCorrection(), 0, 0, 0);
}

TEST_F(PhysicsWorld, ABodyKeepsOneContactRecordPerOtherBody)
{
    DynamicObject body;
    DynamicObject other;
    DynamicObject third;
    body.addContact(&other, vec(1, 0), vec(0, 0), vec(0, 0), vec(0, 0), vec(0, 0), 0.1f);
    body.addContact(&third, vec(0, 1), vec(0, 0), vec(0, 0), vec(0, 0), vec(0, 0), 0.2f);
    // A second contact with the same body overwrites its record in place: index 0 still belongs to
    // other, now with normal (-1, 0) and time 0.3, and the count stays at 2.
    body.addContact(&other, vec(-1, 0), vec(5, 5), vec(0, 0), vec(0, 0), vec(0, 0), 0.3f);
    ASSERT_EQ(body.getContacts().size(), 2u);
    EXPECT_EQ(body.getContacts()[0].other, &other);
    EXPECT_VEC_NEAR(body.getContacts()[0].normal, -1, 0, 0);
    EXPECT_FLOAT_EQ(body.getContacts()[0].time, 0.3f);

    EXPECT_TRUE(body.removeContact(&other));
    // The result tells whether a record was there to remove, so the repeated call gives false. The
    // record of third remains until clearContacts.
    EXPECT_FALSE(body.removeContact(&other));
    body.clearContacts();
    EXPECT_TRUE(body.getContacts().empty());
}

TEST_F(PhysicsWorld, ReplacingTheShapeKeepsTheBodyWhereItWas)
{
    DynamicObject body(circleAt(1, 5, 5));
    // The new circle is built at (0, 0) but must be moved to the body's (5, 5). The radius comes
    // from the new shape, and kind 2 is the circle.
    body.setBoundingShape(circleAt(2, 0, 0));
    EXPECT_VEC_NEAR(body.getPosition(), 5, 5, 0);
    EXPECT_FLOAT_EQ(body.getBoundingRadius(), 2.f);
    EXPECT_EQ(body.getBoundingKind(), 2);
}

TEST_F(PhysicsWorld, DeletingABodyInAGroupTakesItOutFirst)
{
    DynamicObject* body = ballAt(1, 0, 0);
    // Setting the number is enough to enrol the body: without any addObject call, group 3 exists
    // afterwards and finds the body by its id.
    ASSERT_TRUE(body->setGroupId(3));
    ASSERT_NE(manager->getGroup(3), nullptr);
    EXPECT_EQ(manager->getGroup(3)->getObject(body->getObjectId()), body);
    // The destructor must unregister the body, or the group would keep a pointer to freed memory.
    delete body;
    EXPECT_TRUE(manager->getGroup(3)->getObjects().empty());
}

TEST_F(PhysicsWorld, SetGroupIdMovesTheBodyToItsNewGroup)
{
    DynamicObject* body = ballAt(1, 0, 0);
    body->setGroupId(1);
    body->setGroupId(2);
    // Repeating the current group must neither drop the body nor enter it twice, so group 2 still
    // counts one. Group 1 stays in the manager although it is now empty.
    body->setGroupId(2);
    EXPECT_TRUE(manager->getGroup(1)->getObjects().empty());
    EXPECT_EQ(manager->getGroup(2)->getObjects().size(), 1u);
    EXPECT_EQ(body->getGroupId(), 2);
}

TEST_F(PhysicsWorld, BodyKeysAreReadFromTheBlock)
{
    struct Case
    {
        const char* value;
        bool active;
    };
    // The digit 1 switches the body on, while the word "true" reads as inactive.
    for (const Case& c : {Case{"1", true}, Case{"true", false}, Case{"0", false}})
    {
        auto body = readBody<ColliderObject>(std::string("isActive ") + c.value + "\n}\n");
        EXPECT_EQ(body->isActive(), c.active) << c.value;
    }

    auto body = readBody<ColliderObject>(
        "physicObjectId 42\n"
        "PhysicGroupId 6\n"
        "noCollisionNormal { x 0 y -1 }\n"
        "userData Enemy { life 3 }\n"
        "mysteryKey 12\n"
        "}\n");
    EXPECT_EQ(body->getObjectId(), 42);
    EXPECT_EQ(body->getGroupId(), 6);
    // Reading a group number just stores it. Unlike setGroupId, it does not create group 6 in the
    // manager.
    EXPECT_EQ(manager->getGroup(6), nullptr);
    EXPECT_TRUE(body->hasNoCollisionNormal());
    EXPECT_VEC_NEAR(body->getNoCollisionNormal(), 0, -1, 0);
    // The user data is kept as text, and unknown keys are kept for writing back.
    EXPECT_EQ(body->getUserData(), "Enemy { life 3 }");
    EXPECT_EQ(body->getUnknownValues().at("mysteryKey"), "12");
    EXPECT_NE(writtenBy(*body).find("userData Enemy { life 3 }\n"), std::string::npos);
}

TEST_F(PhysicsWorld, ABoundingShapeBlockBecomesTheShapeAndUnknownBlocksAreSkipped)
{
    // Wobble is unknown, so its whole block is passed over, including the speed line. The circle
    // block holds a second block with the radius and centre, so its end is the second "}" and not
    // the first.
    auto body = readBody<DynamicObject>(
        "physicObjectId 3\n"
        "Wobble\n"
        "{\n"
        "speed 4\n"
        "}\n"
        "BoundingCircle\n"
        "{\n"
        "angle 0\n"
        "CircleFloat\n"
        "{\n"
        "radius 2.5\n"
        "center {  pound 1 x 4 y 5 } \n"
        "}\n"
        "\n"
        "}\n"
        "maxSpeed 12\n"
        "}\n"
        "after 1\n");
    EXPECT_EQ(body->getObjectId(), 3);
    EXPECT_EQ(body->getBoundingKind(), 2);
    EXPECT_FLOAT_EQ(body->getBoundingRadius(), 2.5f);
    EXPECT_VEC_NEAR(body->getPosition(), 4, 5, 0);
    // This key follows the nested blocks; it would be lost if the reader took one of their closing
    // braces for the end of the body.
    EXPECT_FLOAT_EQ(body->getMaxSpeed(), 12.f);
    EXPECT_EQ(body->getUnknownValues().count("speed"), 0u);
    // The line lies behind the body's own closing brace and belongs to whatever is read next.
    EXPECT_EQ(body->getUnknownValues().count("after"), 0u);
}

TEST_F(PhysicsWorld, EveryBodyKindReadsBackWhatItWrote)
{
    DynamicObject dynamic(circleAt(1.5f, 2, 3));
    dynamic.setMaxSpeed(100);
    dynamic.setValue("mass", "2");
    dynamic.setLinearVelocity(vec(3, -4));
    dynamic.setBouncingCoef(0.5f);
    dynamic.setLinearDamping(0.25f);
    dynamic.setEnvironmentResistance(0.1f);
    dynamic.setUsesGravity(true);
    dynamic.setApplySupportReaction(true);
    dynamic.setNoCollisionNormal(vec(0, 1));
    ColliderObject collider(boxAt(10, 4, -5, 7));
    collider.setBouncingCoef(0.75f);
    collider.setCollisionNormalType(2);
    collider.setActive(false);
    Sensor sensor;
    sensor.setBoundingShape(circleAt(3, 1, 1));
    sensor.setOffset(vec(2, 0));

    // The list type is spelled out because the three pointers have different types, from which a
    // plain braced list cannot deduce one.
    for (PhysicObject* body : std::initializer_list<PhysicObject*>{&dynamic, &collider, &sensor})
    {
        SCOPED_TRACE(body->getClassName());
        std::unique_ptr<PhysicObject> fresh(body->clone());
        // A blank body of the same kind, filled from the block.
        std::unique_ptr<PhysicObject> blank(dynamic_cast<PhysicObject*>(
            tools::ScriptFactory::getInstance()->getTypePrototypes().cloneByName(body->getClassName())));
        // The pointer is null when the factory yields no body for this class name, and the read
        // below would then dereference it.
        ASSERT_NE(blank, nullptr);
        std::istringstream stream(blockOf(*body));
        blank->readBody(stream);
        // Comparing the written texts covers whatever a body writes, without a getter for each
        // value: a value lost in reading shows up as a different line.
        EXPECT_EQ(writtenBy(*blank), writtenBy(*body));
    }
}

TEST_F(PhysicsWorld, ANotifiedBodyTellsItsListenerThenAnswersWithItsCallback)
{
    DynamicObject body;
    DynamicObject other;
    // With neither listener nor callback the answer is 0.
    EXPECT_EQ(body.notifyCollision(&other, 0), 0);

    Recorder log;
    body.setCollisionListener(&log);
    body.setCollisionCallback([](PhysicObject*, PhysicObject*) { return 7; });
    EXPECT_EQ(body.notifyCollision(&other, 1), 7);
    // One call and not two: the notification sent before the listener was set is not delivered
    // later. The answer 7 comes from the callback, since the listener returns nothing.
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].first, &body);
    EXPECT_EQ(log.calls[0].second, &other);
    EXPECT_EQ(log.infos[0], 1);
}
