/*
 * Checks how many particles emitters ask for, how the system fits those counts into its pool, and
 * which values each new particle gets. Counts come from rate times time with the fraction carried
 * over; the system adds them up, scales them to its capacity and takes particles from the pool.
 * Some tests run a whole update, some call emitParticles alone to look at emission by itself, and
 * some use a bare emitter without a system. Random values are checked against their ranges, or
 * replayed from the generator after seeding it alike.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "Geometry/TrigTable.h"
#include "Particles/ParticleRandom.h"
#include "Physics/DynamicObject.h"
#include "ParticleTestSupport.h"

using mivom::CircleEmitter;
using mivom::Particle;
using mivom::ParticleEmitter;
using mivom::ParticleSystem;
using mivom::PointEmitter;
using mivom::RectangleEmitter;
using mivom::RingEmitter;
using particles::startedSystem;
using particles::steadyEmitter;

namespace
{
    class ParticleEmissionTest : public particles::ParticleFixture
    {
    };

    /// Live particles after each update of one steady emitter.
    std::vector<int> liveAfterEachUpdate(float rate, float dt, int updates)
    {
        ParticleSystem system;
        system.addEmitter(particles::steadyEmitter<PointEmitter>(rate));
        system.setAllowedParticles(10000);
        system.init();
        system.setActive(true);
        std::vector<int> live;
        for (int i = 0; i < updates; ++i)
        {
            system.update(dt);
            live.push_back(system.getLiveParticleCount());
        }
        return live;
    }

    float distance2D(const mivop::Vector3<float>& a, const mivop::Vector3<float>& b)
    {
        return std::hypot(a.getX() - b.getX(), a.getY() - b.getY());
    }
}

TEST_F(ParticleEmissionTest, CountsCarryTheFractionFromUpdateToUpdate)
{
    struct Case
    {
        float rate;
        float dt;
        // Running totals, as nothing dies here: 100 x 0.016 = 1.6 gives 1 and keeps 0.6, then 0.6
        // + 1.6 = 2.2 gives 2 more, so 3 are live.
        std::vector<int> live;
    };
    const Case cases[] = {
        {100.f, 0.016f, {1, 3, 4, 6}},           // 1.6, 2.2, 1.8, 2.4
        {5.f, 0.125f, {0, 1, 1, 2, 3, 3, 4}},    // 0.625, 1.25, 0.875, 1.5, 1.125, 0.75, 1.375
        {30.f, 0.1f, {3, 6, 9}},
        {0.f, 0.5f, {0, 0, 0}},
        {-50.f, 0.1f, {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(liveAfterEachUpdate(c.rate, c.dt, static_cast<int>(c.live.size())), c.live)
            << "rate " << c.rate << " dt " << c.dt;
}

TEST_F(ParticleEmissionTest, LongFrameIsClampedToThePoolAndCarriesOnlyTheFraction)
{
    ParticleSystem* system = startedSystem(new ParticleSystem(), 50);
    PointEmitter* emitter = steadyEmitter<PointEmitter>(1000.f);
    // Shorter than both updates below. Particles are still counted after the update that emits
    // them, however long it was, and gone after the next.
    emitter->setTimeToLive(0.01f);
    system->addEmitter(emitter);

    // Ten seconds at once would be 10,250 particles: the pool's 50, and no debt.
    EXPECT_EQ(emitter->getEmissionCount(10.25f), 50u);
    EXPECT_FLOAT_EQ(emitter->getEmissionRemainder(), 0.f);

    system->update(10.f);
    EXPECT_EQ(system->getLiveParticleCount(), 50);
    // They die; the next frame emits at its own rate, not the long frame's leftovers.
    system->update(0.02f);
    // 1000 x 0.02 = 20; a carried debt would have filled the pool to 50 again.
    EXPECT_EQ(system->getLiveParticleCount(), 20);
    delete system;
}

TEST_F(ParticleEmissionTest, CountsAreScaledToTheCapacityAndDroppedWhenThePoolIsFull)
{
    struct Case
    {
        const char* rule;
        int allowed;
        int alreadyLive;
        float rates[2];
        int emitted[2];
        bool refused;  // an acquire found the pool full
    };
    // The second case: 200 + 400 = 600 wanted, so 200 x 500 / 600 gives 166 and the other 333,
    // with one slot left over. The third: 1000 is cut to 500 first, so 500 and 500 are halved;
    // without the cut it would be 166 and 333 again. The fourth: 100 + 100 fit the capacity of 500
    // and are not scaled, but just 100 slots are free, so the first emitter takes them and the
    // second finds none.
    const Case cases[] = {
        {"two emitters of 600 share a pool of 500", 500, 0, {6000.f, 6000.f}, {250, 250}, false},
        {"scaled by 500 / 600, truncated", 500, 0, {2000.f, 4000.f}, {166, 333}, false},
        {"each count is first cut to the capacity", 500, 0, {5000.f, 10000.f}, {250, 250}, false},
        {"the capacity counts, not the free slots", 500, 400, {1000.f, 1000.f}, {100, 0}, true},
        {"no pool slots, no particles", 0, 0, {1000.f, 1000.f}, {0, 0}, false},
    };
    for (const Case& c : cases)
    {
        ParticleSystem system;
        startedSystem(&system, c.allowed);
        // These occupy slots; the long life keeps them live, and their x is neither 100 nor 200,
        // so they stay out of the counts below.
        for (int i = 0; i < c.alreadyLive; ++i)
            system.spawnParticle()->remainingLife = 100.f;
        for (int e = 0; e < 2; ++e)
        {
            PointEmitter* emitter = steadyEmitter<PointEmitter>(c.rates[e]);
            // The x position marks which emitter a particle came from. Nothing moves the particles
            // here, so an exact comparison works.
            emitter->setPosition(mivop::Vector3<float>(100.f * static_cast<float>(e + 1), 0.f, 0.f));
            system.addEmitter(emitter);
        }
        system.emitParticles(0.1f);

        int emitted[2] = {0, 0};
        for (mivom::ParticleIterator it = system.getParticleIterator(); !it.isAtEnd();)
        {
            const float x = it.next()->position.getX();
            if (x == 100.f)
                ++emitted[0];
            else if (x == 200.f)
                ++emitted[1];
        }
        EXPECT_EQ(emitted[0], c.emitted[0]) << c.rule;
        EXPECT_EQ(emitted[1], c.emitted[1]) << c.rule;
        // With a capacity of 0 both counts are 0, so no acquire is tried and the pool reports no
        // refusal.
        EXPECT_EQ(system.getPool()->isExhausted(), c.refused) << c.rule;
    }
}

TEST_F(ParticleEmissionTest, BatchIsSpreadAlongTheVelocityOverTheUpdate)
{
    ParticleSystem* system = startedSystem(new ParticleSystem());
    PointEmitter* emitter = steadyEmitter<PointEmitter>(40.f);
    emitter->setValue("direction", "{ x 10 y 0 z 0 }");
    system->addEmitter(emitter);
    system->update(0.1f);

    ASSERT_EQ(system->getLiveParticleCount(), 4);
    // At 10 units a second the update covers 1 unit, and particle i of the 4 starts i / 4 of the
    // way along it. Without the spread the batch would sit in one clump at 0.
    const float expected[] = {0.f, 0.25f, 0.5f, 0.75f};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(system->getLiveParticle(i)->position.getX(), expected[i], 1e-5f) << i;
    delete system;
}

TEST_F(ParticleEmissionTest, PhaseEndingInAnUpdateEmitsNothingButStillCountsInTheSum)
{
    ParticleSystem system;
    startedSystem(&system, 10);
    PointEmitter* ending = steadyEmitter<PointEmitter>(100.f);
    ending->setDuration(0.05f);  // enabled: a phase of 0.05 s drawn
    PointEmitter* steady = steadyEmitter<PointEmitter>(100.f);
    steady->setPosition(mivop::Vector3<float>(1.f, 0.f, 0.f));
    system.addEmitter(ending);
    system.addEmitter(steady);

    // 10 + 10 wanted, scaled to 5 + 5; the first emitter's phase ends in this update.
    system.update(0.1f);
    EXPECT_FALSE(ending->isEnabled());
    // The ending emitter's share of 5 is dropped, not handed to the other one, because the scaling
    // came before the emission.
    EXPECT_EQ(system.getLiveParticleCount(), 5);
    EXPECT_EQ(system.getLiveParticle(0)->position.getX(), 1.f);
}

TEST_F(ParticleEmissionTest, CycleRunsPhasesAndPausesAndTheStartDelayCountsInPauses)
{
    struct Case
    {
        const char* rule;
        std::function<void(PointEmitter&)> configure;
        std::vector<bool> enabledAfterEachStep;  // steps of 0.5 s
    };
    // Traced in steps of 0.5 s. First case: the untouched phase ends in step 1 and starts the
    // pause, which has 0.5 s left after step 2 and runs out in step 3. Last case: a durationMax
    // set to 0 means endless, unlike the empty phase of an emitter left as it was made.
    const Case cases[] = {
        {"a new emitter's empty phase ends at once, then a pause of 1 s",
         [](PointEmitter& e) { e.setValue("repeatDelayMin", "1"); e.setValue("repeatDelayMax", "1"); },
         {false, false, true}},
        {"enabled draws a phase of 1 s; the pause after it lasts 1 s",
         [](PointEmitter& e) {
             e.setValue("durationMin", "1");
             e.setValue("durationMax", "1");
             e.setValue("repeatDelayMin", "1");
             e.setValue("repeatDelayMax", "1");
             // Has to come last: it draws the phase from the durations set above. The phase runs
             // out in step 2, the pause in step 4.
             e.setValue("enabled", "1");
         },
         {true, false, false, true}},
        {"a start delay of 1 s on a paused emitter without repeats",
         [](PointEmitter& e) {
             e.setValue("repeatDelayMax", "0");
             e.setValue("enabled", "0");
             e.setValue("startTime", "1");
         },
         {false, true, true}},
        {"an endless phase never ends",
         [](PointEmitter& e) { e.setValue("durationMax", "0"); },
         {true, true, true}},
    };
    for (const Case& c : cases)
    {
        PointEmitter emitter;
        c.configure(emitter);
        std::vector<bool> enabled;
        for (std::size_t i = 0; i < c.enabledAfterEachStep.size(); ++i)
        {
            // Called for its effect on the emitter's clock; the count itself is not needed. No
            // system is attached.
            emitter.getEmissionCount(0.5f);
            enabled.push_back(emitter.isEnabled());
        }
        EXPECT_EQ(enabled, c.enabledAfterEachStep) << c.rule;
    }
}

TEST_F(ParticleEmissionTest, HundredthsDrawStaysInsideItsRangeEitherWayRound)
{
    struct Case
    {
        float a;
        float b;
        float low;
        float high;
        int values;
    };
    // Ends are cut to whole hundredths: 1.234 becomes 123 and 1.5 is 150, which makes 150 - 123 +
    // 1 = 28 values. The range 2 to 5 has 500 - 200 + 1 = 301.
    const Case cases[] = {
        {1.234f, 1.5f, 1.23f, 1.5f, 28},
        {1.5f, 1.234f, 1.23f, 1.5f, 28},  // min above max draws inside the range
        {2.f, 5.f, 2.f, 5.f, 301},
        {0.5f, 0.5f, 0.5f, 0.5f, 1},
    };
    for (const Case& c : cases)
    {
        std::set<int> seen;
        // About 66 draws for each of the 301 values of the widest range, so that missing one by
        // chance is next to impossible.
        for (int i = 0; i < 20000; ++i)
        {
            const float value = mivom::hundredthsDraw(c.a, c.b);
            EXPECT_GE(value, c.low - 1e-6f);
            EXPECT_LE(value, c.high + 1e-6f);
            seen.insert(static_cast<int>(std::lround(value * 100.f)));
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.values) << c.a << " to " << c.b;
    }
}

TEST_F(ParticleEmissionTest, EachKindPlacesItsParticlesInsideItsArea)
{
    const mivop::Vector3<float> centre(100.f, 50.f, 3.f);
    struct Case
    {
        const char* kind;
        std::function<ParticleEmitter*()> make;
        // Whether a particle's position is allowed, and whether it reaches the outer part of
        // the area (so that the whole area is used).
        std::function<bool(const mivop::Vector3<float>&)> inside;
        std::function<bool(const mivop::Vector3<float>&)> outer;
    };
    // The rectangle's sizes are half extents: 20 x 10 reaches from 80 to 120 in x. The outer tests
    // look at the last tenth or less of the way out, beyond 18 of 20, 27 of 30 and 28 of 30; a
    // point has no outer part, so its centre stands for it.
    const Case cases[] = {
        {"point", [] { return steadyEmitter<PointEmitter>(100.f); },
         [&](const mivop::Vector3<float>& p) { return p == centre; },
         [&](const mivop::Vector3<float>& p) { return p == centre; }},
        {"rectangle of 20 x 10: a box of 2w x 2h",
         [] {
             RectangleEmitter* e = steadyEmitter<RectangleEmitter>(100.f);
             e->setSize(20.f, 10.f);
             return e;
         },
         [&](const mivop::Vector3<float>& p) {
             return std::fabs(p.getX() - 100.f) <= 20.001f && std::fabs(p.getY() - 50.f) <= 10.001f && p.getZ() == 3.f;
         },
         [&](const mivop::Vector3<float>& p) { return std::fabs(p.getX() - 100.f) > 18.f; }},
        {"circle of radius 30: a disc of radius r",
         [] {
             CircleEmitter* e = steadyEmitter<CircleEmitter>(100.f);
             e->setSize(30.f, 30.f);
             return e;
         },
         [&](const mivop::Vector3<float>& p) { return distance2D(p, centre) <= 30.001f && p.getZ() == 3.f; },
         [&](const mivop::Vector3<float>& p) { return distance2D(p, centre) > 27.f; }},
        {"ring of radius 30: between half and all of r, up to a unit high",
         [] {
             RingEmitter* e = steadyEmitter<RingEmitter>(100.f);
             e->setSize(30.f, 30.f);
             return e;
         },
         [&](const mivop::Vector3<float>& p) {
             const float d = distance2D(p, centre);
             return d >= 14.999f && d <= 30.001f && std::fabs(p.getZ() - 3.f) <= 1.0001f;
         },
         [&](const mivop::Vector3<float>& p) { return distance2D(p, centre) > 28.f; }},
    };
    for (const Case& c : cases)
    {
        ParticleSystem system;
        startedSystem(&system, 1000);
        ParticleEmitter* emitter = c.make();
        emitter->setPosition(centre);
        // No velocity, so that spreading the batch over the 5 s does not carry particles out of
        // the area.
        emitter->setValue("direction", "{ x 0 y 0 z 0 }");
        system.addEmitter(emitter);
        system.emitParticles(5.f);
        ASSERT_EQ(system.getLiveParticleCount(), 500) << c.kind;

        int outer = 0;
        for (mivom::ParticleIterator it = system.getParticleIterator(); !it.isAtEnd();)
        {
            const mivop::Vector3<float>& p = it.next()->position;
            EXPECT_TRUE(c.inside(p)) << c.kind << " at " << p;
            outer += c.outer(p) ? 1 : 0;
        }
        EXPECT_GT(outer, 0) << c.kind;
    }
}

TEST_F(ParticleEmissionTest, DirectionsSpeedsLivesAndColoursStayInTheirRanges)
{
    ParticleSystem system;
    startedSystem(&system, 1000);
    PointEmitter* emitter = steadyEmitter<PointEmitter>(100.f);
    emitter->setValue("direction", "{ x 0 y -10 z 0 }");
    emitter->setAngle(30.f);
    // Multiplies the direction's length of 10, which gives speeds of 20 to 30.
    emitter->setSpeed(2.f, 3.f);
    emitter->setTimeToLive(1.f, 4.f);
    // Green and alpha run from high to low; a range works with its ends in either order.
    emitter->setColourRange(sf::Color(10, 200, 0, 255), sf::Color(20, 100, 0, 128));
    system.addEmitter(emitter);
    system.emitParticles(5.f);
    ASSERT_EQ(system.getLiveParticleCount(), 500);

    float widest = 0.f;
    for (mivom::ParticleIterator it = system.getParticleIterator(); !it.isAtEnd();)
    {
        const Particle& p = *it.next();
        const float speed = p.velocity.getLength();
        EXPECT_GE(speed, 20.f - 1e-3f);
        EXPECT_LE(speed, 30.f + 1e-3f);
        // Angle from the emitter's direction, which is straight along -y: a velocity of (0, -20)
        // gives 0. The spread of 30 is the full width, so 15 to each side.
        const float degrees = std::atan2(p.velocity.getX(), -p.velocity.getY()) * 180.f / 3.14159265f;
        EXPECT_LE(std::fabs(degrees), 15.01f);
        widest = std::max(widest, std::fabs(degrees));
        EXPECT_GE(p.remainingLife, 1.f);
        EXPECT_LE(p.remainingLife, 4.f);
        // The total is the upper end of the range for each particle, whatever life was drawn.
        EXPECT_FLOAT_EQ(p.totalLife, 4.f);
        EXPECT_GE(p.colour.r, 10);
        EXPECT_LE(p.colour.r, 20);
        EXPECT_GE(p.colour.g, 100);
        EXPECT_LE(p.colour.g, 200);
        EXPECT_GE(p.colour.a, 128);
    }
    EXPECT_GE(widest, 14.f);
}

TEST_F(ParticleEmissionTest, DrawsComeFromTheGeneratorInTheirOrder)
{
    // Every draw of a rectangle emitter's particle, replayed from the same seed by hand.
    RectangleEmitter emitter;
    emitter.setSize(40.f, 20.f);
    emitter.setValue("direction", "{ x 1 y 0 z 0 }");
    emitter.setPosition(mivop::Vector3<float>(5.f, 6.f, 0.f));
    emitter.setAngle(20.f);
    emitter.setSpeed(1.f, 2.f);
    emitter.setTimeToLive(1.f, 3.f);
    emitter.setColourRange(sf::Color(0, 0, 0, 0), sf::Color(255, 255, 255, 255));
    emitter.setScaleRange(mivop::Vector3<float>(1.f, 2.f, 1.f), mivop::Vector3<float>(2.f, 2.f, 3.f));
    // Created before seeding, so that its set-up stays out of the replayed sequence.
    mivop::TrigTable::getInstance();

    tools::seedRandom(77u);
    Particle particle;
    emitter.initParticle(particle);

    // One generator serves these draws, so one number more or less, or two statements swapped,
    // would shift the values that follow. The lines below must keep this order.
    tools::seedRandom(77u);
    const float scaleX = (100 + tools::random() % 101) / 100.f;  // y has equal ends: no draw
    tools::random();                                              // z
    // One of the whole numbers -100 to 100 as a share of the size: 50 gives 0.5, and 5 + 0.5 x 40
    // = 25.
    const float u = (tools::random() % 201 - 100) * 0.1f * 0.1f;
    const float v = (tools::random() % 201 - 100) * 0.1f * 0.1f;
    sf::Color colour;
    colour.r = static_cast<sf::Uint8>(tools::random() % 256);
    colour.g = static_cast<sf::Uint8>(tools::random() % 256);
    colour.b = static_cast<sf::Uint8>(tools::random() % 256);
    colour.a = static_cast<sf::Uint8>(tools::random() % 256);
    // Whole degrees: a spread of 20 gives -10 to 10, which is 21 values.
    const float degrees = static_cast<float>(tools::random() % 21 - 10);
    const float speed = 1.f + (tools::random() % 101) * 0.1f * 0.1f * 1.f;
    const float life = 1.f + (tools::random() % 101) * 0.1f * 0.1f * 2.f;

    EXPECT_FLOAT_EQ(particle.scale.getX(), scaleX);
    EXPECT_FLOAT_EQ(particle.scale.getY(), 2.f);
    EXPECT_FLOAT_EQ(particle.position.getX(), 5.f + u * 40.f);
    EXPECT_FLOAT_EQ(particle.position.getY(), 6.f + v * 20.f);
    EXPECT_EQ(particle.colour, colour);
    EXPECT_FLOAT_EQ(particle.velocity.getX(), mivop::TrigTable::cos(degrees) * speed);
    EXPECT_FLOAT_EQ(particle.velocity.getY(), -mivop::TrigTable::sin(degrees) * speed);
    EXPECT_FLOAT_EQ(particle.remainingLife, life);
    EXPECT_EQ(particle.getDrawableKind(), Particle::ShapeDrawable);
    ASSERT_NE(particle.physicObject, nullptr);
    EXPECT_EQ(particle.physicObject->getGroupId(), -1);
}

TEST_F(ParticleEmissionTest, EqualEndsTakeNoNumberAndOneDegreeGivesNoSpread)
{
    PointEmitter emitter;
    emitter.setValue("direction", "{ x 0 y 1 z 0 }");
    emitter.setSpeed(2.f);
    emitter.setTimeToLive(3.f);
    emitter.setScaleRange(mivop::Vector3<float>(1.f, 1.f, 1.f), mivop::Vector3<float>(1.f, 1.f, 1.f));
    emitter.setAngle(1.f);

    tools::seedRandom(5u);
    Particle particle;
    emitter.initParticle(particle);
    // Tells how many numbers initParticle took: after one, this is the second number of the seed.
    const int next = tools::random();

    // Only the spread took a number: half of 1 degree is 0.
    tools::seedRandom(5u);
    tools::random();
    EXPECT_EQ(next, tools::random());
    EXPECT_FLOAT_EQ(particle.velocity.getX(), 0.f);
    EXPECT_FLOAT_EQ(particle.velocity.getY(), 2.f);
    EXPECT_FLOAT_EQ(particle.remainingLife, 3.f);
}
