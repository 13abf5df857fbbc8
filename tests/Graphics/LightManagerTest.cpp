/*
 * Pins down the light manager's bookkeeping: which id a light gets, who deletes it, when queued
 * additions and removals take effect and how the ambient colour fades. The fixture fetches the
 * singleton for a test and kills it afterwards, so ids start again from 1 in the next one.
 * ProbeLight makes ownership and update calls visible without drawing, by setting a flag in its
 * destructor and counting its updates. Deferred calls change nothing until update() drains them,
 * so those tests queue, look, drain and look again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "Core/SFMLManager.h"
#include "Geometry/BoundingConvex.h"
#include "Geometry/Convex.h"
#include "Graphics/DirectionalLight.h"
#include "Graphics/LightManager.h"
#include "Graphics/PointLight.h"
#include "Physics/ColliderObject.h"

using mivom::Color;
using mivom::Light;
using mivom::LightManager;
using mivom::PointLight;

namespace
{
    /// A point light that tells when it is deleted and counts its updates.
    class ProbeLight : public PointLight
    {
    public:
        // An id of -1 means none yet: the manager hands one out when it takes the light in, while
        // a light built with its own id keeps it.
        explicit ProbeLight(int id = -1, bool* deleted = nullptr) : PointLight(id, false), deleted(deleted) {}
        ~ProbeLight() override
        {
            if (deleted)
                *deleted = true;
        }

        void update(const ObstacleMap& obstacles) override
        {
            ++updates;
            PointLight::update(obstacles);
        }

        int updates = 0;

    private:
        bool* deleted;
    };

    class LightManagerTest : public ::testing::Test
    {
    protected:
        void TearDown() override
        {
            LightManager::kill();
            mivom::SFMLManager::kill();
        }

        // Google Test builds a new fixture object for each test, so this runs again after the kill
        // in the previous TearDown and fetches a fresh manager.
        LightManager* manager = LightManager::getInstance();
    };
}

TEST_F(LightManagerTest, IdsGrowFromOneSkipDeletedOnesAndRestartAfterClear)
{
    EXPECT_EQ(manager->createPointLight()->getId(), 1);
    EXPECT_EQ(manager->createDirectionalLight()->getId(), 2);
    EXPECT_EQ(manager->createPointLight()->getId(), 3);
    // Id 2 becomes free, yet the next light gets 4: the counter goes on from the last id it gave
    // instead of filling gaps.
    manager->deleteLight(2);
    EXPECT_EQ(manager->getLight(2), nullptr);
    EXPECT_EQ(manager->createPointLight()->getId(), 4);
    manager->clearLights();
    EXPECT_EQ(manager->getLightCount(), 0u);
    EXPECT_EQ(manager->createPointLight()->getId(), 1);
}

TEST_F(LightManagerTest, LightWithItsOwnIdIsStoredThereWithoutMovingTheCounter)
{
    Light* light = manager->addLight(new ProbeLight(7));
    EXPECT_EQ(manager->getLight(7), light);
    EXPECT_TRUE(light->isDynamic());
    EXPECT_EQ(manager->createPointLight()->getId(), 1);
    // The counter steps over ids that are taken.
    manager->addLight(new ProbeLight(2));
    EXPECT_EQ(manager->createPointLight()->getId(), 3);
}

TEST_F(LightManagerTest, StaticLightIsComputedOnceAndMarkedStatic)
{
    auto* light = new ProbeLight();
    // Set first so that the light is dynamic on entry; otherwise the check for a static light
    // below could pass without addStaticLight doing anything.
    light->setDynamic(true);
    manager->addStaticLight(light);
    EXPECT_EQ(light->getId(), 1);
    EXPECT_FALSE(light->isDynamic());
    EXPECT_EQ(light->updates, 1);
}

TEST_F(LightManagerTest, LightReplacedUnderItsIdIsDeleted)
{
    enum Path { Immediate, Static, Deferred };
    for (Path path : {Immediate, Static, Deferred})
    {
        bool firstDeleted = false;
        bool secondDeleted = false;
        manager->addLight(new ProbeLight(5, &firstDeleted));
        auto* second = new ProbeLight(5, &secondDeleted);
        if (path == Immediate)
            manager->addLight(second);
        else if (path == Static)
            manager->addStaticLight(second);
        else
        {
            ASSERT_TRUE(manager->addLightDeferred(second));
            manager->update();
        }
        EXPECT_TRUE(firstDeleted) << "path " << path;
        EXPECT_FALSE(secondDeleted) << "path " << path;
        EXPECT_EQ(manager->getLight(5), second);

        // Adding the stored light again keeps it.
        manager->addLight(second);
        // Replacing a light by itself must not count as a replacement: deleting the old one would
        // leave the manager holding a dead pointer.
        EXPECT_FALSE(secondDeleted);
        manager->clearLights();
    }
}

TEST_F(LightManagerTest, QueuedRemovalDeletesOnlyTheLightItWasQueuedFor)
{
    bool queuedDeleted = false;
    auto* queued = new ProbeLight(3, &queuedDeleted);
    manager->addLight(queued);
    manager->removeLightDeferred(queued);
    EXPECT_EQ(manager->getLight(3), queued) << "removal waits for the update";
    manager->update();
    EXPECT_TRUE(queuedDeleted);
    EXPECT_EQ(manager->getLight(3), nullptr);

    // A removal queued for a light that another one has replaced since leaves the new one.
    bool oldDeleted = false;
    bool newDeleted = false;
    auto* old = new ProbeLight(4, &oldDeleted);
    manager->addLight(old);
    manager->removeLightDeferred(old);
    // Same id 4 but another light. Storing it at once deletes the old one while the removal is
    // still queued, so the removal has to match the light itself and not just its id.
    auto* replacement = new ProbeLight(4, &newDeleted);
    manager->addLight(replacement);
    EXPECT_TRUE(oldDeleted);
    manager->update();
    EXPECT_FALSE(newDeleted);
    EXPECT_EQ(manager->getLight(4), replacement);
}

TEST_F(LightManagerTest, RemovalAndAdditionQueuedBeforeOneUpdateLeaveTheLightStored)
{
    // Not stored yet: the removal finds nothing, the addition stores it.
    auto* fresh = new ProbeLight(8);
    // One update() handles both requests, and the removal must come first: the other way round,
    // the light would be stored under 8 and taken straight out again.
    manager->removeLightDeferred(fresh);
    ASSERT_TRUE(manager->addLightDeferred(fresh));
    EXPECT_EQ(manager->getLight(8), nullptr) << "queued lights are not found";
    manager->update();
    EXPECT_EQ(manager->getLight(8), fresh);

    // Already stored: taken out by the removal and stored back by the addition, alive.
    bool deleted = false;
    auto* stored = new ProbeLight(9, &deleted);
    manager->addLight(stored);
    manager->removeLightDeferred(stored);
    ASSERT_TRUE(manager->addLightDeferred(stored));
    manager->update();
    // A removal normally deletes the light, but here the same pointer is also waiting to be added,
    // so deleting it would store a dead light.
    EXPECT_FALSE(deleted);
    EXPECT_EQ(manager->getLight(9), stored);
}

TEST_F(LightManagerTest, OnlyTheFirstLightQueuedUnderAnIdIsAdded)
{
    auto* first = new ProbeLight(6);
    auto* second = new ProbeLight(6);
    EXPECT_TRUE(manager->addLightDeferred(first));
    EXPECT_FALSE(manager->addLightDeferred(second)) << "refused: the caller keeps it";
    EXPECT_FALSE(manager->addLightDeferred(first)) << "already queued";
    EXPECT_FALSE(manager->addLightDeferred(nullptr));
    manager->update();
    EXPECT_EQ(manager->getLight(6), first);
    EXPECT_TRUE(first->isDynamic());
    // A refused light still belongs to the caller. The first one was taken, so the manager deletes
    // that one.
    delete second;
}

TEST_F(LightManagerTest, LightsQueuedWithoutIdGetTheirIdsOnTheMainThreadWhenTheQueueIsDrained)
{
    manager->createPointLight();
    std::vector<ProbeLight*> queued;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
        {
            queued.push_back(new ProbeLight());
            manager->addLightDeferred(queued.back());
        }
    });
    worker.join();
    for (ProbeLight* light : queued)
        EXPECT_EQ(light->getId(), -1);
    // A light with its own id queued after them is stored first; the ids handed out
    // afterwards step over it.
    manager->addLightDeferred(new ProbeLight(3));
    // Light 3 goes in under its own id; then the waiting ones get 2, skip 3, and get 4 and 5 in
    // the order they were queued.
    manager->update();
    EXPECT_EQ(queued[0]->getId(), 2);
    EXPECT_EQ(queued[1]->getId(), 4);
    EXPECT_EQ(queued[2]->getId(), 5);
    for (ProbeLight* light : queued)
    {
        EXPECT_EQ(manager->getLight(light->getId()), light);
        EXPECT_TRUE(light->isDynamic());
    }
}

TEST_F(LightManagerTest, LightsQueuedFromAnotherThreadWhileTheMainThreadCreatesLightsGetDistinctIds)
{
    const int queuedCount = 300;
    const int createdCount = 300;
    std::thread worker([&] {
        for (int i = 0; i < queuedCount; ++i)
            manager->addLightDeferred(new ProbeLight());
    });
    for (int i = 0; i < createdCount; ++i)
    {
        manager->createPointLight();
        manager->update();
    }
    worker.join();
    manager->update();
    manager->update();

    // Two lights with one id would replace each other and bring the count below 600; together with
    // the loop over ids 1 to 600 this shows no duplicate and no gap.
    EXPECT_EQ(manager->getLightCount(), static_cast<std::size_t>(queuedCount + createdCount));
    for (int id = 1; id <= queuedCount + createdCount; ++id)
    {
        Light* light = manager->getLight(id);
        ASSERT_NE(light, nullptr) << id;
        EXPECT_EQ(light->getId(), id);
    }
}

TEST_F(LightManagerTest, DisabledLightIsNeitherUpdatedNorDrawnUntilEnabledAgain)
{
    auto* light = new ProbeLight();
    manager->addLight(light);
    manager->disableLight(light->getId());
    manager->renderLights();
    // Adding a dynamic light does not compute it, unlike addStaticLight, and the render pass
    // skipped it because it is disabled, so the count is still 0.
    EXPECT_EQ(light->updates, 0);
    EXPECT_EQ(manager->getLight(light->getId()), light);
    manager->enableLight(light->getId());
    manager->renderLights();
    EXPECT_EQ(light->updates, 1);
    manager->enableLight(99);
    manager->updateLight(light->getId());
    EXPECT_EQ(light->updates, 2);
}

TEST_F(LightManagerTest, AmbientFadeFollowsTheTimeAndEndsOnTheTarget)
{
    struct Case
    {
        float seconds;
        sf::Uint8 channel;
        bool fading;
    };
    const Case cases[] = {{0.f, 0, true}, {1.f, 127, true}, {1.5f, 191, true}, {2.f, 255, false}, {5.f, 255, false}};
    // The expected channel is 255 times the elapsed share of 2 seconds, cut to a whole number: 1.5
    // s gives 191.25, so 191. The 5 s case goes on for six steps after the end and must stay at
    // 255 instead of running past it.
    for (const Case& c : cases)
    {
        manager->setAmbientColor(Color(0, 0, 0, 0));
        manager->fadeAmbientTo(Color(255, 255, 255, 255), 2.f);
        // Steps of 0.5 add up exactly in a float, so 1.5 s makes three steps and 0 s none.
        for (float passed = 0.f; passed < c.seconds; passed += 0.5f)
            manager->advanceAmbientFade(0.5f);
        const Color ambient = manager->getAmbientColor();
        EXPECT_EQ(ambient.r, c.channel) << c.seconds << " s";
        EXPECT_EQ(ambient.a, c.channel) << c.seconds << " s";
        EXPECT_EQ(manager->isAmbientFading(), c.fading) << c.seconds << " s";
    }
}

TEST_F(LightManagerTest, ObstacleIsKeptOncePerBodyAndForgottenOnce)
{
    mivop::ColliderObject body;
    mivop::ColliderObject other;
    EXPECT_TRUE(manager->addObstacle(&body));
    EXPECT_FALSE(manager->addObstacle(&body));
    EXPECT_TRUE(manager->hasObstacle(&body));
    EXPECT_FALSE(manager->hasObstacle(&other));
    EXPECT_TRUE(manager->removeObstacle(&body));
    EXPECT_FALSE(manager->removeObstacle(&body));
    EXPECT_FALSE(manager->addObstacle(nullptr));
}

TEST_F(LightManagerTest, KillDeletesStoredAndQueuedLightsButNotTheObstacles)
{
    bool storedDeleted = false;
    bool queuedDeleted = false;
    manager->addLight(new ProbeLight(1, &storedDeleted));
    manager->addLightDeferred(new ProbeLight(-1, &queuedDeleted));
    auto body = std::make_unique<mivop::ColliderObject>(new mivop::BoundingConvex(mivop::Convex<float>(10.f, 10.f)));
    manager->addObstacle(body.get());
    LightManager::kill();
    EXPECT_TRUE(storedDeleted);
    EXPECT_TRUE(queuedDeleted);
    // Reads the body's shape after the kill: the manager merely borrows obstacles, and their owner
    // here is the unique_ptr.
    EXPECT_EQ(body->getBoundingKind(), 1) << "the body is still whole";
    manager = LightManager::getInstance();
    EXPECT_FALSE(manager->hasObstacle(body.get()));
}

TEST_F(LightManagerTest, LightingStartsOffWithoutALightMap)
{
    EXPECT_FALSE(manager->isEnabled());
    EXPECT_EQ(manager->getLightMap(), nullptr);
    const Color ambient = manager->getAmbientColor();
    EXPECT_EQ(ambient, sf::Color(0, 0, 0, 0));
    // Without a frame image to size it on, switching on makes no light map yet.
    manager->setEnabled(true);
    EXPECT_TRUE(manager->isEnabled());
    EXPECT_EQ(manager->getLightMap(), nullptr);
    // With neither a light map nor a target the call has to return quietly; getting past it is the
    // check.
    manager->drawLightMap(nullptr);
}
