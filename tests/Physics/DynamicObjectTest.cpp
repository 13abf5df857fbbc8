/*
 * Exercises single bodies, mostly by calling their setters and step functions directly and
 * comparing velocities, forces and positions with values worked out by hand. Tests that apply
 * gravity also go through the fixture's manager and groups, while the text-format tests feed
 * strings to readDynamic and look at the body that results. Call order matters: a bound is set
 * before the velocity it limits, and a force is added before integrateForces turns it into
 * velocity.
 */
#include <memory>
#include <sstream>

#include "Physics/PhysicsWorld.h"
#include "support/CaptureReports.h"

using namespace physics_test;
using mivop::DynamicObject;

namespace
{
    // The text has to start just after the block's opening brace, because it goes straight to
    // readBody without a header being skipped.
    std::unique_ptr<DynamicObject> readDynamic(const std::string& block)
    {
        std::unique_ptr<DynamicObject> body(new DynamicObject());
        std::istringstream stream(block);
        body->readBody(stream);
        return body;
    }
}

TEST_F(PhysicsWorld, VelocityIsBoundedByTheMaximumSpeed)
{
    DynamicObject body;
    body.setMaxSpeed(2);
    body.setLinearVelocity(vec(3, 4));
    // The speed of (3, 4) is 5, so a maximum of 2 scales both components by 2/5 and keeps the
    // direction.
    EXPECT_VEC_NEAR(body.getLinearVelocity(), 1.2f, 1.6f, 1e-6);
    EXPECT_TRUE(body.hasVelocityChanged());

    body.setMaxSpeed(0);
    EXPECT_TRUE(body.isStatic());
    body.setLinearVelocity(vec(3, 4));
    EXPECT_VEC_NEAR(body.getLinearVelocity(), 0, 0, 0);
}

TEST_F(PhysicsWorld, AngularVelocityIsBoundedAndSnappedToZero)
{
    DynamicObject body;
    body.setAngularVelocity(90, false);
    EXPECT_FLOAT_EQ(body.getAngularVelocity(), 0.f);

    body.setMaxAngularVelocity(1);
    body.setAngularVelocity(90, false);
    EXPECT_FLOAT_EQ(body.getAngularVelocity(), 1.f);
    body.setAngularVelocity(-0.5f, true);
    EXPECT_FLOAT_EQ(body.getAngularVelocity(), -0.5f);
    // -0.5 + 0.495 leaves -0.005, which is stored as 0 instead of as a very slow turn.
    body.addAngularVelocity(0.495f);
    EXPECT_FLOAT_EQ(body.getAngularVelocity(), 0.f);
}

TEST_F(PhysicsWorld, TinyForceComponentsAreDropped)
{
    struct Case
    {
        Vector2<float> force;
        Vector2<float> velocity;
    };
    // Components are judged separately: 5 * 0.1 gives 0.5 in y while the tiny x is dropped. If
    // kept, 0.00005 * 0.1 would give 0.000005, five times the tolerance below.
    for (const Case& c : {Case{vec(0.00005f, 0.00005f), vec(0, 0)}, Case{vec(0.00005f, 5), vec(0, 0.5f)}})
    {
        DynamicObject body;
        body.addForce(c.force);
        body.integrateForces(0.1f);
        EXPECT_VEC_NEAR(body.getLinearVelocity(), c.velocity.getX(), c.velocity.getY(), 1e-6);
    }
}

TEST_F(PhysicsWorld, EnvironmentResistanceTakesItsShareAfterTheForce)
{
    DynamicObject body;
    body.setEnvironmentResistance(0.5f);
    body.setLinearVelocity(vec(4, 0));
    body.addForce(vec(20, 0));
    body.integrateForces(0.1f);
    // 4 + 20 * 0.1 = 6, and half of that is lost. Resistance taken before the force would give 4 *
    // 0.5 + 2 = 4.
    EXPECT_VEC_NEAR(body.getLinearVelocity(), 3, 0, 1e-6);
    // endStep clears the force, so the next integration just halves 3; a leftover force would give
    // 2.5.
    body.endStep();
    body.integrateForces(0.1f);
    EXPECT_VEC_NEAR(body.getLinearVelocity(), 1.5f, 0, 1e-6);
}

TEST_F(PhysicsWorld, MovingTurnsAndTranslatesTheShape)
{
    DynamicObject body(circleAt(1, 0, 0));
    body.setMaxAngularVelocity(10);
    body.setAngularVelocity(3.14159f, true);
    body.setLinearVelocity(vec(2, 0));
    body.move(0.5f);
    EXPECT_VEC_NEAR(body.getPosition(), 1, 0, 1e-6);
    EXPECT_NEAR(body.getAngle(), 90.f, 1e-3);
    // The distance starts at 0.00001 rather than 0, and speed 2 for 0.5 s adds 1.
    EXPECT_NEAR(body.getTravelledDistance(), 1.00001f, 1e-6);
    EXPECT_TRUE(body.isAngleUpdated());
}

TEST_F(PhysicsWorld, GravityIsAppliedOncePerStepAndForgottenAtItsEnd)
{
    manager->setGravityDirection(vec(0, 1));
    DynamicObject* body = ballAt(1, 0, 0);
    body->setUsesGravity(true);
    body->setMass(2);
    group(1)->addObject(body);
    EXPECT_TRUE(body->isApplyingGravity());

    body->applyGravity(manager->getGravityDirection(), manager->getGravityMagnitude());
    EXPECT_TRUE(body->isGravityApplied());
    EXPECT_VEC_NEAR(body->getForce(), 0, 2 * 9.81f, 1e-5);
    // The step sees gravity already applied and does not add it again.
    manager->update(0.1f);
    // The gain is 9.81 * 0.1 whatever the mass, since the force was already multiplied by it;
    // gravity counted twice would show as 1.962.
    EXPECT_VEC_NEAR(body->getLinearVelocity(), 0, 0.981f, 1e-5);
    EXPECT_FALSE(body->isGravityApplied());
    EXPECT_VEC_NEAR(body->getForce(), 0, 0, 0);
}

TEST_F(PhysicsWorld, ContactsClipTheVelocityThatPointsIntoThem)
{
    DynamicObject body;
    DynamicObject floor;
    body.addContact(&floor, vec(0, -1), vec(0, 0), vec(0, 0), vec(0, 0), vec(0, 0), 0);
    Vector2<float> velocity = vec(3, 4);
    // With the normal (0, -1), the velocity (3, 4) has a dot product of -4, so it points into the
    // floor and that part is removed. (3, -4) gives +4, is leaving, and must come through
    // unchanged.
    body.clipToContacts(velocity);
    EXPECT_VEC_NEAR(velocity, 3, 0, 1e-6);
    velocity = vec(3, -4);
    body.clipToContacts(velocity);
    EXPECT_VEC_NEAR(velocity, 3, -4, 0);
}

TEST_F(PhysicsWorld, TheInverseInertiaFollowsTheMassAndTheShape)
{
    DynamicObject body;
    EXPECT_FLOAT_EQ(body.getInverseInertia(), 1e9f);
    // A circle of radius 2: inertia m r^2 / 2.
    body.setBoundingShape(circleAt(2, 0, 0));
    EXPECT_FLOAT_EQ(body.getInverseInertia(), 0.5f);
    body.setMass(3);
    EXPECT_FLOAT_EQ(body.getInverseInertia(), 1.f / 6.f);
    // The radius becomes 4 and the inertia 3 * 16 / 2 = 24; an inverse not recomputed on scaling
    // would still be 1/6.
    body.scale(2, 2);
    EXPECT_FLOAT_EQ(body.getInverseInertia(), 1.f / 24.f);

    // Read from a file: the mass line comes before the shape.
    auto read = readDynamic(
        "mass 3\n"
        "BoundingCircle\n{\nangle 0\nCircleFloat\n{\nradius 2\ncenter {  pound 1 x 0 y 0 } \n}\n\n}\n"
        "}\n");
    EXPECT_FLOAT_EQ(read->getMass(), 3.f);
    EXPECT_FLOAT_EQ(read->getInverseInertia(), 1.f / 6.f);

    std::unique_ptr<DynamicObject> copy(read->clone());
    EXPECT_FLOAT_EQ(copy->getInverseInertia(), 1.f / 6.f);
}

TEST_F(PhysicsWorld, AMassOfZeroOrLessFromAFileIsRefused)
{
    for (const char* value : {"0", "-2", "heavy"})
    {
        testing_support::CaptureReports reports;
        // A valid mass comes first, so that a refused value can be seen to leave 4 in place.
        auto body = readDynamic(std::string("mass 4\nmass ") + value + "\n}\n");
        EXPECT_FLOAT_EQ(body->getMass(), 4.f) << value;
        EXPECT_NE(reports.str().find("Error while loading DynamicObject : invalid mass"), std::string::npos)
            << reports.str();
    }
}

TEST_F(PhysicsWorld, DynamicKeysAreReadAndWritten)
{
    auto body = readDynamic(
        "maxSpeed 5000000\n"
        "linearVelocity { x 3 y 4 }\n"
        "applyGravity 1\n"
        "applySupportReaction true\n"
        "}\n");
    EXPECT_FLOAT_EQ(body->getMaxSpeed(), 1000000.f);
    EXPECT_VEC_NEAR(body->getLinearVelocity(), 3, 4, 0);
    // The value 1 switches a flag on, but the word true does not.
    EXPECT_TRUE(body->isUsingGravity());
    EXPECT_FALSE(body->isApplyingSupportReaction());

    // The default maximum speed is written and reads back bounded.
    DynamicObject fresh;
    std::ostringstream written;
    fresh.writeBody(written);
    EXPECT_NE(written.str().find("maxSpeed 1e+09\n"), std::string::npos) << written.str();
    EXPECT_EQ(written.str().find("mass"), std::string::npos);
    EXPECT_EQ(written.str().find("applyGravity"), std::string::npos);
    std::string block = written.str();
    block.erase(0, block.find("{\n") + 2);
    EXPECT_FLOAT_EQ(readDynamic(block)->getMaxSpeed(), 1000000.f);
}

TEST_F(PhysicsWorld, ACopyKeepsTheGravityFlags)
{
    DynamicObject body;
    body.setUsesGravity(true);
    DynamicObject copy(body);
    EXPECT_TRUE(copy.isUsingGravity());
    EXPECT_FALSE(copy.isApplyingSupportReaction());
    EXPECT_FLOAT_EQ(copy.getTravelledDistanceSinceCopy(), 0.00001f);
}

TEST_F(PhysicsWorld, TheSupportReactionHoldsABodyOnAFloor)
{
    // A ball resting on a wall, with its collision normal and contact from the last step.
    manager->setGravityDirection(vec(0, 1));
    DynamicObject* ball = ballAt(1, 0, 0);
    ball->setUsesGravity(true);
    ball->setApplySupportReaction(true);
    mivop::ColliderObject* wall = wallAt(20, 2, 0, 2);
    group(1)->addInteraction(2, true);
    group(1)->addObject(ball);
    group(2)->addObject(wall);
    ball->setCollisionNormal(vec(0, -1));
    ball->setSupportForce(1);
    ball->addContact(wall, vec(0, -1), vec(0, 1), vec(0, 0), vec(0, 0), vec(0, 0), 0);

    // Weight and support cancel; holding friction takes the rest (nothing is left).
    ball->applyGravity(manager->getGravityDirection(), manager->getGravityMagnitude());
    EXPECT_VEC_NEAR(ball->getForce(), 0, 0, 1e-5);
    // No update runs in this test, so the cancelled force and the shift of 0.001 towards the wall
    // both come from the direct calls above.
    EXPECT_VEC_NEAR(ball->getPosition(), 0, 0.001f, 1e-6);
}
