/*
 * Runs particle affectors on live particles and compares the result with values worked out by
 * hand. Most tests build an affector, pass it to holdOne, which places it in a new system with one
 * particle, then step the system and read the particle through the reference returned. The colour
 * lookups ask a fader directly and need no system. The last test also goes through the physics
 * manager, because there a body moves the particle. A particle reference is good only while its
 * system lives, which is until the next holdOne or the end of the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "Particles/DynamicAffector.h"
#include "Particles/ParticleBlock.h"
#include "Physics/PhysicGroup.h"
#include "ParticleTestSupport.h"
#include "Physics/DynamicObject.h"

using mivom::ColourFaderAffector;
using mivom::DirectionRandomizerAffector;
using mivom::LinearForceAffector;
using mivom::Particle;
using mivom::ParticleAffector;
using mivom::ParticleSystem;
using mivom::RotationAffector;
using mivom::ScaleAffector;
using particles::startedSystem;

namespace
{
    class ParticleAffectorTest : public particles::ParticleFixture
    {
    protected:
        /// A system without emitters holding one affector and one live particle that
        /// starts at rest with the velocity given; the particle has just been emitted.
        Particle& holdOne(ParticleAffector* affector, const mivop::Vector3<float>& velocity)
        {
            // Replacing the holder destroys the system of the previous call, so particle
            // references from that call must no longer be used.
            systemHolder.reset(startedSystem(new ParticleSystem(), 10));
            ParticleSystem& system = *systemHolder;
            system.addAffector(affector);
            Particle& particle = *system.spawnParticle();
            // Set before initParticle runs, since an affector may read the particle there:
            // DynamicAffector takes the velocity and position over into the body.
            particle.velocity = velocity;
            // Far longer than the time any test here steps through, so this particle does not die
            // halfway.
            particle.remainingLife = 100.f;
            particle.totalLife = 100.f;
            particle.scale.set(1.f, 1.f);
            affector->initParticle(particle);
            return particle;
        }

        void run(int steps, float dt)
        {
            for (int i = 0; i < steps; ++i)
                systemHolder->update(dt);
        }

        void TearDown() override
        {
            // The system is destroyed before the base fixture tears down, while whatever that one
            // manages is still there.
            systemHolder.reset();
            particles::ParticleFixture::TearDown();
        }

        /// The system of the last holdOne.
        std::unique_ptr<ParticleSystem> systemHolder;
    };

    ::testing::AssertionResult vectorNear(const mivop::Vector3<float>& actual, const mivop::Vector3<float>& expected)
    {
        // Measures the distance between the two vectors, not each axis. A NaN component makes the
        // comparison false, so it is reported as a failure.
        if ((actual - expected).getLength() <= 1e-4f)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << actual << " instead of " << expected;
    }

    LinearForceAffector* force(const std::string& keys)
    {
        // Builds an affector from one "key value" pair per line, passing each to setValue. An
        // empty string yields no lines and leaves the defaults in place. The caller takes the new
        // affector over; the tests here hand it to holdOne.
        LinearForceAffector* affector = new LinearForceAffector();
        std::istringstream lines(keys);
        std::string line;
        while (std::getline(lines, line))
        {
            std::string key;
            std::string value;
            mivom::splitBodyLine(line, key, value);
            // A blank line gives an empty key and is skipped.
            if (!key.empty())
                affector->setValue(key, value);
        }
        return affector;
    }
}

TEST_F(ParticleAffectorTest, LinearForceAppliesByItsTimingAndMode)
{
    struct Case
    {
        const char* rule;
        std::string keys;
        mivop::Vector3<float> start;
        int steps;
        float dt;
        // The velocity after all the steps, not the change in it.
        mivop::Vector3<float> expected;
    };
    // The default force is (0, -10, 0). Adding gives -10 x 0.1 = -1 an update, so -5 after five. A
    // force of 2 with dt 0.5 adds 1 each time and stops at 3 after three applications. Averaging
    // takes (10, 0, 0) to (5, -5, 0) and then to (2.5, -7.5, 0). At rate 2, the first pass adds
    // -2.5 and two pulses add -5 each, which makes -12.5. With averaging, the first pass takes (8,
    // 0, 0) to (4, -5, 0) and one pulse to (2, -7.5, 0); the word "other" averages just as
    // "average" does.
    const Case cases[] = {
        {"the default adds (0, -10 dt, 0) every update", "", {0.f, 0.f, 0.f}, 5, 0.1f, {0.f, -5.f, 0.f}},
        {"fixTime 0 never applies: the first pass counts 1", "fixTime 0", {1.f, 2.f, 0.f}, 5, 0.1f, {1.f, 2.f, 0.f}},
        {"fixTime 1 applies once", "fixTime 1", {0.f, 0.f, 0.f}, 5, 0.1f, {0.f, -1.f, 0.f}},
        {"fixTime 3 applies three times", "fixTime 3\nforce { x 2 y 0 z 0 }", {0.f, 0.f, 0.f}, 5, 0.5f,
         {3.f, 0.f, 0.f}},
        {"averaging halves the gap to the force, whatever dt", "forceApplication average",
         {10.f, 0.f, 0.f}, 2, 0.37f, {2.5f, -7.5f, 0.f}},
        {"rate 0 applies on the first pass only", "applicationRate 0", {0.f, 0.f, 0.f}, 5, 0.1f,
         {0.f, -1.f, 0.f}},
        // First pass -2.5, then a pulse of force / 2 every other update of 0.25 s.
        {"rate 2 a second gives pulses of force / 2", "applicationRate 2", {0.f, 0.f, 0.f}, 4, 0.25f,
         {0.f, -12.5f, 0.f}},
        {"rate 2 averages once a pulse", "applicationRate 2\nforceApplication other", {8.f, 0.f, 0.f}, 2, 0.25f,
         {2.f, -7.5f, 0.f}},
    };
    for (const Case& c : cases)
    {
        // Each case gets a new affector, so counts and timers of one case do not run on into the
        // next.
        Particle& particle = holdOne(force(c.keys), c.start);
        run(c.steps, c.dt);
        EXPECT_TRUE(vectorNear(particle.velocity, c.expected)) << c.rule;
    }
}

TEST_F(ParticleAffectorTest, ScalerAndRotatorGrowAndTurnOverTheSteps)
{
    struct Case
    {
        const char* rule;
        // A function rather than an affector, because holdOne hands the affector to a system and
        // each case needs one of its own.
        std::function<ParticleAffector*()> make;
        int steps;
        float dt;
        std::function<void(const Particle&)> check;
    };
    const Case cases[] = {
        {"scale grows by rate x dt",
         [] {
             ScaleAffector* scaler = new ScaleAffector();
             // holdOne starts the scale at (1, 1). Four steps of 0.25 s make one second, which
             // adds the rate (1, 2) once and gives (2, 3).
             scaler->setValue("scale", "{ x 1 y 2 }");
             return scaler;
         },
         4, 0.25f,
         [](const Particle& p) {
             EXPECT_FLOAT_EQ(p.scale.getX(), 2.f);
             EXPECT_FLOAT_EQ(p.scale.getY(), 3.f);
         }},
        {"rotation starts in its range and grows by speed x dt",
         [] {
             RotationAffector* rotator = new RotationAffector();
             // Equal ends leave the random draw one possible value, so the result can be worked
             // out: 10 + 20 x 0.1 x 5 = 20.
             rotator->setValue("rotationRangeStart", "10");
             rotator->setValue("rotationRangeEnd", "10");
             rotator->setValue("rotationSpeedRangeStart", "20");
             rotator->setValue("rotationSpeedRangeEnd", "20");
             return rotator;
         },
         5, 0.1f,
         [](const Particle& p) {
             EXPECT_FLOAT_EQ(p.rotation, 20.f);
             EXPECT_FLOAT_EQ(p.rotationSpeed, 20.f);
             // No "axe" was set, so the particle only spins and has no centre to orbit.
             EXPECT_EQ(p.rotationCentre, nullptr);
         }},
        {"drawn rotation and speed lie between their ends",
         [] {
             RotationAffector* rotator = new RotationAffector();
             rotator->setRotationRangeStart(-30.f);
             rotator->setRotationRangeEnd(30.f);
             // The speed ends are given in reverse, 5 down to 1, and the draw must still fall
             // between them. With no steps run, the check sees exactly what initParticle drew.
             rotator->setRotationSpeedRangeStart(5.f);
             rotator->setRotationSpeedRangeEnd(1.f);
             return rotator;
         },
         0, 0.f,
         [](const Particle& p) {
             EXPECT_GE(p.rotation, -30.f);
             EXPECT_LE(p.rotation, 30.f);
             EXPECT_GE(p.rotationSpeed, 1.f);
             EXPECT_LE(p.rotationSpeed, 5.f);
         }},
    };
    for (const Case& c : cases)
    {
        Particle& particle = holdOne(c.make(), mivop::Vector3<float>());
        run(c.steps, c.dt);
        SCOPED_TRACE(c.rule);
        c.check(particle);
    }
}

TEST_F(ParticleAffectorTest, OrbitTurnsBySpeedTimesFrameTime)
{
    RotationAffector* rotator = new RotationAffector();
    rotator->setValue("axe", "{ x 100 y 100 z 0 }");
    // Fixes the starting rotation at 1, which is not 0, so an orbit angle wrongly taken from the
    // rotation would show from the first update.
    rotator->setRotationRangeStart(1.f);
    rotator->setRotationRangeEnd(1.f);
    const float speed = 3.14159265f;  // half a turn a second
    rotator->setRotationSpeedRangeStart(speed);
    rotator->setRotationSpeedRangeEnd(speed);
    Particle& particle = holdOne(rotator, mivop::Vector3<float>());
    // Placed 10 to the right of the centre (100, 100), which makes the radius of the orbit 10. The
    // position is set after holdOne, so the orbit has to work from where the particle stands at
    // each update.
    particle.position.set(110.f, 100.f, 0.f);
    // The particle points at the rotator's own centre and holds no copy of it.
    ASSERT_EQ(particle.rotationCentre, rotator->getCentre());

    // Ten updates of 0.1 s: half a turn in all, a tenth of it each time, whatever the
    // rotation has grown to.
    for (int i = 0; i < 10; ++i)
    {
        systemHolder->update(0.1f);
        // The angle is taken from the start, so errors that build up over the steps would show.
        // After five updates it is a quarter turn and the particle is at (100, 90); after ten it
        // is at (90, 100). The minus before the sine means y falls first.
        const float angle = speed * 0.1f * static_cast<float>(i + 1);
        EXPECT_NEAR(particle.position.getX(), 100.f + 10.f * std::cos(angle), 1e-3f) << i;
        EXPECT_NEAR(particle.position.getY(), 100.f - 10.f * std::sin(angle), 1e-3f) << i;
    }
}

TEST_F(ParticleAffectorTest, RemovedRotatorLeavesNoParticleOnItsCentre)
{
    RotationAffector* rotator = new RotationAffector();
    rotator->setValue("axe", "{ x 1 y 2 z 0 }");
    Particle& particle = holdOne(rotator, mivop::Vector3<float>());
    // holdOne initialises only the particle it returns, so this one is given to the rotator by
    // hand. With two particles, removal has to reach more than the first.
    Particle& second = *systemHolder->spawnParticle();
    rotator->initParticle(second);
    ASSERT_NE(particle.rotationCentre, nullptr);

    rotator->setValue("axe", "{ x 5 y 5 z 0 }");
    // Holds whether the centre is changed in place or replaced: the particle must point at the one
    // the rotator has now.
    EXPECT_EQ(particle.rotationCentre, rotator->getCentre()) << "a new centre is followed";

    // The centre belongs to the rotator, so the pointers have to be cleared when it goes. The
    // rotator is not touched after this line.
    systemHolder->removeAffector(0);
    EXPECT_EQ(particle.rotationCentre, nullptr);
    EXPECT_EQ(second.rotationCentre, nullptr);
    systemHolder->update(0.1f);  // nothing reads a freed centre
}

TEST_F(ParticleAffectorTest, ColourFadesAcrossItsThresholdsAlphaIncluded)
{
    const sf::Color red(255, 0, 0, 255);
    const sf::Color clearBlue(0, 0, 255, 0);
    ColourFaderAffector fader;
    fader.setValue("color0", "{ r 1 g 0 b 0 a 1 }");
    fader.setValue("color1", "{ r 0 g 0 b 1 a 0 }");
    fader.setValue("changeStateValue0", "0.5");
    fader.setValue("changeStateValue1", "1");

    struct Case
    {
        float t;
        sf::Color expected;
    };
    // Up to the first threshold color0 stands alone, and between 0.5 and 1 it blends into color1.
    // At 0.75 the blend is halfway, and 255 x 0.5 = 127.5 is cut to 127, in alpha as well.
    const Case cases[] = {
        {0.f, red},
        {0.25f, red},
        {0.5f, red},
        {0.75f, sf::Color(127, 0, 127, 127)},
        {1.f, clearBlue},
        {1.5f, clearBlue},  // past the last threshold with no colour after it
    };
    for (const Case& c : cases)
        EXPECT_EQ(fader.colourAt(c.t), c.expected) << "t " << c.t;
}

TEST_F(ParticleAffectorTest, ColourFaderSegmentsGuardsAndDefaults)
{
    struct Case
    {
        const char* rule;
        std::vector<std::pair<std::string, std::string>> keys;
        float t;
        sf::Color expected;
    };
    // Blends run over the length of their own segment: 0.4 is halfway from 0.2 to 0.6, and past
    // the last threshold 0.8 is halfway from 0.6 to 1, hence 127 in the channels that change. With
    // both thresholds at 0.5, a t of exactly 0.5 still shows color0, here the default white.
    const Case cases[] = {
        {"the default keeps white", {}, 0.7f, sf::Color::White},
        {"a segment from 0.2 to 0.6 is blended over its own length",
         {{"color0", "{ r 1 g 1 b 1 }"}, {"color1", "{ r 1 g 0 b 0 }"}, {"changeStateValue0", "0.2"},
          {"changeStateValue1", "0.6"}},
         0.4f, sf::Color(255, 127, 127, 255)},
        {"past the last threshold it blends to the next colour by the end of life",
         {{"color1", "{ r 1 g 0 b 0 }"}, {"color2", "{ r 0 g 0 b 0 a 0 }"}, {"changeStateValue0", "0.2"},
          {"changeStateValue1", "0.6"}},
         0.8f, sf::Color(127, 0, 0, 127)},
        {"a first threshold of 0 does not divide by 0",
         {{"color1", "{ r 0 g 0 b 0 }"}, {"changeStateValue0", "0"}, {"changeStateValue1", "1"}}, 0.5f,
         sf::Color(127, 127, 127, 255)},
        {"two equal thresholds jump to the second colour",
         {{"color1", "{ g 0 }"}, {"changeStateValue0", "0.5"}, {"changeStateValue1", "0.5"}}, 0.5f,
         sf::Color::White},
        {"a missing colour reads as opaque black",
         {{"changeStateValue0", "0.5"}, {"changeStateValue1", "1"}}, 1.f, sf::Color(0, 0, 0, 255)},
        {"channels are read from 0 to 1, a missing one is full", {{"color0", "{ r 0.5 }"}}, 0.f,
         sf::Color(127, 255, 255, 255)},
    };
    for (const Case& c : cases)
    {
        // A new fader for each case, as keys set for one would otherwise stay for the next.
        ColourFaderAffector fader;
        for (const auto& key : c.keys)
            fader.setValue(key.first, key.second);
        EXPECT_EQ(fader.colourAt(c.t), c.expected) << c.rule;
    }

    // Looking a colour up does not add it.
    ColourFaderAffector fader;
    fader.setValue("changeStateValue1", "1");
    // At 0.9 the fader needs color1, which was not set. A lookup that inserted the missing entry
    // would make it turn up in the written block.
    fader.colourAt(0.9f);
    EXPECT_EQ(particles::written(fader).find("color1"), std::string::npos);
}

TEST_F(ParticleAffectorTest, ColourFaderWorksOnTheParticlesAgeAndSurvivesAZeroLife)
{
    ColourFaderAffector* fader = new ColourFaderAffector();
    fader->setValue("color1", "{ r 0 g 0 b 0 a 0 }");
    fader->setValue("changeStateValue0", "0");
    fader->setValue("changeStateValue1", "1");
    Particle& particle = holdOne(fader, mivop::Vector3<float>());
    // remainingLife stays at 100, so the fade has to follow the time passed against totalLife: 0,
    // 0.5 and 1 s of 2 s are t = 0, 0.25 and 0.5. Alpha is then 255 x (1 - t), cut to 255, 191 and
    // 127.
    particle.totalLife = 2.f;

    // The fader runs before the move step ages the particle: it sees 0, 0.5, 1.
    const sf::Uint8 alphas[] = {255, 191, 127};
    for (sf::Uint8 alpha : alphas)
    {
        systemHolder->update(0.5f);
        EXPECT_EQ(particle.colour.a, alpha);
    }

    // The age can't be divided by a life of 0; the particle must take the end colour instead, here
    // transparent black.
    particle.totalLife = 0.f;
    systemHolder->update(0.5f);
    EXPECT_EQ(particle.colour, sf::Color(0, 0, 0, 0));
}

TEST_F(ParticleAffectorTest, DirectionRandomizerStaysInsideItsBounds)
{
    struct Case
    {
        const char* rule;
        float randomness;
        float scope;
        bool keepVelocity;
        mivop::Vector3<float> start;
        float maxChange;  // per component, after one update of 0.1 s
    };
    const Case cases[] = {
        {"randomness 0.5 moves each axis by up to 5 in 0.1 s", 0.5f, 1.f, false, {10.f, 0.f, 0.f}, 5.f},
        {"scope 0 changes nothing", 0.5f, 0.f, false, {10.f, 0.f, 0.f}, 0.f},
        {"randomness 0 changes nothing", 0.f, 1.f, true, {3.f, 4.f, 0.f}, 0.f},
        {"a still particle stays still", 1.f, 1.f, true, {0.f, 0.f, 0.f}, 0.f},
    };
    for (const Case& c : cases)
    {
        // The largest change on any axis over all 50 runs. One random run could stay small by
        // chance, so only the whole set is judged.
        float largest = 0.f;
        for (int i = 0; i < 50; ++i)
        {
            DirectionRandomizerAffector* randomizer = new DirectionRandomizerAffector();
            randomizer->setRandomness(c.randomness);
            randomizer->setScope(c.scope);
            randomizer->setKeepVelocity(c.keepVelocity);
            Particle& particle = holdOne(randomizer, c.start);
            // Runs the affectors alone, without the rest of an update.
            systemHolder->applyAffectors(0.1f);
            const mivop::Vector3<float> change = particle.velocity - c.start;
            // A NaN would slip through here, since std::max compares with < and passes over it.
            // For the cases that keep the velocity, the length check below catches it, which
            // matters for the particle at rest, whose direction has no length to divide by.
            largest = std::max({largest, std::fabs(change.getX()), std::fabs(change.getY()), std::fabs(change.getZ())});
            if (c.keepVelocity)
            {
                EXPECT_NEAR(particle.velocity.getLength(), c.start.getLength(), 1e-4f) << c.rule;
            }
        }
        EXPECT_LE(largest, c.maxChange + 1e-4f) << c.rule;
        // The lower bound applies only where movement is expected; with a maxChange of 0 it would
        // ask for more than 0. For 0.5 it asks that one of 150 draws passes 2.5, so a randomizer
        // that does next to nothing fails.
        if (c.maxChange > 0.f)
        {
            EXPECT_GT(largest, c.maxChange / 2.f) << c.rule;
        }
    }
}

TEST_F(ParticleAffectorTest, KeepingTheVelocityChangesOnlyTheDirection)
{
    DirectionRandomizerAffector* randomizer = new DirectionRandomizerAffector();
    Particle& particle = holdOne(randomizer, mivop::Vector3<float>(3.f, 4.f, 0.f));
    // A copy, because particle refers to the live one, whose velocity changes below.
    const mivop::Vector3<float> start = particle.velocity;
    for (int i = 0; i < 10; ++i)
        systemHolder->applyAffectors(0.1f);
    // The starting length is 5, from (3, 4, 0). The wider tolerance leaves room for rounding over
    // ten passes.
    EXPECT_NEAR(particle.velocity.getLength(), 5.f, 1e-3f);
    // Without this, a randomizer that left the velocity alone would pass the length check. The
    // settings are the defaults, so these must keep the speed and still turn the particle.
    EXPECT_GT((particle.velocity - start).getLength(), 0.1f);
}

TEST_F(ParticleAffectorTest, PhysicalizeHandsTheParticleToThePhysicsWorld)
{
    mivom::DynamicAffector* coupling = new mivom::DynamicAffector();
    Particle& idle = holdOne(coupling, mivop::Vector3<float>(1.f, 0.f, 0.f));
    // holdOne called initParticle before the particle had a body, so it is called again once there
    // is one to act on.
    idle.useBody(0.f, 0.f, 5.f);
    coupling->initParticle(idle);
    EXPECT_EQ(idle.physicObject->getGroupId(), -1) << "group -1 does nothing";

    coupling->setGroupId(3);
    Particle& coupled = *systemHolder->spawnParticle();
    // Velocity and position come before initParticle, which hands them to the body: the length of
    // (3, 4) becomes its maximum speed of 5, and (7, 8) its position.
    coupled.velocity.set(3.f, 4.f, 0.f);
    coupled.position.set(7.f, 8.f, 0.f);
    coupled.useBody(0.f, 0.f, 1.f);
    coupling->initParticle(coupled);
    mivop::DynamicObject* body = coupled.physicObject;
    EXPECT_EQ(body->getGroupId(), 3);
    EXPECT_FLOAT_EQ(body->getMaxSpeed(), 5.f);
    EXPECT_EQ(body->getPosition(), mivop::Vector2<float>(7.f, 8.f));

    // The world moves the body; the particle follows it and is not integrated.
    body->setPosition(mivop::Vector2<float>(20.f, 30.f), false);
    systemHolder->update(0.5f);
    // Moving the particle by its own velocity as well would add (1.5, 2) in 0.5 s and give (21.5,
    // 32).
    EXPECT_EQ(coupled.position, mivop::Vector3<float>(20.f, 30.f, 0.f));

    // Released, the body leaves the world with the particle.
    const int bodyId = body->getObjectId();
    // Shows that the body is in group 3 to begin with, so the null below means it was taken out
    // and not that it was never there.
    ASSERT_EQ(mivop::PhysicManager::getInstance()->getGroup(3)->getObject(bodyId), body);
    // From here on the body is looked up by the id saved earlier, and its pointer is not used
    // again.
    systemHolder->releaseAllParticles();
    EXPECT_EQ(mivop::PhysicManager::getInstance()->getGroup(3)->getObject(bodyId), nullptr);
}
