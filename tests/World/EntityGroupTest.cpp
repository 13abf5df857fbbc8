/*
 * Checks how a group keeps its entities, mirrors their bodies in a physics group, moves them
 * together and goes to and from script text. The fixture builds on a physics world and registers
 * prototypes for both block types with the script factory. Tests build a group in code or read
 * one: readGroup takes just the body text, readThroughFactory a whole block with its header.
 * Results are compared as world positions or as written text. Entities handed to a group are made
 * with new and belong to it from then on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Physics/PhysicsWorld.h"
#include "World/Entity.h"
#include "World/EntityGroup.h"
#include "World/Map.h"
#include "support/CaptureReports.h"
#include "support/ScriptBlocks.h"
#include "utils/ScriptFactory.h"

using mivom::Entity;
using mivom::EntityGroup;
using mivop::Vector2;
using physics_test::ballAt;
using physics_test::vec;

namespace
{
    /// A group deletes its entities and its physics group.
    typedef std::unique_ptr<EntityGroup> GroupPtr;

    /// The world positions of the group's entities, in id order.
    std::vector<Vector2<float>> positionsOf(const EntityGroup& group)
    {
        std::vector<Vector2<float>> positions;
        for (const auto& entry : group.getEntities())
            positions.push_back(entry.second->getPosition(0));
        return positions;
    }

    // The text includes the block's header and braces, which is why readThroughFactory can take it
    // as it stands.
    std::string written(tools::Scriptable& object)
    {
        std::ostringstream text;
        object.writeBody(text);
        return text.str();
    }

    class EntityGroupTest : public physics_test::PhysicsWorld
    {
    protected:
        void SetUp() override
        {
            PhysicsWorld::SetUp();
            // The names given here are the header words of the blocks that the factory is asked to
            // read.
            tools::ScriptFactory::getInstance()->getTypePrototypes().registerPrototype("EntityGroup", new EntityGroup(),
                                                                                         true);
            tools::ScriptFactory::getInstance()->getTypePrototypes().registerPrototype("Entity", new Entity(), true);
        }

        void TearDown() override
        {
            PhysicsWorld::TearDown();
            // SetUp registers the prototypes again for each test, so the factory is not carried
            // over to the next one.
            tools::ScriptFactory::kill();
        }

        /// The group that a block body (after its "{") gives.
        GroupPtr readGroup(const std::string& body)
        {
            GroupPtr group(new EntityGroup());
            std::istringstream input(body);
            group->readBody(input);
            return group;
        }

        /// The group that a whole block gives through the script factory.
        GroupPtr readThroughFactory(const std::string& text)
        {
            std::istringstream input(text);
            tools::Scriptable* object = testing_support::readObject(input);
            EntityGroup* group = dynamic_cast<EntityGroup*>(object);
            // The cast gives null for an object of another type; nobody would own that object, so
            // it is deleted here. If nothing was read, the delete acts on null and does nothing.
            // Either way the caller gets an empty pointer and must check it before use.
            if (!group)
                delete object;
            return GroupPtr(group);
        }
    };
}

TEST_F(EntityGroupTest, GroupsAreNumberedByOneCounter)
{
    // With first numbered n, chosen uses up n + 1 although it shows 500, so next gets n + 2. The
    // copy draws a new number too, n + 3, instead of repeating n. The order of these four lines is
    // therefore part of the test.
    EntityGroup first;
    EntityGroup chosen(500);
    EntityGroup next;
    EntityGroup copy(first);
    EXPECT_EQ(chosen.getId(), 500);
    EXPECT_EQ(next.getId(), first.getId() + 2) << "an explicit id still takes a number";
    EXPECT_EQ(copy.getId(), first.getId() + 3);
}

TEST_F(EntityGroupTest, EntitiesAreKeptByTheirIdsAndTheirBodiesInThePhysicsGroup)
{
    GroupPtr group(new EntityGroup(42));
    // One entity without a body and one with, added in that order, show that the physics group
    // appears with the first body and not with the first entity. It takes over the group's own id,
    // 42.
    Entity* plain = new Entity();
    Entity* bodied = new Entity();
    mivop::DynamicObject* body = ballAt(1.f, 0.f, 0.f);
    bodied->setPhysicObject(body);

    EXPECT_TRUE(group->addEntity(plain));
    EXPECT_EQ(group->getPhysicGroup(), nullptr) << "made with the first body";
    EXPECT_TRUE(group->addEntity(bodied));
    ASSERT_NE(group->getPhysicGroup(), nullptr);
    EXPECT_EQ(group->getPhysicGroup()->getId(), 42);
    EXPECT_EQ(group->getPhysicGroup()->getObject(body->getObjectId()), body);
    EXPECT_EQ(plain->getGroup(), group.get());

    // The twin shares plain's id but lives on the stack. It must stay refused, since a group
    // deletes the entities it holds.
    Entity twin;
    twin.setId(plain->getId(), false);
    struct Case
    {
        const char* name;
        bool result;
    };
    // The calls run here, from top to bottom, while the array is being filled; the loop below just
    // looks at the stored results. A refused call must therefore leave the group fit for the next
    // one.
    const Case cases[] = {
        {"the same entity again", group->addEntity(plain)},
        {"another with a taken id", group->addEntity(&twin)},
        {"null", group->addEntity(nullptr)},
        {"removing null", group->removeEntity(nullptr)},
        {"removing one of another group", group->removeEntity(&twin)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(c.result) << c.name;
    EXPECT_EQ(twin.getGroup(), nullptr);

    EXPECT_EQ(group->getEntity(static_cast<std::int64_t>(bodied->getId())), bodied);
    EXPECT_EQ(group->getEntity(-1), nullptr);
    EXPECT_EQ(group->getEntity(static_cast<std::int64_t>(twin.getId()) + 1000), nullptr);

    // The body leaves the physics group with its entity, which the group deletes.
    const int bodyId = body->getObjectId();
    // bodyId was taken before this call, because neither bodied nor body may be used after it.
    EXPECT_TRUE(group->removeEntity(bodied));
    EXPECT_EQ(group->getPhysicGroup()->getObject(bodyId), nullptr);
    EXPECT_EQ(group->getEntities().size(), 1u);
}

TEST_F(EntityGroupTest, ItsMapMovesAndInitialisesEveryEntity)
{
    GroupPtr group(new EntityGroup());
    for (float x : {1.f, 2.f})
    {
        Entity* entity = new Entity();
        entity->setPosition(vec(x, 0.f), 0);
        group->addEntity(entity);
    }
    mivom::Map map;
    map.setPosition(100.f, 0.f);
    // The entities were placed at x 1 and 2 while the group had no map. Attaching a map that
    // stands at x 100 shifts them to 101 and 102, so their earlier positions now count as local to
    // the map.
    group->setParentMap(&map);
    EXPECT_EQ(positionsOf(*group), (std::vector<Vector2<float>>{vec(101.f, 0.f), vec(102.f, 0.f)}));
    group->move(vec(0.f, 5.f));
    EXPECT_EQ(positionsOf(*group), (std::vector<Vector2<float>>{vec(101.f, 5.f), vec(102.f, 5.f)}));
    // The "position" key is an offset and not a place: -1 takes 101 and 102 to 100 and 101 and
    // leaves y at 5. The "size" key moves nothing.
    group->setValue("position", "{ x -1 y 0 }");
    group->setValue("size", "{ x 9 y 9 }");
    EXPECT_EQ(positionsOf(*group), (std::vector<Vector2<float>>{vec(100.f, 5.f), vec(101.f, 5.f)}));
    // The map is declared after the group and so is destroyed before it; detaching keeps the group
    // from holding a pointer to a dead map.
    group->setParentMap(nullptr);
}

// Reading ends at the group's own closing brace, so the entity after it in the first case is not
// added. A position applies at the point where it is read: a goes from 1 to 11, while b, read
// later, stays at 1. Input that ends early keeps what was read so far, as with x 5 and the default
// y of 0.
TEST_F(EntityGroupTest, TheBlockReaderAddsAnEntityPerItem)
{
    struct Case
    {
        const char* name;
        const char* body;
        std::vector<Vector2<float>> positions;
        bool reportsMissingBrace;
    };
    const Case cases[] = {
        {"closed at once", "}\nEntity e\n{\n}\n", {}, false},
        {"named and unnamed items", "Entity a\n{\nposition { x 1 y 2 }\n}\nEntity\n{\nposition { x 3 y 4 }\n}\n}\n",
         {vec(1.f, 2.f), vec(3.f, 4.f)}, false},
        {"a position moves what was read before it",
         "Entity a\n{\nposition { x 1 y 0 }\n}\nposition { x 10 y 0 }\nEntity b\n{\nposition { x 1 y 0 }\n}\n}\n",
         {vec(11.f, 0.f), vec(1.f, 0.f)}, false},
        {"unknown words are skipped", "width 7 Entity a\n{\n}\n}\n", {vec(0.f, 0.f)}, false},
        {"a missing brace still adds a default entity", "Entity a oops\n}\n", {vec(0.f, 0.f)}, true},
        {"the end of the input", "Entity", {vec(0.f, 0.f)}, true},
        {"the end inside an entity", "Entity a\n{\nposition { x 5", {vec(5.f, 0.f)}, false},
    };
    for (const Case& c : cases)
    {
        // Set up before the read, so that reports made during it are caught.
        testing_support::CaptureReports reports;
        GroupPtr group = readGroup(c.body);
        EXPECT_EQ(positionsOf(*group), c.positions) << c.name;
        for (const auto& entry : group->getEntities())
            EXPECT_EQ(entry.second->getGroup(), group.get()) << c.name;
        if (c.reportsMissingBrace)
        {
            // The message names the entity's id, which is not known until the reader has made the
            // entity, so the expected text is built afterwards.
            const Entity* entity = group->getEntities().begin()->second;
            EXPECT_EQ(reports.str(), "Error while loading Entity " + std::to_string(entity->getId()) +
                                         " : invalid syntax near Entity, '{' missing\n")
                << c.name;
        }
        else
            EXPECT_EQ(reports.str(), "") << c.name;
    }
}

TEST_F(EntityGroupTest, ItsBlockReadsBackThroughTheFactoryToTheSameText)
{
    GroupPtr group(new EntityGroup());
    Entity* walker = new Entity();
    walker->setPositionProperty(vec(4.f, 5.f));
    walker->setFlipY(true);
    Entity* bodied = new Entity();
    mivop::DynamicObject* ball = ballAt(2.f, 1.f, 1.f);
    ball->setMaxSpeed(12.f);
    bodied->setPhysicObject(ball);
    group->addEntity(walker);
    group->addEntity(bodied);

    const std::string text = written(*group);
    GroupPtr read = readThroughFactory(text);
    ASSERT_NE(read, nullptr) << text;
    // Equal text covers what the writer puts out, but a value that it left out would be missing
    // from both sides. The checks below therefore look at the read objects themselves.
    EXPECT_EQ(written(*read), text);
    ASSERT_EQ(read->getEntities().size(), 2u);
    // Entities come in id order, so the last one is the one read last, which has the body.
    const Entity* second = read->getEntities().rbegin()->second;
    ASSERT_NE(second->getPhysicObject(), nullptr);
    EXPECT_EQ(second->getPhysicObject()->getMaxSpeed(), 12.f);
    EXPECT_EQ(read->getPhysicGroup()->getObject(second->getPhysicObject()->getObjectId()), second->getPhysicObject());

    // The header's name is no id: the group takes the counter's.
    GroupPtr named = readThroughFactory("EntityGroup 900\n{\n}\n");
    ASSERT_NE(named, nullptr);
    EXPECT_NE(named->getId(), 900);
}

TEST_F(EntityGroupTest, ACopyHoldsClonesUnderTheirOwnIds)
{
    GroupPtr group(new EntityGroup());
    Entity* entity = new Entity();
    entity->setPhysicObject(ballAt(1.f, 0.f, 0.f));
    group->addEntity(entity);

    GroupPtr copy(group->clone());
    ASSERT_EQ(copy->getEntities().size(), 1u);
    // This refers to an element of the copy's own container, so removing the entity has to be the
    // last step of the test.
    const auto& entry = *copy->getEntities().begin();
    EXPECT_NE(entry.second, entity);
    EXPECT_EQ(entry.first, entry.second->getId());
    EXPECT_EQ(copy->getEntity(static_cast<std::int64_t>(entry.second->getId())), entry.second);
    EXPECT_EQ(entry.second->getGroup(), copy.get());
    ASSERT_NE(copy->getPhysicGroup(), nullptr);
    EXPECT_NE(copy->getPhysicGroup(), group->getPhysicGroup());
    EXPECT_EQ(copy->getPhysicGroup()->getObjects().size(), 1u);
    EXPECT_TRUE(copy->removeEntity(entry.second));
}
