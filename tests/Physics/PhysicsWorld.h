#ifndef TESTS_PHYSICS_PHYSICSWORLD_H
#define TESTS_PHYSICS_PHYSICSWORLD_H

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Geometry/BoundingCircle.h"
#include "Geometry/BoundingConvex.h"
#include "Geometry/Convex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"

namespace physics_test
{
    using mivop::Vector2;

    inline Vector2<float> vec(float x, float y)
    {
        return Vector2<float>(x, y);
    }

    /// A circle bounding shape of that radius centred at (x, y).
    inline mivop::BoundingCircle* circleAt(float radius, float x, float y)
    {
        mivop::BoundingCircle* shape = new mivop::BoundingCircle(radius);
        shape->getGeomShape()->setCenter(x, y);
        return shape;
    }

    /// An axis-aligned box bounding shape of that size centred at (x, y).
    inline mivop::BoundingConvex* boxAt(float width, float height, float x, float y)
    {
        mivop::Convex<float> box(width, height);
        box.setCenter(x, y);
        return new mivop::BoundingConvex(box);
    }

    inline mivop::DynamicObject* ballAt(float radius, float x, float y, Vector2<float> velocity = vec(0, 0))
    {
        mivop::DynamicObject* ball = new mivop::DynamicObject(circleAt(radius, x, y));
        ball->setLinearVelocity(velocity);
        return ball;
    }

    inline mivop::ColliderObject* wallAt(float width, float height, float x, float y)
    {
        return new mivop::ColliderObject(boxAt(width, height, x, y));
    }

    /// Records every collision a body is told of.
    class Recorder : public mivop::CollisionListener
    {
    public:
        void onCollision(mivop::PhysicObject* self, mivop::PhysicObject* other, int info) override
        {
            calls.push_back({self, other});
            infos.push_back(info);
        }

        std::vector<std::pair<mivop::PhysicObject*, mivop::PhysicObject*>> calls;
        std::vector<int> infos;
    };

    /// A fresh physics manager for each test, past the skipped first update.
    class PhysicsWorld : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            mivop::PhysicManager::kill();
            manager = mivop::PhysicManager::getInstance();
            manager->update(0.f);
        }

        void TearDown() override { mivop::PhysicManager::kill(); }

        /// A group of the manager, created when missing.
        mivop::PhysicGroup* group(int id)
        {
            mivop::PhysicGroup* found = manager->getGroup(id);
            return found ? found : manager->createGroup(id);
        }

        /// Puts the first body in group 1 and the second in group 2, group 1 testing
        /// against group 2 (resolving their contacts when asked), so that the first body
        /// leads their pair.
        void pairAcrossGroups(mivop::PhysicObject* first, mivop::PhysicObject* second, bool respond)
        {
            group(1)->addInteraction(2, respond);
            group(1)->addObject(first);
            group(2)->addObject(second);
        }

        mivop::PhysicManager* manager = nullptr;
    };
}

#define EXPECT_VEC_NEAR(vector, ex, ey, tolerance)            \
    do                                                        \
    {                                                         \
        const mivop::Vector2<float> v_ = (vector);            \
        EXPECT_NEAR(v_.getX(), (ex), (tolerance)) << #vector; \
        EXPECT_NEAR(v_.getY(), (ey), (tolerance)) << #vector; \
    } while (false)

#endif
