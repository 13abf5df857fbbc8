/*
 * Checks the fixed properties of colliders and how a sensor's position is made up: the position of
 * its own shape plus its offset, turned with the body it follows. Moving a sensor puts its shape
 * on that body, and collision tests use the offset position.
 */
#include <sstream>

#include "Physics/PhysicsWorld.h"

using namespace physics_test;
using mivop::ColliderObject;
using mivop::DynamicObject;
using mivop::Sensor;

TEST_F(PhysicsWorld, AColliderIsAHeavyStaticBodyWithSurfaceProperties)
{
    ColliderObject collider(boxAt(2, 2, 0, 0));
    EXPECT_TRUE(collider.isStatic());
    EXPECT_FLOAT_EQ(collider.getMass(), 1e9f);
    EXPECT_EQ(collider.getType(), 3);
    EXPECT_FLOAT_EQ(collider.getInverseInertia(), 0.f);
    // Half of a 2 x 2 box is 1 by 1, so the radius is the square root of 2.
    EXPECT_NEAR(collider.getBoundingRadius(), 1.41421f, 1e-4);

    std::ostringstream written;
    collider.writeBody(written);
    EXPECT_NE(written.str().find("\t\t\t\t\t\tbouncingCoef 1\n"), std::string::npos);
    EXPECT_NE(written.str().find("\t\t\t\t\t\tlinearDamping 1\n"), std::string::npos);
    EXPECT_EQ(written.str().find("collisionNormalType"), std::string::npos);
    EXPECT_EQ(written.str().find("\t\t\t\t\tColliderObject\n\t\t\t\t\t{\nphysicObjectId "), 0u);
}

TEST_F(PhysicsWorld, ASensorOffsetTurnsWithTheBodyItFollows)
{
    DynamicObject followed(circleAt(1, 10, 0));
    mivop::BoundingShape* shape = nullptr;
    followed.getBoundingShape(shape);
    ASSERT_NE(shape, nullptr);
    shape->setAngle(90);
    Sensor sensor;
    sensor.setBoundingShape(circleAt(0.5f, 0, 0));
    sensor.setOffset(vec(2, 0));
    sensor.setAttachedTo(&followed);

    // The offset (2, 0) turned by 90 degrees is (0, 2).
    EXPECT_VEC_NEAR(sensor.getRotatedOffset(), 0, 2, 1e-6);
    // The sensor's shape is still at the origin; attaching alone does not bring it to the body at
    // x = 10.
    EXPECT_VEC_NEAR(sensor.getPosition(), 0, 2, 1e-6);

    // A move puts the sensor's shape on the followed body and turns it with it.
    sensor.move(0.1f);
    EXPECT_VEC_NEAR(sensor.getPosition(), 10, 2, 1e-6);
    EXPECT_FLOAT_EQ(sensor.getAngle(), 90.f);
}

TEST_F(PhysicsWorld, ASensorFollowingNothingStaysWhereItIs)
{
    Sensor sensor;
    EXPECT_EQ(sensor.getBoundingKind(), 0);
    sensor.setBoundingShape(circleAt(1, 3, 4));
    EXPECT_EQ(sensor.getBoundingKind(), 2);
    sensor.setOffset(vec(1, 1));
    sensor.move(0.1f);
    // Shape (3, 4) plus offset (1, 1); with no body to follow, move changes nothing.
    EXPECT_VEC_NEAR(sensor.getPosition(), 4, 5, 0);
    EXPECT_TRUE(sensor.isStatic());
    EXPECT_TRUE(sensor.isSensor());
}

TEST_F(PhysicsWorld, ASensorIsTestedAtItsOffsetPosition)
{
    // The sensor's shape sits at the origin, its offset puts it on the ball at x = 5.
    Sensor* sensor = new Sensor();
    sensor->setBoundingShape(circleAt(1, 0, 0));
    sensor->setOffset(vec(5, 0));
    // Centres 0.5 apart overlap at the offset position; from the origin the gap would be 5.5 - 2 =
    // 3.5.
    DynamicObject* ball = ballAt(1, 5.5f, 0);
    Recorder log;
    sensor->setCollisionListener(&log);
    pairAcrossGroups(sensor, ball, false);

    manager->update(0.1f);
    EXPECT_EQ(log.calls.size(), 1u);
    // The test put the shape back exactly.
    EXPECT_VEC_NEAR(sensor->PhysicObject::getPosition(), 0, 0, 0);
}
