/*
 * Covers the manager's bookkeeping: factories that make emitters and affectors by name, systems
 * registered by name, their removal, and the update thread. What is registered belongs to the
 * manager, so replacing, refusing or removing it ends in its deletion, at once for factories and
 * refused systems and at the next clean-up for removed systems. The tests reach the one manager
 * instance through a reference in the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "Particles/DynamicAffector.h"
#include "Particles/ParticleAffectorFactory.h"
#include "Particles/ParticleEmitterFactory.h"
#include "ParticleTestSupport.h"

using mivom::ParticleManager;
using mivom::ParticleSystem;
using particles::startedSystem;
using particles::steadyEmitter;

namespace
{
    class ParticleManagerTest : public particles::ParticleFixture
    {
    protected:
        // Dangles once kill() has run, so a test must not use it after that.
        ParticleManager& manager = *ParticleManager::getInstance();
    };

    /// A point emitter factory that says when it is deleted.
    class WatchedFactory : public mivom::PointEmitterFactory
    {
    public:
        // In the body the name means the parameter, in the destructor the member; both refer to
        // the caller's flag, which has to outlive the factory.
        explicit WatchedFactory(bool& deleted) : deleted(deleted) { deleted = false; }
        ~WatchedFactory() override { deleted = true; }

    private:
        bool& deleted;
    };

    // Gives a plain function for each class, so that the table of cases can hold its address; a
    // null object gives false.
    template <class T>
    bool isA(const tools::Scriptable* object)
    {
        return dynamic_cast<const T*>(object) != nullptr;
    }
}

TEST_F(ParticleManagerTest, FactoriesMakeEachKindByItsName)
{
    ParticleSystem owner;
    struct Case
    {
        const char* name;
        bool emitter;
        bool (*isOfItsClass)(const tools::Scriptable*);
    };
    const Case cases[] = {
        {"Circle", true, &isA<mivom::CircleEmitter>},
        {"Rectangle", true, &isA<mivom::RectangleEmitter>},
        {"Ring", true, &isA<mivom::RingEmitter>},
        {"Point", true, &isA<mivom::PointEmitter>},
        {"LinearForce", false, &isA<mivom::LinearForceAffector>},
        {"DirectionRandomizer", false, &isA<mivom::DirectionRandomizerAffector>},
        {"ColourFader", false, &isA<mivom::ColourFaderAffector>},
        {"Rotator", false, &isA<mivom::RotationAffector>},
        {"Scaler", false, &isA<mivom::ScaleAffector>},
        {"Physicalize", false, &isA<mivom::DynamicAffector>},
    };
    for (const Case& c : cases)
    {
        if (c.emitter)
        {
            mivom::ParticleEmitter* emitter = manager.createEmitter(c.name, &owner);
            ASSERT_NE(emitter, nullptr) << c.name;
            EXPECT_TRUE(c.isOfItsClass(emitter)) << c.name;
            EXPECT_EQ(emitter->getTypeName(), c.name) << "recreated from its type name";
            EXPECT_EQ(emitter->getSystem(), &owner);
            // The system passed in does not take the new object over, so the caller deletes it.
            ParticleManager::deleteEmitter(emitter);
        }
        else
        {
            mivom::ParticleAffector* affector = manager.createAffector(c.name, &owner);
            ASSERT_NE(affector, nullptr) << c.name;
            EXPECT_TRUE(c.isOfItsClass(affector)) << c.name;
            EXPECT_EQ(affector->getName(), c.name) << "recreated from its name";
            EXPECT_EQ(affector->getSystem(), &owner);
            ParticleManager::deleteAffector(affector);
        }
    }
    EXPECT_EQ(owner.getEmitterCount(), 0) << "made for the system, not attached to it";
    EXPECT_EQ(owner.getAffectorCount(), 0);
    // Names must match in full: "Scaler" is known, "Scale" is not, and an unknown name gives null.
    EXPECT_EQ(manager.createAffector("Scale", &owner), nullptr);
    EXPECT_EQ(manager.createEmitter("PointEmitter", &owner), nullptr);
    ParticleManager::deleteEmitter(nullptr);
}

TEST_F(ParticleManagerTest, ReplacingOrRemovingAFactoryDeletesTheOldOne)
{
    bool firstDeleted = false;
    bool secondDeleted = false;
    WatchedFactory* first = new WatchedFactory(firstDeleted);
    manager.addEmitterFactory(first);
    // Deleting the old factory here would delete the one being added.
    manager.addEmitterFactory(first);
    EXPECT_FALSE(firstDeleted) << "the same factory again stays";
    manager.addEmitterFactory(new WatchedFactory(secondDeleted));
    EXPECT_TRUE(firstDeleted);
    EXPECT_FALSE(secondDeleted);

    manager.removeEmitterFactory("Point");
    EXPECT_TRUE(secondDeleted);
    EXPECT_EQ(manager.createEmitter("Point", nullptr), nullptr);
    // A name no longer registered is ignored.
    manager.removeEmitterFactory("Point");
    manager.removeAffectorFactory("Scaler");
    EXPECT_EQ(manager.createAffector("Scaler", nullptr), nullptr);
}

TEST_F(ParticleManagerTest, SystemsAreRegisteredOnceByName)
{
    ParticleSystem* fire = manager.createSystem("fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getName(), "fire");
    EXPECT_EQ(manager.createSystem("fire"), nullptr);

    // A second system under a taken name is refused and deleted; the first one stays.
    ParticleSystem* duplicate = new ParticleSystem();
    duplicate->setName("fire");
    EXPECT_FALSE(manager.addSystem(duplicate));
    // Adding the registered object itself succeeds without a second entry, unlike another object
    // under its name.
    EXPECT_TRUE(manager.addSystem(fire));
    EXPECT_EQ(manager.findSystem("fire"), fire);
    EXPECT_EQ(manager.getSystems().size(), 1u);

    ParticleSystem* smoke = new ParticleSystem();
    smoke->setName("smoke");
    // Switched off so that addSystems can be seen to switch it on again.
    fire->setActive(false);
    manager.addSystems({{"fire", fire}, {"smoke", smoke}});
    EXPECT_TRUE(fire->isActive()) << "a system registered already is set active";
    EXPECT_EQ(manager.findSystem("smoke"), smoke);
}

TEST_F(ParticleManagerTest, RemovedSystemIsOnlyMarkedUntilTheNextUpdate)
{
    ParticleSystem* fire = manager.createSystem("fire");
    manager.createSystem("smoke");
    manager.removeSystem("fire");
    manager.removeSystem("nothing");
    EXPECT_TRUE(fire->isDiscarded());
    EXPECT_FALSE(fire->isActive());
    // Still registered and not yet deleted, so the pointer can be used up to the update.
    EXPECT_EQ(manager.findSystem("fire"), fire);

    manager.update();
    EXPECT_EQ(manager.findSystem("fire"), nullptr);
    EXPECT_NE(manager.findSystem("smoke"), nullptr);

    // Goes by the name; the pointer in the map may be null.
    manager.removeSystems({{"smoke", nullptr}});
    manager.deleteDiscarded();
    EXPECT_TRUE(manager.getSystems().empty());
}

TEST_F(ParticleManagerTest, UpdateUsesTheFrameTime)
{
    ParticleSystem* sparks = manager.createSystem("sparks");
    startedSystem(sparks, 100);
    sparks->addEmitter(steadyEmitter<mivom::PointEmitter>(100.f));
    mivom::SFMLManager::getInstance()->setFrameTime(0.25f);
    // Update takes no time argument but reads the frame time set above: 100 x 0.25 = 25.
    manager.update();
    EXPECT_EQ(sparks->getLiveParticleCount(), 25);
}

TEST_F(ParticleManagerTest, ThreadStartsOnceAndStopsWithTheManager)
{
    ParticleSystem* sparks = manager.createSystem("sparks");
    startedSystem(sparks, 100);
    manager.startUpdateThread();
    manager.startUpdateThread();
    EXPECT_TRUE(manager.isUpdateThreadRunning());
    // Called with the thread still running, so it has to stop the thread before the manager and
    // its systems go. A second call finds no manager and does nothing.
    ParticleManager::kill();
    ParticleManager::kill();
}
