/*
 * Checks how the manager takes bodies in and lets them go around its steps. addObject and
 * removeObject put requests in queues, and flushPending or a later update carries them out, so the
 * tests queue first, then step, then look at the groups. CountedBody makes deletions visible
 * through a live count, which tells a destroyed body from one handed back to the test. The
 * start-up tests use plain TEST and create the manager themselves, because its first update
 * behaves differently.
 */
#include <string>
#include <thread>
#include <vector>

#include "Physics/PhysicsWorld.h"
#include "utils/ScriptFactory.h"

using namespace physics_test;
using mivop::DynamicObject;
using mivop::PhysicGroup;
using mivop::PhysicManager;

namespace
{
    /// A dynamic body that counts how many of its kind are alive.
    class CountedBody : public DynamicObject
    {
    public:
        CountedBody() : DynamicObject(circleAt(1, 0, 0)) { ++alive; }
        // Copies are counted as well, since the destructor subtracts for them too; otherwise a
        // cloned body would push the count too low.
        CountedBody(const CountedBody& other) : DynamicObject(other) { ++alive; }
        ~CountedBody() override { --alive; }
        CountedBody* clone() const override { return new CountedBody(*this); }

        static int alive;
    };

    int CountedBody::alive = 0;

    class PendingQueues : public PhysicsWorld
    {
    protected:
        void SetUp() override
        {
            PhysicsWorld::SetUp();
            // The count is static and outlives a test, so bodies left over from one must not shift
            // the next.
            CountedBody::alive = 0;
        }

        /// A new counted body whose group id is set without joining the group.
        CountedBody* bodyFor(int groupId)
        {
            CountedBody* body = new CountedBody();
            body->setValue("PhysicGroupId", std::to_string(groupId));
            return body;
        }

        bool inGroup(int groupId, mivop::PhysicObject* body)
        {
            PhysicGroup* found = manager->getGroup(groupId);
            // The pointer is compared and not just the id, because a body in another group may
            // carry the same id. The body must still be alive, as its id is read here.
            return found && found->getObject(body->getObjectId()) == body;
        }
    };
}

TEST(PhysicManagerLife, RegistersTheThirteenBlockTypes)
{
    PhysicManager::kill();
    PhysicManager::getInstance();
    auto& types = tools::ScriptFactory::getInstance()->getTypePrototypes();
    for (const char* name : {"DynamicObject", "Sensor", "ColliderObject", "BoundingConvex", "BoundingCircle",
                             "RectangleFloat", "CircleFloat", "ConvexFloat", "SegmentFloat", "RectangleInt",
                             "CircleInt", "ConvexInt", "SegmentInt"})
        EXPECT_NE(types.find(name), nullptr) << name;
    auto* collider = dynamic_cast<mivop::ColliderObject*>(types.find("ColliderObject"));
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->getBouncingCoef(), 1.f);
    EXPECT_FLOAT_EQ(collider->getLinearDamping(), 1.f);
    EXPECT_EQ(collider->getCollisionNormalType(), 1);
    PhysicManager::kill();
}

TEST(PhysicManagerLife, TheFirstUpdateDoesNothingEvenWithBodiesPending)
{
    PhysicManager::kill();
    PhysicManager* manager = PhysicManager::getInstance();
    DynamicObject* body = ballAt(1, 0, 0, vec(1, 0));
    body->setValue("PhysicGroupId", "3");
    manager->addObject(body);

    manager->update(0.1f);
    // The first update leaves the queue alone: group 3 appears with the second call, which also
    // moves the body by 1 * 0.1.
    EXPECT_EQ(manager->getGroup(3), nullptr);
    EXPECT_EQ(manager->getStepCount(), 0u);

    manager->update(0.1f);
    ASSERT_NE(manager->getGroup(3), nullptr);
    EXPECT_VEC_NEAR(body->getPosition(), 0.1f, 0, 1e-6);

    // skipNextUpdate pauses one step again.
    manager->skipNextUpdate();
    manager->update(0.1f);
    EXPECT_VEC_NEAR(body->getPosition(), 0.1f, 0, 1e-6);
    PhysicManager::kill();
}

TEST_F(PhysicsWorld, StepsLongerThanAnEighthOfASecondAreCapped)
{
    DynamicObject* body = ballAt(1, 0, 0, vec(1, 0));
    group(1)->addObject(body);
    manager->update(0.5f);
    EXPECT_VEC_NEAR(body->getPosition(), 0.125f, 0, 1e-6);
}

TEST_F(PhysicsWorld, AnEmptyWorldStepsWithoutEffect)
{
    manager->update(0.125f);
    manager->update(0.016f);
    EXPECT_TRUE(manager->getGroups().empty());
    EXPECT_TRUE(manager->getEvents().empty());
}

TEST_F(PendingQueues, ATinyStepFlushesTheQueuesButMovesNothing)
{
    CountedBody* body = bodyFor(1);
    body->setLinearVelocity(vec(10, 0));
    manager->addObject(body);
    manager->update(0.00005f);
    EXPECT_TRUE(inGroup(1, body));
    // At speed 10, a step of 0.00005 s would move the body by 0.0005, which the tolerance of 0
    // would catch.
    EXPECT_VEC_NEAR(body->getPosition(), 0, 0, 0);
}

TEST_F(PendingQueues, AnAdditionJoinsItsGroupCreatedWithDefaults)
{
    CountedBody* body = bodyFor(7);
    EXPECT_TRUE(manager->addObject(body));
    // The flag is set on queueing, before the body is in a group, and a second request for the
    // same pointer is refused.
    EXPECT_TRUE(body->isInManager());
    EXPECT_FALSE(manager->addObject(body));
    EXPECT_FALSE(manager->addObject(nullptr));

    manager->flushPending();
    ASSERT_TRUE(inGroup(7, body));
    PhysicGroup* created = manager->getGroup(7);
    EXPECT_FALSE(created->isSelfTesting());
    EXPECT_FALSE(created->isSelfColliding());
    EXPECT_TRUE(created->getInteractingGroups().empty());
}

TEST_F(PendingQueues, BodiesSharingAnIdAreQueuedApart)
{
    // Ids are unique only within a group: two groups may each hold an id 0.
    CountedBody* first = bodyFor(1);
    CountedBody* second = bodyFor(2);
    // The ids are made equal, so a queue keyed by id alone would mix up the two bodies.
    second->setObjectId(first->getObjectId());
    EXPECT_TRUE(manager->addObject(first));
    EXPECT_TRUE(manager->addObject(second));
    manager->flushPending();
    EXPECT_TRUE(inGroup(1, first));
    EXPECT_TRUE(inGroup(2, second));

    EXPECT_TRUE(manager->removeObject(first, true));
    EXPECT_TRUE(manager->removeObject(second, false));
    manager->flushPending();
    EXPECT_EQ(CountedBody::alive, 1);
    EXPECT_FALSE(inGroup(2, second));
    EXPECT_FALSE(second->isInManager());
    delete second;
}

TEST_F(PendingQueues, RemovalRequestsMergeAndDestroyIsNeverTakenBack)
{
    struct Case
    {
        bool firstDestroy;
        bool secondDestroy;
        int aliveAfter;
    };
    // Destroy wins in either order: (false, true) and (true, false) both leave 0 alive, while two
    // plain removals leave the body to the test.
    for (const Case& c : {Case{false, true, 0}, Case{true, false, 0}, Case{false, false, 1}})
    {
        CountedBody::alive = 0;
        CountedBody* body = bodyFor(1);
        group(1)->addObject(body);
        EXPECT_TRUE(manager->removeObject(body, c.firstDestroy));
        EXPECT_TRUE(manager->removeObject(body, c.secondDestroy));
        manager->update(0.01f);
        EXPECT_EQ(CountedBody::alive, c.aliveAfter) << c.firstDestroy << c.secondDestroy;
        EXPECT_EQ(group(1)->getObjects().size(), 0u);
        if (c.aliveAfter)
        {
            EXPECT_FALSE(body->isInManager());
            delete body;
        }
    }
    EXPECT_FALSE(manager->removeObject(nullptr, true));
}

TEST_F(PendingQueues, ABodyAddedThenRemovedNeverJoinsAGroup)
{
    CountedBody* kept = bodyFor(1);
    CountedBody* destroyed = bodyFor(1);
    manager->addObject(kept);
    manager->addObject(destroyed);
    manager->removeObject(kept, false);
    manager->removeObject(destroyed, true);
    manager->update(0.01f);

    // The removal cancels the pending addition, so the group that the addition would have created
    // does not appear.
    EXPECT_EQ(manager->getGroup(1), nullptr);
    // Only pending: the destroy removal deletes it all the same.
    EXPECT_EQ(CountedBody::alive, 1);
    EXPECT_FALSE(kept->isInManager());
    delete kept;
}

TEST_F(PendingQueues, ABodyDeletedWhileQueuedLeavesTheQueues)
{
    CountedBody* added = bodyFor(1);
    CountedBody* removed = bodyFor(2);
    group(2)->addObject(removed);
    manager->addObject(added);
    manager->removeObject(removed, true);
    delete added;
    // This body is in a group and also has a destroy request waiting; unless deleting it withdraws
    // it from both, the next update would delete it a second time.
    delete removed;
    EXPECT_TRUE(group(2)->getObjects().empty());

    manager->update(0.01f);
    EXPECT_EQ(manager->getGroup(1), nullptr);
    EXPECT_EQ(CountedBody::alive, 0);
}

TEST_F(PendingQueues, RemovingAtOnceNeedsAKnownGroup)
{
    CountedBody* body = bodyFor(1);
    group(1)->addObject(body);
    EXPECT_FALSE(manager->removeObjectNow(body, 9, true));
    EXPECT_TRUE(inGroup(1, body));
    EXPECT_TRUE(manager->removeObjectNow(body, 1, true));
    EXPECT_EQ(CountedBody::alive, 0);
}

TEST_F(PendingQueues, GroupsAreKeptByUniqueId)
{
    PhysicGroup* first = manager->createGroup(4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager->createGroup(4), nullptr);
    PhysicGroup* duplicate = new PhysicGroup(4);
    EXPECT_FALSE(manager->addGroup(duplicate));
    delete duplicate;
    EXPECT_EQ(manager->getGroup(4), first);

    manager->removeGroup(4);
    EXPECT_EQ(manager->getGroup(4), nullptr);
    // removeGroup detaches the group without deleting it, which is why first can be added again. A
    // group refused by addGroup likewise stays with the caller, hence the delete above.
    EXPECT_TRUE(manager->addGroup(first));
    EXPECT_EQ(manager->getGroup(4), first);
}

TEST_F(PendingQueues, KillingTheManagerLeavesQueuedBodiesToTheirOwners)
{
    CountedBody* body = bodyFor(1);
    manager->addObject(body);
    PhysicManager::kill();
    EXPECT_FALSE(body->isInManager());
    EXPECT_EQ(CountedBody::alive, 1);
    delete body;
    // The fixture's pointer still refers to the killed instance, so it has to be renewed before it
    // is used again.
    manager = PhysicManager::getInstance();
}

TEST_F(PendingQueues, BodiesQueuedFromAnotherThreadJoinTheWorldAtTheNextSteps)
{
    std::vector<CountedBody*> bodies;
    for (int i = 0; i < 200; ++i)
        bodies.push_back(bodyFor(1));
    // Additions are queued before removals while the main thread keeps stepping, so a removal may
    // meet its body still queued or already in the group; both must end the same way.
    std::thread loader([&] {
        for (CountedBody* body : bodies)
            manager->addObject(body);
        for (int i = 0; i < 100; ++i)
            manager->removeObject(bodies[i], true);
    });
    // The step limit keeps the loop from running forever if the removals do not take effect.
    for (int step = 0; step < 1000 && CountedBody::alive > 100; ++step)
        manager->update(0.01f);
    // Joining first means the loader's requests are all queued before the last update, which
    // carries out whatever the loop left.
    loader.join();
    manager->update(0.01f);
    EXPECT_EQ(CountedBody::alive, 100);
    EXPECT_EQ(group(1)->getObjects().size(), 100u);
}
