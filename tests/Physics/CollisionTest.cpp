#include <cmath>

#include "Physics/PhysicsWorld.h"

using namespace physics_test;
using mivop::CollisionEvent;
using mivop::ContactRecord;
using mivop::DynamicObject;
using mivop::PhysicGroup;
using mivop::PhysicObject;

namespace
{
    class Collision : public PhysicsWorld
    {
    protected:
        /// A group whose bodies are tested against each other and resolved.
        PhysicGroup* selfColliding(int id)
        {
            PhysicGroup* result = group(id);
            result->setSelfTesting(true);
            result->setSelfColliding(true);
            return result;
        }
    };

    float gapBetweenBoxAndCircle(const PhysicObject* box, float halfHeight, const PhysicObject* circle, float radius)
    {
        return std::fabs(circle->getPosition().getY() - box->getPosition().getY()) - halfHeight - radius;
    }
}

TEST_F(Collision, HeadOnCirclesBounceOnceAndRecordTheirContacts)
{
    PhysicGroup* balls = selfColliding(1);
    DynamicObject* left = ballAt(1, 0, 0, vec(10, 0));
    DynamicObject* right = ballAt(1, 4, 0, vec(-10, 0));
    left->setBouncingCoef(1);
    right->setBouncingCoef(1);
    balls->addObject(left);
    balls->addObject(right);

    // Step 1: they meet at t = 0.1 at x = 2. The world is moved to t = 0.0999, both
    // velocities swap (equal masses, restitution 1 x 1), then the last 0.0251 s run.
    manager->update(0.125f);
    EXPECT_VEC_NEAR(left->getPosition(), 0.999f - 0.251f, 0, 1e-4);
    EXPECT_VEC_NEAR(right->getPosition(), 3.001f + 0.251f, 0, 1e-4);
    EXPECT_VEC_NEAR(left->getLinearVelocity(), -10, 0, 1e-3);
    EXPECT_VEC_NEAR(right->getLinearVelocity(), 10, 0, 1e-3);

    ASSERT_EQ(left->getContacts().size(), 1u);
    const ContactRecord& seenByLeft = left->getContacts().front();
    EXPECT_EQ(seenByLeft.other, right);
    EXPECT_VEC_NEAR(seenByLeft.normal, -1, 0, 1e-6);
    EXPECT_VEC_NEAR(seenByLeft.point, 2, 0, 1e-4);
    EXPECT_VEC_NEAR(seenByLeft.ownVelocity, 10, 0, 1e-6);
    EXPECT_VEC_NEAR(seenByLeft.otherVelocity, -10, 0, 1e-6);
    EXPECT_NEAR(seenByLeft.time, 0.1f, 1e-5);
    ASSERT_EQ(right->getContacts().size(), 1u);
    EXPECT_EQ(right->getContacts().front().other, left);
    EXPECT_VEC_NEAR(right->getContacts().front().normal, 1, 0, 1e-6);
    EXPECT_VEC_NEAR(right->getContacts().front().ownVelocity, -10, 0, 1e-6);

    // Step 2: moving apart, no contact; each travels 1.25.
    manager->update(0.125f);
    EXPECT_VEC_NEAR(left->getPosition(), -0.502f, 0, 1e-4);
    EXPECT_VEC_NEAR(right->getPosition(), 4.502f, 0, 1e-4);
    EXPECT_VEC_NEAR(left->getLinearVelocity(), -10, 0, 1e-3);
    EXPECT_TRUE(left->getContacts().empty());
    EXPECT_TRUE(right->getContacts().empty());
}

TEST_F(Collision, TheEventNormalPointsTowardsTheFirstBodyAndTheCorrectionPushesItAway)
{
    DynamicObject* p = ballAt(1, 0, 0);
    DynamicObject* q = ballAt(1, 1.5f, 0);
    selfColliding(1)->addObject(p);
    group(1)->addObject(q);

    ASSERT_TRUE(manager->collide(p, q, 0.125f, true));
    ASSERT_EQ(manager->getEvents().size(), 1u);
    const CollisionEvent* event = manager->getEvents().front();
    EXPECT_FLOAT_EQ(event->time, 0.f);
    EXPECT_VEC_NEAR(event->normal, -1, 0, 1e-6);
    EXPECT_VEC_NEAR(event->reverseNormal, 1, 0, 1e-6);
    EXPECT_VEC_NEAR(event->correction, -0.5f, 0, 1e-6);
    EXPECT_VEC_NEAR(event->point, 1, 0, 1e-6);
    manager->clearEvents();

    // In a step the first body takes the push: the two end up just touching.
    manager->update(0.125f);
    EXPECT_VEC_NEAR(p->getPosition(), -0.5f, 0, 1e-5);
    EXPECT_VEC_NEAR(q->getPosition(), 1.5f, 0, 1e-5);
    ASSERT_EQ(q->getContacts().size(), 1u);
    EXPECT_VEC_NEAR(q->getContacts().front().normal, 1, 0, 1e-6);
}

TEST_F(Collision, CoincidentCirclesAreSeparatedAlongSomeAxis)
{
    DynamicObject* p = ballAt(1, 3, 3);
    DynamicObject* q = ballAt(1, 3, 3);
    selfColliding(1)->addObject(p);
    group(1)->addObject(q);

    manager->update(0.125f);
    const Vector2<float> apart = p->getPosition() - q->getPosition();
    EXPECT_FALSE(std::isnan(apart.getX()) || std::isnan(apart.getY()));
    EXPECT_NEAR(apart.getLength(), 2.f, 1e-4);
}

TEST_F(Collision, AConvexAndACircleAreNeverPushedIntoEachOther)
{
    // A 2 x 2 box at the origin and a circle of radius 1 below it, overlapping by 0.5;
    // both dynamic and at rest, in either order of the pair.
    for (bool boxFirst : {true, false})
    {
        SCOPED_TRACE(boxFirst ? "box first" : "circle first");
        PhysicGroup* bodies = selfColliding(boxFirst ? 1 : 2);
        DynamicObject* box = nullptr;
        DynamicObject* circle = nullptr;
        if (boxFirst)
        {
            box = new DynamicObject(boxAt(2, 2, 0, 0));
            circle = ballAt(1, 0, 1.5f);
        }
        else
        {
            circle = ballAt(1, 0, 1.5f);
            box = new DynamicObject(boxAt(2, 2, 0, 0));
        }
        bodies->addObject(box);
        bodies->addObject(circle);
        ASSERT_NEAR(gapBetweenBoxAndCircle(box, 1, circle, 1), -0.5f, 1e-6);

        manager->update(0.125f);
        EXPECT_NEAR(gapBetweenBoxAndCircle(box, 1, circle, 1), 0.f, 1e-4);
        // The first body of the pair is the one that moved, away from the other.
        const PhysicObject* moved = boxFirst ? static_cast<PhysicObject*>(box) : circle;
        const float expectedY = boxFirst ? -0.5f : 2.f;
        EXPECT_NEAR(moved->getPosition().getY(), expectedY, 1e-4);
        manager->removeGroup(bodies->getId());
        delete bodies;
    }
}

TEST_F(Collision, ABodyFallsOntoAStaticWallAndRestsThere)
{
    manager->setGravityDirection(vec(0, 1));
    DynamicObject* ball = ballAt(1, 0, 0);
    ball->setUsesGravity(true);
    // The wall's top edge is at y = 2: the ball rests with its centre at y = 1.
    mivop::ColliderObject* wall = wallAt(20, 2, 0, 3);
    pairAcrossGroups(ball, wall, true);

    // Three free steps of 0.125 s: v grows by 9.81 * 0.125 = 1.22625 each step.
    manager->update(0.125f);
    EXPECT_NEAR(ball->getPosition().getY(), 0.15328125f, 1e-6);
    manager->update(0.125f);
    EXPECT_NEAR(ball->getPosition().getY(), 0.45984375f, 1e-6);
    manager->update(0.125f);
    EXPECT_NEAR(ball->getPosition().getY(), 0.9196875f, 1e-6);
    EXPECT_TRUE(ball->getContacts().empty());

    // Step 4: at 4.905 units/s it reaches y = 1 after 0.080312 / 4.905 = 0.016374 s; the
    // world stops 0.0001 s earlier and the impact (restitution 0 x 1) stops the ball.
    manager->update(0.125f);
    EXPECT_NEAR(ball->getPosition().getY(), 0.9196875f + 4.905f * (0.0803125f / 4.905f - 0.0001f), 1e-5);
    EXPECT_VEC_NEAR(ball->getLinearVelocity(), 0, 0, 1e-4);
    ASSERT_EQ(ball->getContacts().size(), 1u);
    const ContactRecord& contact = ball->getContacts().front();
    EXPECT_EQ(contact.other, wall);
    EXPECT_VEC_NEAR(contact.normal, 0, -1, 1e-6);
    EXPECT_VEC_NEAR(contact.ownVelocity, 0, 4.905f, 1e-5);
    EXPECT_NEAR(contact.time, 0.0803125f / 4.905f, 1e-5);
    EXPECT_VEC_NEAR(ball->getCollisionNormal(), 0, -1, 1e-6);
    EXPECT_FLOAT_EQ(ball->getSupportForce(), 1.f);

    // Many steps later it still rests on the wall, which never moved.
    for (int step = 0; step < 40; ++step)
        manager->update(0.125f);
    EXPECT_NEAR(ball->getPosition().getY(), 1.f, 1e-3);
    EXPECT_LE(ball->getPosition().getY(), 1.f + 1e-4);
    EXPECT_LT(ball->getLinearVelocity().getLength(), 1e-3);
    EXPECT_VEC_NEAR(wall->getPosition(), 0, 3, 0);
    EXPECT_TRUE(wall->getContacts().empty());
}

TEST_F(Collision, ASensorReportsOverlapWithoutResponse)
{
    mivop::Sensor* sensor = new mivop::Sensor();
    sensor->setBoundingShape(circleAt(2, 0, 0));
    DynamicObject* body = ballAt(1, 2, 0, vec(1, 0));
    Recorder sensorLog;
    Recorder bodyLog;
    sensor->setCollisionListener(&sensorLog);
    body->setCollisionListener(&bodyLog);
    pairAcrossGroups(sensor, body, false);

    manager->update(0.125f);
    ASSERT_EQ(sensorLog.calls.size(), 1u);
    EXPECT_EQ(sensorLog.calls[0].first, sensor);
    EXPECT_EQ(sensorLog.calls[0].second, body);
    ASSERT_EQ(bodyLog.calls.size(), 1u);
    EXPECT_EQ(bodyLog.calls[0].second, sensor);
    // No response: the body goes on untouched and nothing is recorded.
    EXPECT_VEC_NEAR(body->getPosition(), 2.125f, 0, 1e-6);
    EXPECT_VEC_NEAR(body->getLinearVelocity(), 1, 0, 0);
    EXPECT_TRUE(body->getContacts().empty());
    EXPECT_TRUE(sensor->getContacts().empty());

    // A contact predicted later in the step is not reported.
    body->setPosition(vec(3.5f, 0), true);
    body->setLinearVelocity(vec(-10, 0));
    sensorLog.calls.clear();
    manager->update(0.04f);
    EXPECT_TRUE(sensorLog.calls.empty());
}

TEST_F(Collision, AFastBodyBouncesOffAThinWallInsteadOfPassingThrough)
{
    // 200 units/s would carry the ball 25 units in one step, far past the wall at x = 10.
    DynamicObject* ball = ballAt(0.5f, 0, 0, vec(200, 0));
    ball->setBouncingCoef(1);
    mivop::ColliderObject* wall = wallAt(0.2f, 20, 10, 0);
    pairAcrossGroups(ball, wall, true);

    // It reaches the wall's face (x = 9.9) with its centre at 9.4 after 0.047 s, bounces
    // back at full speed and runs the remaining 0.0781 s backwards.
    manager->update(0.125f);
    EXPECT_VEC_NEAR(ball->getLinearVelocity(), -200, 0, 1e-2);
    EXPECT_NEAR(ball->getPosition().getX(), 9.4f - 200.f * 0.0001f - 200.f * (0.125f - 0.0469f), 1e-3);
    EXPECT_VEC_NEAR(wall->getPosition(), 10, 0, 0);
    ASSERT_EQ(ball->getContacts().size(), 1u);
    EXPECT_VEC_NEAR(ball->getContacts().front().normal, -1, 0, 1e-6);
}

TEST_F(Collision, EachPairIsTestedAndReportedOncePerStep)
{
    // A self-testing group that also lists another group used to test its own pairs
    // three times.
    PhysicGroup* balls = selfColliding(1);
    balls->addInteraction(2, true);
    group(2);
    DynamicObject* a = ballAt(1, 0, 0);
    DynamicObject* b = ballAt(1, 1.5f, 0);
    Recorder logA;
    Recorder logB;
    a->setCollisionListener(&logA);
    b->setCollisionListener(&logB);
    balls->addObject(a);
    balls->addObject(b);

    manager->update(0.125f);
    EXPECT_EQ(logA.calls.size(), 1u);
    EXPECT_EQ(logB.calls.size(), 1u);
    // The push of 0.5 was applied once, not three times.
    EXPECT_NEAR((b->getPosition() - a->getPosition()).getLength(), 2.f, 1e-5);
}

TEST_F(Collision, AGroupThatListsItselfTestsItsOwnPairsOnce)
{
    PhysicGroup* balls = group(1);
    balls->addInteraction(1, false);
    DynamicObject* a = ballAt(1, 0, 0);
    DynamicObject* b = ballAt(1, 1.5f, 0);
    Recorder log;
    a->setCollisionListener(&log);
    balls->addObject(a);
    balls->addObject(b);

    manager->update(0.125f);
    EXPECT_EQ(log.calls.size(), 1u);
}

TEST_F(Collision, AStaticColliderIsNeitherMovedNorGivenARecord)
{
    DynamicObject* ball = ballAt(1, 0, 0);
    mivop::ColliderObject* wall = wallAt(2, 2, 1.5f, 0);
    pairAcrossGroups(ball, wall, true);

    manager->update(0.125f);
    EXPECT_VEC_NEAR(wall->getPosition(), 1.5f, 0, 0);
    EXPECT_TRUE(wall->getContacts().empty());
    EXPECT_VEC_NEAR(ball->getPosition(), -0.5f, 0, 1e-5);
    ASSERT_EQ(ball->getContacts().size(), 1u);
    EXPECT_VEC_NEAR(ball->getCorrection(), -0.5f, 0, 1e-5);
}

TEST_F(Collision, WhenTheFirstBodyIsStaticTheSecondTakesThePush)
{
    // The wall's group lists the balls' group, so the wall leads the pair.
    DynamicObject* ball = ballAt(1, 0, 0);
    mivop::ColliderObject* wall = wallAt(2, 2, 1.5f, 0);
    pairAcrossGroups(wall, ball, true);

    manager->update(0.125f);
    EXPECT_VEC_NEAR(wall->getPosition(), 1.5f, 0, 0);
    EXPECT_VEC_NEAR(ball->getPosition(), -0.5f, 0, 1e-5);
    ASSERT_EQ(ball->getContacts().size(), 1u);
    EXPECT_EQ(ball->getContacts().front().other, wall);
    EXPECT_VEC_NEAR(ball->getContacts().front().normal, -1, 0, 1e-6);
}

TEST_F(Collision, EventsAreTakenEarliestFirstAndInQueueOrderOnTies)
{
    DynamicObject a;
    DynamicObject b;
    const Vector2<float> none;
    manager->queueEvent(&a, &b, 0.05f, none, none, none, none, 0);
    manager->queueEvent(&b, &a, 0.02f, none, none, none, none, 0);
    manager->queueEvent(&a, &a, 0.02f, none, none, none, none, 0);
    manager->queueEvent(&b, &b, 2e9f, none, none, none, none, 0);

    const std::vector<std::pair<PhysicObject*, float>> expected = {{&b, 0.02f}, {&a, 0.02f}, {&a, 0.05f}};
    for (const auto& next : expected)
    {
        CollisionEvent* event = manager->popEarliestEvent();
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->first, next.first);
        EXPECT_FLOAT_EQ(event->time, next.second);
        delete event;
    }
    // Times of 1e9 and more are never taken.
    EXPECT_EQ(manager->popEarliestEvent(), nullptr);
    manager->clearEvents();
}

TEST_F(Collision, ANoCollisionNormalLetsBodiesThroughFromThatSide)
{
    // A platform that ignores bodies coming from below (+y) or moving up through it.
    mivop::ColliderObject* platform = wallAt(20, 1, 0, 0);
    platform->setNoCollisionNormal(vec(0, 1));
    DynamicObject* rising = ballAt(0.5f, 0, 2, vec(0, -20));
    DynamicObject* falling = ballAt(0.5f, 5, -2, vec(0, 20));
    group(1)->addInteraction(2, true);
    group(1)->addObject(rising);
    group(1)->addObject(falling);
    group(2)->addObject(platform);

    manager->update(0.125f);
    EXPECT_NEAR(rising->getPosition().getY(), 2 - 20 * 0.125f, 1e-4);
    EXPECT_VEC_NEAR(rising->getLinearVelocity(), 0, -20, 0);
    EXPECT_LT(falling->getPosition().getY(), -1.f + 1e-3);
    EXPECT_VEC_NEAR(falling->getLinearVelocity(), 0, 0, 1e-3);
}
