/*
 * Runs particle systems through init, update and deinit, and checks their pool, their copying, the
 * ownership of their children and the reading and writing of their blocks. A system is either
 * built in code with steadyEmitter and startedSystem or parsed from sample text by readBlock, then
 * judged by its counts, positions or written text. An update has an effect only after init, which
 * builds the pool, and while the system is active. The fixture seeds the random generator and
 * registers the block types before each test, so blocks can be parsed and draws repeat.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Graphics/Shape.h"
#include "ParticleBlockSamples.h"
#include "ParticleTestSupport.h"
#include "Physics/DynamicObject.h"
#include "support/CaptureReports.h"

using mivom::Particle;
using mivom::ParticleAffector;
using mivom::ParticleEmitter;
using mivom::ParticlePool;
using mivom::ParticleSystem;
using mivom::PointEmitter;
using particles::readBlock;
using particles::startedSystem;
using particles::steadyEmitter;
using particles::written;

namespace
{
    class ParticleSystemTest : public particles::ParticleFixture
    {
    };

    /// Every particle's position after some updates, in order.
    std::vector<mivop::Vector3<float>> positionsAfter(ParticleSystem& system, int updates, float dt)
    {
        // A system fresh from readBlock has no pool yet, so it is initialised here; its active
        // flag stays as the block set it.
        system.init();
        for (int i = 0; i < updates; ++i)
            system.update(dt);
        std::vector<mivop::Vector3<float>> positions;
        // next() returns the particle and also moves on, which is why the loop has no step of its
        // own.
        for (mivom::ParticleIterator it = system.getParticleIterator(); !it.isAtEnd();)
            positions.push_back(it.next()->position);
        return positions;
    }

}

TEST_F(ParticleSystemTest, StepsRunOnlyWhileActiveAndInitialised)
{
    struct Case
    {
        const char* rule;
        bool init;
        bool active;
        int live;
    };
    // A rate of 100 a second over one step of 0.1 s gives 10 particles, far below the default pool
    // of 500, so a count of 0 comes from the missing condition.
    const Case cases[] = {
        {"inactive", true, false, 0},
        {"not initialised", false, true, 0},
        {"both", true, true, 10},
    };
    for (const Case& c : cases)
    {
        ParticleSystem system;
        system.addEmitter(steadyEmitter<PointEmitter>(100.f));
        if (c.init)
            system.init();
        system.setActive(c.active);
        system.update(0.1f);
        EXPECT_EQ(system.getLiveParticleCount(), c.live) << c.rule;
    }
}

TEST_F(ParticleSystemTest, ParticleWithExactlyItsLifeLeftSurvivesOneMoreStep)
{
    ParticleSystem system;
    startedSystem(&system, 5);
    Particle* particle = system.spawnParticle();
    particle->remainingLife = 0.5f;

    // The life goes from 0.5 to exactly 0 and the particle stays. It is the next call, which finds
    // no life left, that retires it. The system has no emitter and ageParticles is called
    // directly, so nothing else changes the count.
    system.ageParticles(0.5f);
    ASSERT_EQ(system.getLiveParticleCount(), 1);
    EXPECT_EQ(particle->remainingLife, 0.f);
    EXPECT_EQ(particle->updateCount, 1);
    system.ageParticles(0.5f);
    EXPECT_EQ(system.getLiveParticleCount(), 0);
    // The pointer may still be read after the particle's death, because the pool keeps its slots
    // and only marks them free.
    EXPECT_FALSE(particle->isInUse());
}

TEST_F(ParticleSystemTest, PoolHandsOutSlotsFromAFreeListAndKeepsTheirObjects)
{
    ParticlePool pool(3);
    // The slots exist only after allocate, so it comes before the first acquire.
    pool.allocate();
    Particle* first = pool.acquire();
    Particle* second = pool.acquire();
    Particle* third = pool.acquire();
    EXPECT_EQ(first->getIndex(), 0);
    EXPECT_EQ(second->getIndex(), 1);
    EXPECT_EQ(third->getIndex(), 2);
    // With all three slots taken the pool neither grows nor recycles a live particle: it answers
    // null, which callers have to expect.
    EXPECT_EQ(pool.acquire(), nullptr);
    EXPECT_TRUE(pool.isExhausted());

    // The slot given back last is taken first; its picture and body are kept and reset.
    mivom::Shape* circle = second->useCircle(3.f, 4.f);
    // Rotation, colour and velocity are all changed from their defaults, so that the checks after
    // the slot is reused show a real reset.
    circle->sf::Transformable::setRotation(45.f);
    second->colour = sf::Color::Red;
    second->applyColour();
    mivop::DynamicObject* body = second->useBody(3.f, 4.f, 9.f);
    body->setLinearVelocity(mivop::Vector2<float>(1.f, 1.f));
    pool.release(1);
    EXPECT_FALSE(pool.isExhausted());
    // The particle lets go of its picture and body on release, yet the slot still holds both: the
    // next useCircle and useBody return the same two objects.
    EXPECT_EQ(second->drawable, nullptr);
    EXPECT_EQ(second->physicObject, nullptr);
    pool.release(1);  // twice changes nothing
    // Three taken and one given back leave 2. If the second release counted, this would be 1, and
    // the slot could be handed out to two particles.
    EXPECT_EQ(pool.getUsedCount(), 2);

    Particle* again = pool.acquire();
    ASSERT_EQ(again, second);
    EXPECT_TRUE(again->fresh);
    EXPECT_EQ(again->useCircle(8.f, 9.f), circle);
    EXPECT_EQ(circle->getRotation(), 0.f);
    EXPECT_EQ(circle->sf::Transformable::getPosition(), sf::Vector2f(8.f, 9.f));
    EXPECT_EQ(sf::Color(circle->getFillColor()), sf::Color::White);
    EXPECT_EQ(again->useBody(1.f, 2.f, 5.f), body);
    EXPECT_EQ(body->getLinearVelocity(), mivop::Vector2<float>(0.f, 0.f));
    EXPECT_EQ(body->getPosition(), mivop::Vector2<float>(1.f, 2.f));
    EXPECT_FLOAT_EQ(body->getMaxSpeed(), 5.f);

    // Slots 0, 1 and 2 are in use here. Releasing them together makes slot 0 the next one out
    // again, as in a new pool.
    pool.releaseAll();
    EXPECT_EQ(pool.getUsedCount(), 0);
    EXPECT_EQ(pool.acquire()->getIndex(), 0);
}

TEST_F(ParticleSystemTest, DeinitGivesEverythingBackAndInitBuildsANewPool)
{
    ParticleSystem system;
    startedSystem(&system, 4);
    system.addEmitter(steadyEmitter<PointEmitter>(100.f));
    system.update(0.1f);
    // The emitter asks for 100 x 0.1 = 10 particles, but the pool of 4 caps them.
    ASSERT_EQ(system.getLiveParticleCount(), 4);

    system.deinit();
    EXPECT_EQ(system.getPool(), nullptr);
    EXPECT_EQ(system.getLiveParticleCount(), 0);
    // The system is still active, but without a pool the step does nothing.
    system.update(0.1f);
    EXPECT_EQ(system.getLiveParticleCount(), 0);

    // The new size is set before init, since that is when the pool is built with it.
    system.setAllowedParticles(7);
    system.init();
    EXPECT_EQ(system.getCapacity(), 7);
    // The emitter and the active flag outlived deinit, so emission resumes without adding or
    // activating anything; 10 are wanted and 7 fit.
    system.update(0.1f);
    EXPECT_EQ(system.getLiveParticleCount(), 7);
}

TEST_F(ParticleSystemTest, WithoutRenderTargetOrWindowNothingIsDrawnAndParticlesStillMove)
{
    ParticleSystem system;
    startedSystem(&system, 10);
    PointEmitter* emitter = steadyEmitter<PointEmitter>(10.f);
    emitter->setValue("direction", "{ x 1 y 0 z 0 }");
    system.addEmitter(emitter);
    system.update(0.1f);
    system.update(0.5f);
    // The steps emit 10 x 0.1 = 1 and 10 x 0.5 = 5 particles. The first one travels only in the
    // second step, at speed 1 for 0.5 s, hence x = 0.5 and not 0.6.
    ASSERT_EQ(system.getLiveParticleCount(), 6);
    EXPECT_FLOAT_EQ(system.getLiveParticle(0)->position.getX(), 0.5f);
    EXPECT_EQ(system.getLastDrawCalls(), 0);
    system.draw();
}

TEST_F(ParticleSystemTest, CopyClonesEmittersAndAffectorsIntoTheCopy)
{
    ParticleSystem* original = readBlock<ParticleSystem>(particles::everyKind);
    ASSERT_NE(original, nullptr);
    // The original is initialised before cloning, so the checks below show that the pool and the
    // initialised state stay behind while the settings go along.
    original->init();
    std::unique_ptr<ParticleSystem> copy(original->clone());

    EXPECT_FALSE(copy->isInitialised());
    EXPECT_EQ(copy->getPool(), nullptr);
    EXPECT_TRUE(copy->isActive());
    EXPECT_EQ(copy->getName(), "sparks");
    ASSERT_EQ(copy->getEmitterCount(), 4);
    ASSERT_EQ(copy->getAffectorCount(), 5);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NE(copy->getEmitter(i), original->getEmitter(i));
        // Each clone must point back at the copy; a pointer left on the original would dangle once
        // that is deleted below.
        EXPECT_EQ(copy->getEmitter(i)->getSystem(), copy.get());
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(copy->getAffector(i)->getSystem(), copy.get());
    EXPECT_EQ(written(*copy), written(*original));

    // The original goes first and the copy runs afterwards, so an emitter or affector shared
    // between the two would be used after its deletion.
    delete original;
    copy->init();
    copy->update(0.5f);
}

TEST_F(ParticleSystemTest, CopyingSettingsMakesEmittersByTypeAndAffectorsByName)
{
    std::unique_ptr<ParticleSystem> source(readBlock<ParticleSystem>(particles::everyKind));
    ParticleSystem target;
    // The target starts with an emitter of its own. Ending with 4 and not 5 shows that the
    // source's list is not appended to what was there.
    target.addEmitter(new PointEmitter());
    target.copySettingsFrom(*source);

    ASSERT_EQ(target.getEmitterCount(), 4);
    EXPECT_EQ(target.getEmitter(0)->getTypeName(), "Point");
    EXPECT_EQ(target.getEmitter(0)->getEmissionRate(), 40.f);
    EXPECT_EQ(target.getEmitter(0)->getImageNames().size(), 2u);
    EXPECT_EQ(target.getEmitter(3)->getTypeName(), "Ring");
    EXPECT_EQ(target.getEmitter(3)->getSystem(), &target);

    // Affectors get the source's name and keep their own defaults.
    ASSERT_EQ(target.getAffectorCount(), 5);
    const mivom::LinearForceAffector* force = dynamic_cast<mivom::LinearForceAffector*>(target.getAffector(0));
    ASSERT_NE(force, nullptr);
    EXPECT_EQ(force->getForce(), mivop::Vector3<float>(0.f, -10.f, 0.f));
    EXPECT_EQ(target.getAffector(4)->getName(), "Rotator");

    // Names without a factory are skipped.
    source->getAffector(1)->setName("Nobody");
    // Five source affectors less the renamed one give 4. The five made by the first call are gone
    // too, or there would be 9.
    target.copySettingsFrom(*source);
    EXPECT_EQ(target.getAffectorCount(), 4);
}

TEST_F(ParticleSystemTest, EmittersAndAffectorsBelongToOneSystem)
{
    ParticleSystem first;
    ParticleSystem second;
    PointEmitter* emitter = new PointEmitter();
    mivom::ScaleAffector* scaler = new mivom::ScaleAffector();
    first.addEmitter(emitter);
    first.addAffector(scaler);
    // A null emitter is ignored and must not be counted, as the count of 0 below confirms.
    first.addEmitter(nullptr);

    // Adding a child to another system takes it out of the first, so that two systems never both
    // own it and delete it.
    second.addEmitter(emitter);
    second.addAffector(scaler);
    EXPECT_EQ(first.getEmitterCount(), 0);
    EXPECT_EQ(first.getAffectorCount(), 0);
    EXPECT_EQ(emitter->getSystem(), &second);

    second.detachEmitter(emitter);
    // Detaching an emitter that is no longer in the list changes nothing.
    second.detachEmitter(emitter);
    EXPECT_EQ(second.getEmitterCount(), 0);
    delete emitter;  // detached: the system does not own it any more
    // An index past the end is tolerated; index 0 then removes the only affector.
    second.removeAffector(5);
    second.removeAffector(0);
    EXPECT_EQ(second.getAffectorCount(), 0);
}

TEST_F(ParticleSystemTest, BlockReadsKeysChildrenAndPositionLines)
{
    struct Case
    {
        const char* rule;
        std::string body;
        std::function<void(const ParticleSystem&)> check;
    };
    const Case cases[] = {
        // The second line gives x 0: the position becomes (0, 5, 0) and moves all three.
        {"a position line moves the emitters read before it, again at every line",
         "PointEmitter\n{\nposition { x 1 y 0 z 0 }\n}\nPointEmitter\n{\n}\nposition { x 10 y 0 z 0 }\n"
         "PointEmitter\n{\n}\nposition { x 0 y 5 z 0 }\n",
         [](const ParticleSystem& s) {
             ASSERT_EQ(s.getEmitterCount(), 3);
             // Each position line adds its whole vector to the emitters already read, not the
             // difference from the previous line. The first emitter goes 1 + 10 + 0 = 11 in x and
             // 0 + 0 + 5 = 5 in y; the third sees only the second line.
             EXPECT_EQ(s.getEmitter(0)->getPosition(), mivop::Vector3<float>(11.f, 5.f, 0.f));
             EXPECT_EQ(s.getEmitter(1)->getPosition(), mivop::Vector3<float>(10.f, 5.f, 0.f));
             EXPECT_EQ(s.getEmitter(2)->getPosition(), mivop::Vector3<float>(0.f, 5.f, 0.f));
             EXPECT_EQ(s.getPosition(), mivop::Vector3<float>(0.f, 5.f, 0.f));
         }},
        {"active only for 1, name is one word, other keys are ignored",
         "active yes\nname fire and smoke\nwhatever 12\nallowedParticles 42\n",
         [](const ParticleSystem& s) {
             EXPECT_FALSE(s.isActive());
             EXPECT_EQ(s.getName(), "fire");
             EXPECT_EQ(s.getAllowedParticles(), 42);
             EXPECT_TRUE(s.getUnknownValues().empty());
         }},
        {"a block of an unknown type is skipped whole",
         "Mystery\n{\nallowedParticles 3\nInner\n{\n}\n}\nallowedParticles 9\nScaleAffector\n{\n}\n",
         [](const ParticleSystem& s) {
             // The 3 inside the skipped block must not reach the system, and the brace that closes
             // Inner must not end the skipping early. The affector after it shows that reading
             // picks up at the right place.
             EXPECT_EQ(s.getAllowedParticles(), 9);
             EXPECT_EQ(s.getAffectorCount(), 1);
         }},
        {"a vector without its closing brace is read to its end", "direction { x 0 y 2",
         [](const ParticleSystem& s) { EXPECT_EQ(s.getDirection(), mivop::Vector3<float>(0.f, 2.f, 0.f)); }},
        {"an emitter cut short ends the system too", "RingEmitter\n{\ninnerSizeX 0.1\nemissionRate 7",
         [](const ParticleSystem& s) {
             ASSERT_EQ(s.getEmitterCount(), 1);
             // The last value is followed directly by the end of the text and still counts.
             EXPECT_EQ(s.getEmitter(0)->getEmissionRate(), 7.f);
         }},
    };
    for (const Case& c : cases)
    {
        // The system's closing brace is left out in each case, so the end of the text has to close
        // the block as well.
        std::unique_ptr<ParticleSystem> system(readBlock<ParticleSystem>("ParticleSystem\n{\n" + c.body));
        ASSERT_NE(system, nullptr) << c.rule;
        // The checks sit in lambdas that do not know their case, so the trace adds the rule to
        // their failure messages.
        SCOPED_TRACE(c.rule);
        c.check(*system);
    }
}

TEST_F(ParticleSystemTest, PoolSizeOutsideItsRangeIsRefusedWithALine)
{
    // The capture has to exist before setValue is called, or the refusal's message would be
    // missed.
    testing_support::CaptureReports reports;
    ParticleSystem system;
    system.setValue("allowedParticles", "2000000000");
    // A refused value leaves the earlier one in place, here the default of 500.
    EXPECT_EQ(system.getAllowedParticles(), 500);
    EXPECT_NE(reports.str().find("allowedParticles 2000000000 out of range"), std::string::npos);
    system.setValue("allowedParticles", "-3");
    EXPECT_EQ(system.getAllowedParticles(), 500);
    // Zero lies inside the range: an empty pool is a valid setting, unlike a negative one.
    system.setValue("allowedParticles", "0");
    EXPECT_EQ(system.getAllowedParticles(), 0);
}

TEST_F(ParticleSystemTest, EveryBlockIsWrittenReadBackAndWrittenAgainToTheSameText)
{
    std::unique_ptr<ParticleSystem> system(readBlock<ParticleSystem>(particles::everyKind));
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(system->getEmitterCount(), 4);
    ASSERT_EQ(system->getAffectorCount(), 5);
    const std::string first = written(*system);
    std::unique_ptr<ParticleSystem> again(readBlock<ParticleSystem>(first));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(written(*again), first);

    // Each child block on its own, as the system writes it.
    std::vector<tools::Scriptable*> children;
    // These pointers are borrowed; the system keeps ownership and has to outlive the list.
    for (ParticleEmitter* emitter : system->getEmitters())
        children.push_back(emitter);
    for (ParticleAffector* affector : system->getAffectors())
        children.push_back(affector);
    for (tools::Scriptable* child : children)
    {
        const std::string text = written(*child);
        // Reading as Scriptable accepts any block type, so one loop serves emitters and affectors
        // alike, and the text comparison does the checking.
        std::unique_ptr<tools::Scriptable> copy(readBlock<tools::Scriptable>(text));
        ASSERT_NE(copy, nullptr) << text;
        EXPECT_EQ(written(*copy), text);
    }

    // Odd blocks settle after one writing too.
    for (const char* odd : particles::oddBlocks)
    {
        // The odd source itself is not compared, since reading may normalise it; only the text
        // written from it has to be stable.
        std::unique_ptr<ParticleSystem> read(readBlock<ParticleSystem>(odd));
        ASSERT_NE(read, nullptr) << odd;
        const std::string text = written(*read);
        std::unique_ptr<ParticleSystem> reread(readBlock<ParticleSystem>(text));
        ASSERT_NE(reread, nullptr) << text;
        EXPECT_EQ(written(*reread), text);
    }

    // Values that matter survive: the area, the keys, the kept unknown value.
    EXPECT_NE(first.find("RectangleFloat area"), std::string::npos) << first;
    EXPECT_NE(first.find("custom kept"), std::string::npos);
    EXPECT_NE(first.find("color1 { r 0 g 0 b 1 a 0.29803923 }"), std::string::npos) << first;
    // The rectangle is taken from the system that was read back, so its size has been through the
    // text once.
    const mivom::AreaEmitter* rectangle = dynamic_cast<const mivom::AreaEmitter*>(again->getEmitter(1));
    ASSERT_NE(rectangle, nullptr);
    EXPECT_FLOAT_EQ(rectangle->getWidth(), 40.f);
    EXPECT_FLOAT_EQ(rectangle->getHeight(), 20.f);
}

TEST_F(ParticleSystemTest, SystemSavedAndReadBackEmitsTheSame)
{
    tools::seedRandom(3u);
    std::unique_ptr<ParticleSystem> original(readBlock<ParticleSystem>(particles::everyKind));
    const std::string text = written(*original);
    // The generator is seeded again just before the steps, so that draws made while reading cannot
    // shift those made while emitting. Seed 3 before each read does the same for the reading
    // itself.
    tools::seedRandom(4u);
    const std::vector<mivop::Vector3<float>> expected = positionsAfter(*original, 30, 0.05f);
    // Without enough particles the comparison could pass on two nearly empty lists.
    ASSERT_GT(expected.size(), 20u);

    tools::seedRandom(3u);
    std::unique_ptr<ParticleSystem> reread(readBlock<ParticleSystem>(text));
    tools::seedRandom(4u);
    // Positions are compared exactly and in order, so a value rounded in the text would show up as
    // a difference.
    EXPECT_EQ(positionsAfter(*reread, 30, 0.05f), expected);
}

TEST_F(ParticleSystemTest, WriterGivesTheSystemKeysThenItsChildren)
{
    ParticleSystem system;
    system.setName("smoke");
    system.setActive(true);
    system.addEmitter(new PointEmitter());
    system.addAffector(new mivom::ScaleAffector());
    const std::string text = written(system);
    // The text before the first child holds the system's own keys, with the defaults written out
    // too: nothing is left out when there is no template.
    EXPECT_EQ(text.substr(0, text.find("\tPointEmitter")),
              "ParticleSystem\n{\n\tname smoke\n\tactive 1\n\tallowedParticles 500\n"
              "\tposition { x 0 y 0 z 0 }\n\tdirection { x 1 y 0 z 0 }\n");
    EXPECT_LT(text.find("\tPointEmitter"), text.find("\tScaleAffector"));
    EXPECT_EQ(text.substr(text.size() - 2), "}\n");
}

TEST_F(ParticleSystemTest, TemplateInstanceWritesOnlyWhatDiffersFromTheTemplate)
{
    // The template stays the factory's; the first object handed out is the instance.
    std::istringstream input(particles::templateAndInstance);
    std::unique_ptr<ParticleSystem> instance(dynamic_cast<ParticleSystem*>(testing_support::readObject(input)));
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(instance->getEmitterCount(), 1);
    // The emitter comes from the template, and the instance's position line moves it as it would
    // one read in the same block.
    EXPECT_EQ(instance->getEmitter(0)->getPosition(), mivop::Vector3<float>(3.f, 4.f, 0.f));

    const std::string text = written(*instance);
    // The template's name stands where the type name would be. Direction and emitter are missing
    // because they match the template.
    EXPECT_EQ(text, "fire\n{\n\tname campfire\n\tactive 0\n\tallowedParticles 20\n\tposition { x 3 y 4 z 0 }\n}\n");
    std::istringstream again(text);
    // This text can be read only while the factory still holds the template called fire, which
    // supplies the emitter.
    std::unique_ptr<ParticleSystem> reread(dynamic_cast<ParticleSystem*>(testing_support::readObject(again)));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(written(*reread), text);
    // The offset is applied once per reading; were the moved position saved as well, the emitter
    // would end up at (6, 8, 0).
    EXPECT_EQ(reread->getEmitter(0)->getPosition(), mivop::Vector3<float>(3.f, 4.f, 0.f));
}
