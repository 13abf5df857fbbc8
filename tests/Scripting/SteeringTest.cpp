/*
 * Checks how a Mind turns weighted behaviours into one direction, who owns those behaviours, and
 * how they are written to text and read back. A Mind hands its input to the behaviours in its
 * active list and adds up weight times wish; a second, default list does not steer until it is
 * restored into the active one. Behaviours are held in PoundedBehavior pairs, which clone on copy
 * and delete what they hold. Most ownership tests use a probe that counts its copies and deaths in
 * a record outside itself. Reading text back needs the prototypes that the fixture registers
 * before a test and drops after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <typeinfo>
#include <string>
#include <vector>

#include "Graphics/Sprite.h"
#include "Scripting/Behavior.h"
#include "Scripting/Mind.h"
#include "Scripting/PoundedBehavior.h"
#include "Scripting/Seek.h"
#include "World/Entity.h"
#include "support/CaptureReports.h"
#include "support/ScriptBlocks.h"
#include "utils/ScriptFactory.h"

using mivom::Behavior;
using mivom::Entity;
using mivom::Mind;
using mivom::PoundedBehavior;
using mivom::Seek;
using mivop::Vector2;

namespace
{
    /// A behaviour that wishes a fixed direction, remembers the input it was given and
    /// counts its copies and deaths in a shared record.
    class Probe : public Behavior
    {
    public:
        // Lives outside the probes so that deaths can still be read once they are gone. It must
        // outlive them, as their destructor writes to it; the tests therefore declare it before
        // the Mind, Entity or pair that owns the probes.
        struct Record
        {
            int copies = 0;
            int deaths = 0;
            std::vector<Vector2<float>> inputs;
        };

        Probe(const std::string& name, Vector2<float> wish, Record* record) : name(name), wish(wish), record(record) {}
        // A copy shares the record of its source, so the counts cover a probe and its clones
        // together.
        Probe(const Probe& other) : Behavior(other), name(other.name), wish(other.wish), record(other.record)
        {
            ++record->copies;
        }
        ~Probe() override { ++record->deaths; }

        Probe* clone() const override { return new Probe(*this); }
        std::string getName() const override { return name; }
        void copyFrom(const Behavior&) override {}
        void compute(Entity&, Vector2<float>& direction) override
        {
            // The parameter carries the input in and the wish out, so the input has to be saved
            // before it is overwritten.
            record->inputs.push_back(direction);
            direction = wish;
        }

        std::string name;
        Vector2<float> wish;
        Record* record;
    };

    void expectVector(const Vector2<float>& actual, float x, float y, float tolerance = 1e-5f)
    {
        EXPECT_NEAR(actual.getX(), x, tolerance);
        EXPECT_NEAR(actual.getY(), y, tolerance);
    }

    /// The weights of a list, in order.
    std::vector<float> weightsOf(const std::vector<PoundedBehavior>& list)
    {
        std::vector<float> weights;
        for (const PoundedBehavior& entry : list)
            weights.push_back(entry.first);
        return weights;
    }

    std::string written(tools::Scriptable& object)
    {
        std::ostringstream text;
        object.writeBody(text);
        return text.str();
    }

    class SteeringTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The registered names are the words that open the blocks in the text, such as "Seek"
            // before its "{", and the reader needs them to find the class to build.
            tools::PrototypeFactory<tools::Scriptable, std::string>& types =
                tools::ScriptFactory::getInstance()->getTypePrototypes();
            types.registerPrototype("Mind", new Mind(), true);
            types.registerPrototype("PoundedBehavior", new PoundedBehavior(), true);
            types.registerPrototype("Seek", new Seek(), true);
        }

        void TearDown() override { tools::ScriptFactory::kill(); }

        /// Reads the text back through the script factory as the class T.
        template <class T>
        T* readBack(const std::string& text)
        {
            std::istringstream input(text);
            tools::Scriptable* object = testing_support::readObject(input);
            // An object of another class is deleted and null is returned, so nothing leaks on a
            // mismatch. Otherwise the caller owns the result.
            T* read = dynamic_cast<T*>(object);
            if (!read)
                delete object;
            return read;
        }

        /// The Mind's steering for an entity standing at the position, with that input.
        Vector2<float> steer(Mind& mind, Vector2<float> at, Vector2<float> input = Vector2<float>())
        {
            entity.setPosition(at, 0);
            // The input is a local copy that computeSteering changes in place into the result; the
            // check below makes sure that getSteering() reports the same direction.
            mind.computeSteering(entity, input);
            expectVector(mind.getSteering().direction, input.getX(), input.getY());
            return input;
        }

        Entity entity;
    };
}

TEST_F(SteeringTest, SeekGivesTheUnitDirectionAndArrivesInsideHalfItsDistance)
{
    // One position and target, with the expected unit direction and arrival. Arrival needs a
    // distance strictly below half of activateDistance: with 6, a distance of 2.9 arrives and 3
    // does not. From (1, 1) to (4, 5) the offset is (3, 4) with length 5, which gives (0.6, 0.8).
    // In the last case 0.5 / 10000 is 0.00005, more than the tolerance of 0.00001, so it has to be
    // set to 0 to pass.
    struct Case
    {
        const char* name;
        Vector2<float> entity, target;
        float activateDistance;
        float x, y;
        bool arrived;
    };
    const Case cases[] = {
        {"three away, half of six is not above three", {0.f, 0.f}, {3.f, 0.f}, 6.f, 1.f, 0.f, false},
        {"2.9 away is inside", {0.f, 0.f}, {2.9f, 0.f}, 6.f, 1.f, 0.f, true},
        {"a diagonal is normalised", {1.f, 1.f}, {4.f, 5.f}, 4.f, 0.6f, 0.8f, false},
        {"on the target: no direction, arrived", {5.f, 5.f}, {5.f, 5.f}, 0.001f, 0.f, 0.f, true},
        {"a tiny component becomes 0", {0.f, 0.f}, {-10000.f, 0.5f}, 1.f, -1.f, 0.f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Seek seek(c.target, c.activateDistance, 5.f);
        EXPECT_FALSE(seek.isArrived());
        entity.setPosition(c.entity, 0);
        // Starts away from every expected result, so a compute that left the direction untouched
        // would fail, even on the target, where 0 has to be written.
        Vector2<float> direction(7.f, 7.f);
        seek.compute(entity, direction);
        expectVector(direction, c.x, c.y);
        EXPECT_EQ(seek.isArrived(), c.arrived);
        EXPECT_EQ(seek.getName(), "SeekBehavior");
    }
}

TEST_F(SteeringTest, SeekFollowsItsTargetSpriteAndCopiesKeepTheTarget)
{
    mivom::Sprite target;
    target.setPosition(Vector2<float>(0.f, 8.f), 0);
    Seek seek(&target, 2.f, 3.f);
    expectVector(seek.getTargetPosition(), 0.f, 8.f);

    // The sprite moves after the Seek was built: the Seek keeps a pointer and asks for the
    // position again, so the sprite has to outlive its use.
    target.setPosition(Vector2<float>(-4.f, 0.f), 0);
    Vector2<float> direction;
    seek.compute(entity, direction);
    expectVector(direction, -1.f, 0.f);
    expectVector(seek.getTargetPosition(), -4.f, 0.f);

    seek.setBehaviorName("chaser");
    std::unique_ptr<Seek> copy(seek.clone());
    // The clone points to the same sprite and does not duplicate it. The name given by
    // setBehaviorName is dropped, while the step number is kept.
    EXPECT_EQ(copy->getTarget(), &target);
    EXPECT_EQ(copy->getBehaviorName(), "") << "a copy starts without a name";
    EXPECT_EQ(copy->getStepNumber(), 3.f);

    Seek other(Vector2<float>(1.f, 2.f), 9.f, 4.f);
    // Replaces the fixed point (1, 2) by the sprite, and both numbers with it: 9 becomes 2 and 4
    // becomes 3.
    other.copyFrom(seek);
    EXPECT_EQ(other.getTarget(), &target);
    EXPECT_EQ(other.getActivateDistance(), 2.f);
    EXPECT_EQ(other.getStepNumber(), 3.f);
}

TEST_F(SteeringTest, MindSumsTheWeightedWishesOfItsActiveBehaviours)
{
    Probe::Record record;
    Mind mind(1.f, new Seek(Vector2<float>(10.f, 0.f), 1.f, 5.f));
    // The two wishes are (1, 0) and (0, 1), so the sum is 1 * (1, 0) + 0.5 * (0, 1) = (1, 0.5). It
    // is not scaled back to length 1.
    mind.addBehavior(0.5f, new Seek(Vector2<float>(0.f, 10.f), 1.f, 5.f));
    expectVector(mind.getSteering().direction, 0.f, 0.f);
    expectVector(steer(mind, Vector2<float>()), 1.f, 0.5f);

    // Each behaviour starts from the input, not from what the one before wished.
    Mind echoes(2.f, new Probe("a", Vector2<float>(1.f, 0.f), &record));
    echoes.addBehavior(-1.f, new Probe("b", Vector2<float>(0.f, 3.f), &record));
    // 2 * (1, 0) - 1 * (0, 3) gives (2, -3): a negative weight turns a wish round, and the input
    // (4, 5) is not part of the sum.
    expectVector(steer(echoes, Vector2<float>(), Vector2<float>(4.f, 5.f)), 2.f, -3.f);
    ASSERT_EQ(record.inputs.size(), 2u);
    for (const Vector2<float>& input : record.inputs)
        expectVector(input, 4.f, 5.f);

    // Without behaviours the result is zero, not the input handed in.
    expectVector(steer(*std::unique_ptr<Mind>(new Mind()), Vector2<float>(), Vector2<float>(1.f, 1.f)), 0.f, 0.f);
}

TEST_F(SteeringTest, WeightsWithinATenThousandthOfZeroTakeNoPart)
{
    struct Case
    {
        float weight;
        float x;
    };
    // The limit itself still counts: 0.0001 takes part and 0.00005 does not, with either sign. The
    // wish is 1 along x, so the expected x is the weight itself.
    const Case cases[] = {{0.00005f, 0.f}, {-0.00005f, 0.f}, {0.f, 0.f}, {0.0001f, 0.0001f}, {-0.0001f, -0.0001f}};
    for (const Case& c : cases)
    {
        Probe::Record record;
        Mind mind(c.weight, new Probe("p", Vector2<float>(1.f, 0.f), &record));
        expectVector(steer(mind, Vector2<float>()), c.x, 0.f, 1e-9f);
        // A skipped behaviour is not even asked for its wish, so its record stays empty.
        EXPECT_EQ(record.inputs.size(), c.x == 0.f ? 0u : 1u) << c.weight;
    }
}

TEST_F(SteeringTest, SetBehaviorReplacesTheFirstOfTheSameNameAndDeletesIt)
{
    Probe::Record seekers, others;
    Mind mind(1.f, new Probe("other", Vector2<float>(0.f, 1.f), &others));
    // Carries the name that Seek returns from getName(), so the Seek set below matches this probe
    // although their classes differ.
    Probe* first = new Probe("SeekBehavior", Vector2<float>(1.f, 0.f), &seekers);
    mind.setBehavior(2.f, first);
    EXPECT_EQ(mind.getBehaviorCount(), 2) << "no entry of that name: appended";

    Seek* second = new Seek(Vector2<float>(0.f, -5.f), 1.f, 5.f);
    // The match is replaced in its own place, index 1, and the Mind deletes the old probe; "first"
    // must not be used from here on.
    mind.setBehavior(3.f, second);
    EXPECT_EQ(seekers.deaths, 1) << "every Seek has the same name";
    ASSERT_EQ(mind.getBehaviorCount(), 2);
    EXPECT_EQ(mind.getActiveBehaviors()[1].second, second);
    EXPECT_EQ(weightsOf(mind.getActiveBehaviors()), (std::vector<float>{1.f, 3.f}));

    // The same object is passed again, so it must not be deleted as the replaced one; its weight
    // goes from 3 to 4.
    mind.setBehavior(4.f, second);
    EXPECT_EQ(weightsOf(mind.getActiveBehaviors()), (std::vector<float>{1.f, 4.f})) << "held already: the weight only";
}

TEST_F(SteeringTest, RemovingAnEntryKeepsTheOtherBehaviourObjectsAndGivesItsOwnBack)
{
    Probe::Record record;
    Probe* a = new Probe("a", Vector2<float>(1.f, 0.f), &record);
    Probe* b = new Probe("b", Vector2<float>(0.f, 1.f), &record);
    Probe* c = new Probe("c", Vector2<float>(1.f, 1.f), &record);
    Mind mind(1.f, a);
    mind.addBehavior(2.f, b);
    mind.addBehavior(3.f, c);

    // Removal hands the behaviour back with its weight, and ownership goes to the caller, which is
    // why this test deletes a and c itself.
    const std::pair<float, Behavior*> taken = mind.removeBehavior(a);
    EXPECT_EQ(taken.first, 1.f);
    EXPECT_EQ(taken.second, a);
    ASSERT_EQ(mind.getBehaviorCount(), 2);
    EXPECT_EQ(mind.getActiveBehaviors()[0].second, b) << "a caller's pointer still reaches the entry";
    EXPECT_EQ(mind.getActiveBehaviors()[1].second, c);
    EXPECT_EQ(weightsOf(mind.getActiveBehaviors()), (std::vector<float>{2.f, 3.f}));
    EXPECT_EQ(record.copies, 0) << "nothing is cloned";
    EXPECT_EQ(record.deaths, 0) << "nothing is deleted";

    const std::pair<float, Behavior*> byName = mind.removeBehaviorByName("c");
    EXPECT_EQ(byName.second, c);
    delete c;
    // The removed behaviour, still alive but no longer the mind's, is not found again.
    for (const std::pair<float, Behavior*>& none :
         {mind.removeBehavior(a), mind.removeBehavior(nullptr), mind.removeBehaviorByName("z")})
    {
        // A weight of -1 with a null pointer means not found. As negative weights are valid, the
        // pointer is the part to test.
        EXPECT_EQ(none.first, -1.f);
        EXPECT_EQ(none.second, nullptr);
    }
    delete a;
    EXPECT_EQ(mind.getBehaviorCount(), 1);
    mind.clearBehaviors();
    EXPECT_EQ(mind.getBehaviorCount(), 0);
    // The three deaths are a and c, deleted above, and b, deleted by clearBehaviors().
    EXPECT_EQ(record.deaths, 3);
}

TEST_F(SteeringTest, ACopiedMindKeepsEveryWeightOnClonesOfItsBehaviours)
{
    Probe::Record record;
    Mind mind(2.f, new Probe("a", Vector2<float>(1.f, 0.f), &record));
    mind.addBehavior(0.5f, new Probe("b", Vector2<float>(0.f, 1.f), &record));
    mind.addBehavior(-3.f, new Probe("c", Vector2<float>(1.f, 1.f), &record));
    mind.addDefaultBehavior(7.f, new Probe("d", Vector2<float>(0.f, 0.f), &record));

    std::unique_ptr<Mind> copy(mind.clone());
    EXPECT_EQ(weightsOf(copy->getActiveBehaviors()), (std::vector<float>{2.f, 0.5f, -3.f}));
    EXPECT_EQ(weightsOf(copy->getDefaultBehaviors()), (std::vector<float>{7.f}));
    // One clone for each of the three active entries and one for the default entry.
    EXPECT_EQ(record.copies, 4);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NE(copy->getActiveBehaviors()[i].second, mind.getActiveBehaviors()[i].second);
    expectVector(steer(*copy, Vector2<float>()), 2.f - 3.f, 0.5f - 3.f);
}

TEST_F(SteeringTest, TheDefaultsSurviveClearingTheActiveListAndComeBackAsClones)
{
    // A new Mind made by the entity holds the behaviour in both lists.
    Probe::Record record;
    Entity owner;
    Probe* probe = new Probe("p", Vector2<float>(0.f, 2.f), &record);
    // The entity takes the behaviour first and the weight second, the reverse of the Mind's own
    // methods. With no Mind yet, this call creates one.
    owner.addDefaultBehavior(probe, 1.5f);
    Mind* mind = owner.getMind();
    ASSERT_NE(mind, nullptr);
    ASSERT_EQ(mind->getBehaviorCount(), 1);
    ASSERT_EQ(mind->getDefaultBehaviors().size(), 1u);
    EXPECT_EQ(mind->getActiveBehaviors()[0].second, probe);
    EXPECT_NE(mind->getDefaultBehaviors()[0].second, probe) << "the default list keeps its own clone";

    // A second round shows that restoring leaves the default list whole, since it puts clones into
    // the active list. The result is the same both times: 1.5 * (0, 2) = (0, 3).
    for (int round = 0; round < 2; ++round)
    {
        owner.clearBehaviors();
        EXPECT_EQ(mind->getBehaviorCount(), 0);
        mind->restoreDefaultBehaviors();
        ASSERT_EQ(mind->getBehaviorCount(), 1);
        EXPECT_EQ(mind->getActiveBehaviors()[0].first, 1.5f);
        EXPECT_NE(mind->getActiveBehaviors()[0].second, mind->getDefaultBehaviors()[0].second);
        expectVector(steer(*mind, Vector2<float>()), 0.f, 3.f);
    }

    // With a Mind, only the default list takes it; it is not active.
    owner.addDefaultBehavior(new Probe("q", Vector2<float>(), &record), 1.f);
    // Still the one entry restored in the last round.
    EXPECT_EQ(mind->getBehaviorCount(), 1);
    EXPECT_EQ(mind->getDefaultBehaviors().size(), 2u);
}

TEST_F(SteeringTest, APairOwnsItsBehaviourAndAssignmentDeletesTheOneItHeld)
{
    // Two records keep the deaths of the overwritten behaviour apart from those of the one that is
    // copied. The inner block ends the pairs' lives before the final counts.
    Probe::Record held, given;
    {
        PoundedBehavior target(1.f, new Probe("held", Vector2<float>(), &held));
        PoundedBehavior source(2.f, new Probe("given", Vector2<float>(), &given));
        target = source;
        EXPECT_EQ(held.deaths, 1);
        EXPECT_EQ(target.first, 2.f);
        ASSERT_NE(target.second, nullptr);
        EXPECT_NE(target.second, source.second);
        EXPECT_EQ(target.second->getName(), "given");
        EXPECT_EQ(given.copies, 1);

        const PoundedBehavior copy(source);
        EXPECT_NE(copy.second, source.second) << "a copy holds a clone";
        // Self-assignment through a reference: deleting the held behaviour before cloning it would
        // leave nothing to clone from.
        const PoundedBehavior& itself = target;
        target = itself;
        EXPECT_EQ(target.second->getName(), "given");

        // Moving hands the very object over.
        Behavior* object = source.second;
        PoundedBehavior moved(std::move(source));
        EXPECT_EQ(moved.second, object);
        // None of the "given" probes has died so far, which also shows that the self-assignment
        // kept its object.
        EXPECT_EQ(given.deaths, 0);
    }
    EXPECT_EQ(held.deaths, 1);
    // The three are the clone in target, the clone in copy and the original in moved. The emptied
    // source has nothing left to delete; a second delete of the original would be an error.
    EXPECT_EQ(given.deaths, 3) << "every pair deletes its own";
}

TEST_F(SteeringTest, BlocksWrittenAndReadBackWriteTheSameText)
{
    Seek seek(Vector2<float>(12.5f, -3.f), 6.f, 8.f);
    PoundedBehavior pounded(0.25f, new Seek(Vector2<float>(1.f, 2.f), 4.f, 5.f));
    Mind mind;
    mind.addDefaultBehavior(1.f, new Seek(Vector2<float>(100.f, 0.f), 10.f, 5.f));
    mind.addDefaultBehavior(0.5f, new Seek(Vector2<float>(0.f, 40.f), 2.f, 3.f));

    EXPECT_EQ(written(seek), "Seek\n{\n\tcurrentTarget { x 12.5 y -3 }\n\tactivateDistance 6\n\tstepNumber 8\n}\n");
    // The weight comes first, then the complete block of the behaviour, with no extra indentation
    // for the nesting.
    EXPECT_EQ(written(pounded), "PoundedBehavior\n{\npound 0.25\n" + written(*pounded.second) + "}\n");

    tools::Scriptable* objects[] = {&seek, &pounded, &mind};
    for (tools::Scriptable* object : objects)
    {
        // Comparing the text before and after reading covers the written fields without an
        // equality operator for the classes.
        const std::string text = written(*object);
        std::unique_ptr<tools::Scriptable> read(readBack<tools::Scriptable>(text));
        ASSERT_NE(read, nullptr) << text;
        // The reference lets typeid look up the class of the object at run time, so a block read
        // as the wrong class is noticed.
        const tools::Scriptable& readObject = *read;
        EXPECT_EQ(typeid(readObject), typeid(*object));
        EXPECT_EQ(written(*read), text);
    }

    // What a Mind block gives is its default list; nothing steers until it is restored.
    std::unique_ptr<Mind> read(readBack<Mind>(written(mind)));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getBehaviorCount(), 0);
    EXPECT_EQ(weightsOf(read->getDefaultBehaviors()), (std::vector<float>{1.f, 0.5f}));
    read->restoreDefaultBehaviors();
    // The restored behaviours point along x and y from the origin: 1 * (1, 0) + 0.5 * (0, 1).
    expectVector(steer(*read, Vector2<float>()), 1.f, 0.5f);
}

TEST_F(SteeringTest, PairBlocksKeepTheirLastBehaviourAndMindsTakeOnlyPairs)
{
    // A second nested behaviour replaces the first (deleted); other blocks are dropped.
    std::unique_ptr<PoundedBehavior> pair(readBack<PoundedBehavior>(
        "PoundedBehavior\n{\npound 3\nSeek\n{\nstepNumber 1\n}\nMind\n{\n}\nSeek\n{\nstepNumber 2\n}\n}\n"));
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->first, 3.f);
    Seek* seek = dynamic_cast<Seek*>(pair->second);
    ASSERT_NE(seek, nullptr);
    // The value 2 belongs to the last Seek block; the Mind block between the two did not take the
    // place of the behaviour.
    EXPECT_EQ(seek->getStepNumber(), 2.f);

    // A pair without a behaviour and a nested Seek outside any pair add nothing.
    std::unique_ptr<Mind> mind(readBack<Mind>(
        "Mind\n{\nPoundedBehavior\n{\npound 2\n}\nSeek\n{\n}\nPoundedBehavior\n{\npound 4\nSeek\n{\n}\n}\n}\n"));
    ASSERT_NE(mind, nullptr);
    // Only the pair with weight 4 holds a behaviour, so weight 2 is missing from the list.
    EXPECT_EQ(weightsOf(mind->getDefaultBehaviors()), (std::vector<float>{4.f}));
}

TEST_F(SteeringTest, ReadersStopAtTheEndOfTheirInput)
{
    // Text given straight to readBody, with the values expected after it. Fields that were not
    // read keep their defaults: distance 1, step number 5 and target x 0. In the third case "far"
    // is no number, so the distance stays 1, yet reading goes on and takes step number 7. In the
    // fourth the text ends inside the target, and the x of 9 already read is kept.
    struct Case
    {
        const char* body;
        float activateDistance, stepNumber, x;
    };
    // After the block's "{": what a truncated or damaged block leaves.
    const Case cases[] = {
        {"", 1.f, 5.f, 0.f},
        {"activateDistance", 1.f, 5.f, 0.f},
        {"activateDistance far stepNumber 7 }", 1.f, 7.f, 0.f},
        {"stepNumber 2 currentTarget { x 9", 1.f, 2.f, 9.f},
        {"currentTarget { x 4 y 1 } junk 3 activateDistance 2.5", 2.5f, 5.f, 4.f},
    };
    for (const Case& c : cases)
    {
        Seek seek;
        std::istringstream input(c.body);
        seek.readBody(input);
        EXPECT_EQ(seek.getActivateDistance(), c.activateDistance) << c.body;
        EXPECT_EQ(seek.getStepNumber(), c.stepNumber) << c.body;
        EXPECT_EQ(seek.getTargetPosition().getX(), c.x) << c.body;
    }

    testing_support::CaptureReports reports;
    for (const char* text : {"Mind\n{\n", "Mind\n{\nPoundedBehavior\n{\npound 1\nSeek\n{\nstepNumber",
                             "PoundedBehavior\n{\npound", "Mind\n{\nPoundedBehavior\n{\n"})
    {
        // A block cut off at any of these points still gives an object, which shows that the
        // nested readers end with their input and do not wait for a closing brace.
        std::unique_ptr<tools::Scriptable> read(readBack<tools::Scriptable>(text));
        EXPECT_NE(read, nullptr) << text;
    }
}
