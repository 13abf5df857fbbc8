/*
 * Checks how objects receive, keep and give up 64-bit ids, and how a registry keyed by name and id
 * follows them. The record of used ids and the registry are shared by the whole process, so id
 * tests that need exact numbers first move the search to a range of their own. Ids reach an object
 * through construction, script values, stream reading or direct setting, and not every path
 * reserves the id. The registry tests then show that adding an object settles missing or clashing
 * ids, and that destroying it removes its entries.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Core/Identifiable.h"
#include "Core/ObjectRegistry.h"
#include "utils/ScriptFactory.h"

using mivom::Identifiable;
using mivom::ObjectRegistry;

namespace
{
    // Smallest concrete type these tests can build. The clone goes through the copy constructor,
    // so it follows the same id rule as a copy.
    struct Thing : Identifiable
    {
        Thing* clone() const override { return new Thing(*this); }
    };

    /// A stretch of ids that no other test uses, so that tests sharing one process do
    /// not see each other's reservations.
    std::uint64_t freshRange(std::uint64_t offset)
    {
        // Ranges lie 1000 apart: offset 3 starts at 1003000. Each caller needs its own offset and
        // must stay within 1000 ids of its start, or it runs into the next range.
        const std::uint64_t start = 1000000 + offset * 1000;
        // The search must be moved before an id is drawn. The draw also reserves the id it
        // returns, which is why callers add at least 1 to reach an id that is still free.
        Identifiable::findFreeIdFrom(start);
        return Identifiable::findFreeId();
    }
}

TEST(IdentifiableTest, ObjectsBuiltOneAfterAnotherTakeConsecutiveIds)
{
    // If 1001000 is free, freshRange(1) takes it, and a and b get 1001001 and 1001002.
    const std::uint64_t first = freshRange(1) + 1;
    Thing a;
    Thing b;
    EXPECT_EQ(first, a.getId());
    EXPECT_EQ(first + 1, b.getId());
}

TEST(IdentifiableTest, HandedOutIdIsNeverHandedOutAgain)
{
    Thing a;
    Thing b;
    // Searching again from below must step over the ids already given.
    Identifiable::findFreeIdFrom(a.getId());
    // The search restarts at the id of a, so it has to pass both a and b before it finds one for
    // c.
    Thing c;
    EXPECT_TRUE(Identifiable::isIdUsed(a.getId()));
    EXPECT_NE(a.getId(), c.getId());
    EXPECT_NE(b.getId(), c.getId());
    EXPECT_GT(c.getId(), b.getId());
}

TEST(IdentifiableTest, ScriptIdIsSkippedByLaterObjects)
{
    const std::uint64_t next = freshRange(2) + 1;
    // Construction already uses up next, before the script replaces it. With next at 1002001, the
    // script sets 1002002 and the later object gets 1002003.
    Thing scripted;
    std::istringstream block("id " + std::to_string(next + 1) + "\n}\n");
    tools::ScriptFactory::getInstance()->readBlock(block, &scripted);
    EXPECT_EQ(next + 1, scripted.getId());

    // nextCandidate now points at the scripted id, which is taken.
    Thing later;
    EXPECT_EQ(next + 2, later.getId());
}

TEST(IdentifiableTest, ScriptMayGiveAnExistingObjectsIdToAnother)
{
    Thing first;
    Thing second;
    // Setting an id by script does not look for a clash. Two objects may share an id until the
    // registry sorts it out when they are added.
    second.setValue("id", std::to_string(first.getId()));
    EXPECT_EQ(first.getId(), second.getId());
}

TEST(IdentifiableTest, IdValueThatIsNoNumberLeavesIdUnchanged)
{
    struct Case
    {
        const char* value;
        bool changes;
        std::uint64_t expected;
    };
    // Leading blanks are skipped and reading stops at the first character that is no digit, so
    // "44x" gives 44. A minus sign is refused even after blanks instead of wrapping to a huge
    // number. The last value is 2^64 - 2 and needs the full unsigned range.
    const Case cases[] = {
        {"abc", false, 0},
        {"", false, 0},
        {"-5", false, 0},
        {"  -7", false, 0},
        {"42", true, 42},
        {" 43", true, 43},
        {"44x", true, 44},
        {"18446744073709551614", true, 18446744073709551614ull},
    };
    for (const Case& c : cases)
    {
        Thing thing;
        // Each pass builds a new object with a new id, so the value to compare with has to be read
        // here, before the change.
        const std::uint64_t before = thing.getId();
        thing.setValue("id", c.value);
        EXPECT_EQ(c.changes ? c.expected : before, thing.getId()) << "value \"" << c.value << "\"";
        if (c.changes)
        {
            EXPECT_TRUE(Identifiable::isIdUsed(c.expected));
        }
    }
}

TEST(IdentifiableTest, OtherKeysGoToTheScriptablePart)
{
    Thing thing;
    // Taken before the other keys are set, to show that neither a known nor an unknown one touches
    // the id.
    const std::uint64_t id = thing.getId();
    thing.setValue("objectName", "hero");
    thing.setValue("colour", "red");
    EXPECT_EQ("hero", thing.getObjectName());
    EXPECT_EQ("red", thing.getUnknownValues().at("colour"));
    EXPECT_EQ(id, thing.getId());
}

TEST(IdentifiableTest, CopyTakesFreshIdAndAssignmentKeepsOwn)
{
    Thing original;
    original.setValue("objectName", "hero");
    Thing copy(original);
    EXPECT_NE(original.getId(), copy.getId());
    EXPECT_EQ("hero", copy.getObjectName());

    Thing target;
    const std::uint64_t targetId = target.getId();
    // Assignment copies the scripted values but not the id, so whatever refers to target by its id
    // still finds it.
    target = original;
    EXPECT_EQ(targetId, target.getId());
    EXPECT_EQ("hero", target.getObjectName());

    // The caller owns the clone, and it is deleted through the base pointer.
    Identifiable* cloned = original.clone();
    EXPECT_NE(original.getId(), cloned->getId());
    delete cloned;
}

TEST(IdentifiableTest, SetIdReservesOnlyWhenAsked)
{
    const std::uint64_t base = freshRange(3);
    Thing thing;
    // With false the object carries the id while the shared record still counts it as free, so a
    // later search could hand it out.
    thing.setId(base + 10, false);
    EXPECT_EQ(base + 10, thing.getId());
    EXPECT_FALSE(Identifiable::isIdUsed(base + 10));
    thing.setId(base + 11, true);
    EXPECT_TRUE(Identifiable::isIdUsed(base + 11));

    // Reserving marks another id as used and leaves the object's own id, base + 11, alone.
    thing.reserveId(base + 12);
    EXPECT_EQ(base + 11, thing.getId());
    EXPECT_TRUE(Identifiable::isIdUsed(base + 12));

    const std::uint64_t handedOut = thing.nextFreeId();
    EXPECT_EQ(base + 11, thing.getId());
    EXPECT_TRUE(Identifiable::isIdUsed(handedOut));

    // handedOut was reserved by the call above though no object carries it, so the new id must
    // differ from it.
    thing.renewId();
    EXPECT_NE(handedOut, thing.getId());
}

TEST(IdentifiableTest, FindFreeIdFromRestsOnFirstFreeId)
{
    const std::uint64_t base = freshRange(4) + 100;
    Identifiable::markIdUsed(base);
    Identifiable::markIdUsed(base + 1);
    // With base at 1004100, that id and the next are taken, so the search stops at 1004102. That
    // id is not used up yet: the following draw returns it.
    Identifiable::findFreeIdFrom(base);
    EXPECT_EQ(base + 2, Identifiable::findFreeId());
}

TEST(IdentifiableTest, WritesAndReadsIdLine)
{
    Thing thing;
    // Larger than 32 bits can hold, so a narrower type on the way to the stream would show up as a
    // wrong number.
    thing.setId(9876543210123ull, false);
    std::ostringstream written;
    Identifiable::writeId(written, thing);
    EXPECT_EQ("id 9876543210123\n", written.str());

    struct Case
    {
        const char* text;
        std::uint64_t expected;
    };
    // A line with another key, or with no number after the key, leaves the 5 that the reader was
    // given beforehand.
    const Case cases[] = {
        {"id 77", 77},
        {"id abc", 5},
        {"name 78", 5},
    };
    for (const Case& c : cases)
    {
        Thing reader;
        reader.setId(5, false);
        std::istringstream input(c.text);
        Identifiable::readId(input, reader);
        EXPECT_EQ(c.expected, reader.getId()) << c.text;
    }

    // Reading does not reserve the id.
    const std::uint64_t unreserved = freshRange(5) + 500;
    Thing reader;
    std::istringstream input("id " + std::to_string(unreserved));
    Identifiable::readId(input, reader);
    EXPECT_EQ(unreserved, reader.getId());
    EXPECT_FALSE(Identifiable::isIdUsed(unreserved));
}

// Each test ends by killing the registry, since it would otherwise carry names into the next one.
// The objects are locals of the test body, so they are destroyed before that happens.
class ObjectRegistryTest : public ::testing::Test
{
protected:
    void TearDown() override { ObjectRegistry::kill(); }
    // Asks for the instance at every call rather than keeping a reference, which would dangle once
    // a test kills the registry.
    ObjectRegistry& registry() { return *ObjectRegistry::getInstance(); }
};

TEST_F(ObjectRegistryTest, FindsObjectsByNameAndId)
{
    Thing hero;
    registry().add("hero", &hero);
    EXPECT_EQ(&hero, registry().find("hero"));
    EXPECT_EQ(&hero, registry().findById(hero.getId()));
    EXPECT_EQ(nullptr, registry().find("villain"));
}

TEST_F(ObjectRegistryTest, NameAlreadyRegisteredChangesNothing)
{
    Thing hero;
    Thing other;
    registry().add("hero", &hero);
    // The first object keeps the name, and the refused one is not entered under its id either. A
    // null object is ignored.
    registry().add("hero", &other);
    registry().add("nobody", nullptr);
    EXPECT_EQ(&hero, registry().find("hero"));
    EXPECT_EQ(nullptr, registry().findById(other.getId()));
    EXPECT_EQ(nullptr, registry().find("nobody"));
}

TEST_F(ObjectRegistryTest, OnIdClashTheNewcomerMoves)
{
    Thing first;
    Thing second;
    const std::uint64_t shared = first.getId();
    second.setId(shared, false);

    registry().add("first", &first);
    // The order of adding decides who moves: first already holds the shared id in the registry, so
    // second is given a new one and is filed under that.
    registry().add("second", &second);

    EXPECT_EQ(shared, first.getId());
    EXPECT_NE(shared, second.getId());
    EXPECT_EQ(&first, registry().findById(shared));
    EXPECT_EQ(&second, registry().findById(second.getId()));
}

TEST_F(ObjectRegistryTest, ObjectWithoutIdGetsFreshOneAndScriptIdIsReserved)
{
    Thing unset;
    unset.setId(Identifiable::NoId, false);
    registry().add("unset", &unset);
    EXPECT_NE(Identifiable::NoId, unset.getId());
    EXPECT_EQ(&unset, registry().findById(unset.getId()));

    const std::uint64_t base = freshRange(6) + 50;
    Thing scripted;
    scripted.setId(base, false);
    // Adding reserves an id that was set without reservation and keeps its value, so later objects
    // will not draw it.
    registry().add("scripted", &scripted);
    EXPECT_EQ(base, scripted.getId());
    EXPECT_TRUE(Identifiable::isIdUsed(base));
}

TEST_F(ObjectRegistryTest, IdsThatShareLowBitsStayApart)
{
    Thing low;
    Thing high;
    const std::uint64_t base = freshRange(7) + 20;
    low.setId(base, true);
    // The two ids differ by 2^32 and are equal in their low 32 bits. A lookup that cut them to 32
    // bits would take one object for the other.
    high.setId(base + (std::uint64_t(1) << 32), true);
    registry().add("low", &low);
    registry().add("high", &high);
    EXPECT_EQ(base, low.getId());
    EXPECT_EQ(base + (std::uint64_t(1) << 32), high.getId());
    EXPECT_EQ(&low, registry().findById(low.getId()));
    EXPECT_EQ(&high, registry().findById(high.getId()));
}

TEST_F(ObjectRegistryTest, RemovingByNameOrObjectForgetsBothEntries)
{
    Thing a;
    Thing b;
    registry().add("a", &a);
    registry().add("b", &b);

    registry().remove("a");
    registry().remove("missing");
    EXPECT_EQ(nullptr, registry().find("a"));
    EXPECT_EQ(nullptr, registry().findById(a.getId()));

    registry().removeObject(&b);
    // a was already removed by name, so removing it again must do nothing.
    registry().removeObject(&a);
    EXPECT_EQ(nullptr, registry().find("b"));
    EXPECT_EQ(nullptr, registry().findById(b.getId()));
}

TEST_F(ObjectRegistryTest, RemoveObjectForgetsItsFirstNameOnly)
{
    Thing a;
    registry().add("beta", &a);
    registry().add("alpha", &a);
    // First means first in alphabetical order, not in order of adding: alpha came second but is
    // the one removed.
    registry().removeObject(&a);
    EXPECT_EQ(nullptr, registry().find("alpha"));
    EXPECT_EQ(&a, registry().find("beta"));
}

TEST_F(ObjectRegistryTest, DestroyedObjectLeavesTheRegistry)
{
    std::uint64_t id = 0;
    {
        // The inner scope destroys the object while the registry lives on. Its destruction drops
        // both names, unlike removeObject, which drops one.
        Thing temporary;
        id = temporary.getId();
        registry().add("temporary", &temporary);
        registry().add("alias", &temporary);
    }
    EXPECT_EQ(nullptr, registry().find("temporary"));
    EXPECT_EQ(nullptr, registry().find("alias"));
    EXPECT_EQ(nullptr, registry().findById(id));
}

TEST_F(ObjectRegistryTest, ClearAndKillEmptyTheRegistry)
{
    Thing a;
    registry().add("a", &a);
    registry().clear();
    EXPECT_EQ(nullptr, registry().find("a"));

    // The name is free again after clearing, so the same object can be added once more before the
    // kill.
    registry().add("a", &a);
    ObjectRegistry::kill();
    EXPECT_EQ(nullptr, registry().find("a"));
}
