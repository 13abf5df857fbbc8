/*
 * Checks an entity as a sprite that may also have a body and a Mind: drawing, steering,
 * coordinates, cloning, body ownership and script text. In the steering tests runFrames steps the
 * physics world and then the entity, whose frame step steers the body and puts the sprite where
 * the body is. What the entity decides in one frame therefore shows in the body's position in the
 * next. The frame time is held both by the fixture and by SFMLManager, and the two have to agree.
 * Tests that compare pixels or need textures use the fixture that requires a display.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Core/SFMLManager.h"
#include "Graphics/DrawingSupport.h"
#include "Physics/PhysicsWorld.h"
#include "Resources/AnimationState.h"
#include "Resources/DataManager.h"
#include "Scripting/Mind.h"
#include "Scripting/Seek.h"
#include "World/Entity.h"
#include "World/EntityGroup.h"
#include "World/Map.h"
#include "support/Display.h"
#include "support/ScriptBlocks.h"
#include "utils/ScriptFactory.h"

using mivom::Entity;
using mivom::Seek;
using mivom::Sprite;
using mivop::DynamicObject;
using mivop::Vector2;
using physics_test::ballAt;
using physics_test::vec;

namespace
{
    /// A world with the physics manager, the frame time and the script factory, all fresh.
    class EntityTest : public physics_test::PhysicsWorld
    {
    protected:
        void SetUp() override
        {
            PhysicsWorld::SetUp();
            mivom::SFMLManager::getInstance()->setFrameTime(frameTime);
        }

        void TearDown() override
        {
            // The physics world goes first, then the managers that SetUp and the tests have used;
            // each test starts with new ones.
            PhysicsWorld::TearDown();
            mivom::DataManager::kill();
            tools::ScriptFactory::kill();
            mivom::SFMLManager::kill();
        }

        /// Gives the entity a ball of radius 1 where it stands, moving at most maxSpeed, held
        /// by the physics world's group 1 (so the world steps it).
        DynamicObject* giveBall(Entity& entity, float maxSpeed)
        {
            DynamicObject* ball = ballAt(1.f, 0.f, 0.f);
            ball->setMaxSpeed(maxSpeed);
            entity.setPhysicObject(ball);
            // The ball is made at the origin. Setting the entity to the position it already has
            // carries that position over to the new body, so sprite and body start in the same
            // place.
            entity.setPosition(entity.getPosition(0), 0);
            ball->setGroupId(1);
            return ball;
        }

        /// Frames as the game runs them: the physics step, then the entity's frame step.
        void runFrames(Entity& entity, int frames)
        {
            for (int i = 0; i < frames; ++i)
            {
                // The order matters: with the entity stepped first, a velocity set in a frame
                // would move the body in that same frame, and the positions expected below would
                // be one step ahead.
                manager->update(frameTime);
                entity.frameUpdate();
            }
        }

        // SetUp hands this to SFMLManager once. A test that changes it must set it there again, or
        // the physics step and the entity's step would use different times.
        float frameTime = 0.1f;
    };

    /// The same, on a display: drawables with textures.
    class EntityOnDisplayTest : public EntityTest
    {
    protected:
        void SetUp() override
        {
            REQUIRE_DISPLAY();
            EntityTest::SetUp();
        }
    };

    std::string written(tools::Scriptable& object)
    {
        std::ostringstream text;
        object.writeBody(text);
        return text.str();
    }

    /// The entity that a block body (after its "{") gives.
    std::unique_ptr<Entity> readEntity(const std::string& body)
    {
        std::unique_ptr<Entity> entity(new Entity());
        std::istringstream input(body);
        entity->readBody(input);
        return entity;
    }

    // Gives -1 when the entity has no body, so that the tables below can expect a missing body
    // with a plain number.
    float maxSpeedOf(const Entity& entity)
    {
        return entity.getPhysicObject() ? entity.getPhysicObject()->getMaxSpeed() : -1.f;
    }
}

TEST_F(EntityOnDisplayTest, WithoutMindOrBodyItIsDrawnAndAnimatedExactlyAsASprite)
{
    mivom::Animation* animation =
        drawing::makeSolidAnimation("blink", {sf::Color(255, 0, 0), sf::Color(0, 255, 0), sf::Color(0, 0, 255)});
    const tools::SharedCountedHandle<mivom::Resource> image = drawing::makeImage(drawing::makePattern(8, 6));
    // Four draws of 0.12 s bring the animation to 120, 240, 360 and 480 ms. The loop is 300 ms
    // long, so the last is 480 - 300 = 180 ms, which falls in the second frame, index 1. The run
    // thus passes the point where the animation starts over.
    frameTime = 0.12f;
    mivom::SFMLManager::getInstance()->setFrameTime(frameTime);

    Sprite animatedSprite(animation);
    Entity animatedEntity(animatedSprite, false);
    Sprite stillSprite;
    Entity stillEntity;
    stillSprite.setImage(image, true);
    stillEntity.setImage(image, true);
    std::pair<Sprite*, Entity*> pairs[] = {{&animatedSprite, &animatedEntity}, {&stillSprite, &stillEntity}};

    for (auto& pair : pairs)
    {
        const Vector2<float> place(5.f, 7.f);
        pair.first->setPosition(place, 0);
        pair.second->setPosition(place, 0);
        pair.first->setFlipX(true);
        pair.second->setFlipX(true);
        // Outside any layer both take their frame step where they are drawn.
        for (int frame = 0; frame < 4; ++frame)
        {
            // A draw also advances the animation, so each of the pair must be drawn exactly once
            // per round to stay in step.
            const sf::Image bySprite = drawing::render(24, 24, [&](sf::RenderTexture& t) { t.draw(*pair.first); });
            const sf::Image byEntity = drawing::render(24, 24, [&](sf::RenderTexture& t) { t.draw(*pair.second); });
            // Comparing the counts first gives one short failure when the pictures differ widely,
            // before the loop looks for the first pixel that differs.
            ASSERT_EQ(drawing::countLit(byEntity, 0, 0, 24, 24), drawing::countLit(bySprite, 0, 0, 24, 24));
            for (unsigned y = 0; y < 24; ++y)
                for (unsigned x = 0; x < 24; ++x)
                    ASSERT_EQ(byEntity.getPixel(x, y), bySprite.getPixel(x, y)) << "frame " << frame << " at " << x << ", " << y;
            EXPECT_EQ(pair.second->getPosition(0), place);
        }
    }
    // 480 ms over a loop of three frames of 100 ms.
    EXPECT_EQ(animatedEntity.getAnimationState()->getCurrentFrameIndex(), 1);
    EXPECT_EQ(animatedSprite.getAnimationState()->getCurrentFrameIndex(), 1);
}

TEST_F(EntityOnDisplayTest, AnEntityMadeFromASpriteTakesItsBoundsAsBody)
{
    Sprite* sprite = new Sprite(drawing::makeImage(drawing::makePattern(8, 6)));
    sprite->setPosition(Vector2<float>(20.f, 30.f), 0);
    std::unique_ptr<Entity> entity(Entity::fromSprite(sprite, true));
    mivop::PhysicObject* body = entity->getPhysicObject();
    ASSERT_NE(dynamic_cast<DynamicObject*>(body), nullptr);
    // getBoundingShape hands the shape back through its argument. Starting from null is what lets
    // a null afterwards mean that the body has no shape.
    mivop::BoundingShape* shape = nullptr;
    body->getBoundingShape(shape);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(body->getPosition(), vec(20.f, 30.f));
    EXPECT_FLOAT_EQ(shape->getGeomShape()->getWidth(), 8.f);
    EXPECT_FLOAT_EQ(shape->getGeomShape()->getHeight(), 6.f);

    // A sprite without texture gives a body without shape; without physics, no body.
    std::unique_ptr<Entity> bare(Entity::fromSprite(new Sprite(), true));
    ASSERT_NE(bare->getPhysicObject(), nullptr);
    // Cleared again, or the first body's shape could still be in the pointer and hide that this
    // body has none.
    shape = nullptr;
    bare->getPhysicObject()->getBoundingShape(shape);
    EXPECT_EQ(shape, nullptr);
    EXPECT_EQ(Entity(Sprite(), false).getPhysicObject(), nullptr);
}

TEST_F(EntityOnDisplayTest, ItsBlockReadsBackThroughTheFactoryToTheSameText)
{
    // The entity refers to its animation by name, so "walk" has to exist before setAnimation and
    // still be there when the text is read back.
    drawing::makeSolidAnimation("walk", {sf::Color(1, 1, 1), sf::Color(2, 2, 2)});
    // The fixture does not register Entity, and reading the whole block back goes through the
    // factory, so this test does it.
    tools::ScriptFactory::getInstance()->getTypePrototypes().registerPrototype("Entity", new Entity(), true);
    Entity entity;
    entity.setAnimation("walk");
    entity.setFlipX(true);
    entity.setBlendMode(mivom::BlendAdd);
    entity.setPositionProperty(vec(3.f, 4.f));
    DynamicObject* ball = ballAt(2.f, 3.f, 4.f);
    ball->setMaxSpeed(50.f);
    entity.setPhysicObject(ball);

    const std::string text = written(entity);
    // The 16 characters compared are the header line, the brace line and one tab of the first key,
    // with three tabs before the header and the brace.
    EXPECT_EQ(text.compare(0, 16, "\t\t\tEntity\n\t\t\t{\n\t"), 0) << text;
    EXPECT_NE(text.find("animationName walk"), std::string::npos);
    EXPECT_NE(text.find("DynamicObject"), std::string::npos);
    std::ostringstream keys;
    keys << entity;
    // The stream operator writes just the keys. The body writer puts the header and the braces
    // around the same keys, so the two outputs cannot drift apart unnoticed.
    EXPECT_EQ("\t\t\tEntity\n\t\t\t{\n" + keys.str() + "\t\t\t}\n", text);

    std::istringstream input(text);
    std::unique_ptr<tools::Scriptable> object(testing_support::readObject(input));
    // A view into object, which stays the owner; read must not be deleted.
    Entity* read = dynamic_cast<Entity*>(object.get());
    ASSERT_NE(read, nullptr) << text;
    EXPECT_EQ(written(*read), text);
    ASSERT_NE(read->getPhysicObject(), nullptr);
    // The body's object id travels in the text, so the body read back has the same number as the
    // ball that is still alive here.
    EXPECT_EQ(read->getPhysicObject()->getObjectId(), ball->getObjectId());
    EXPECT_EQ(read->getPhysicObject()->getOwner(), read);
    EXPECT_TRUE(read->isFlipX());
}

// For "gain 3 up to 10" the velocity after frames 1 to 5 is 3, 6, 9, 10 and 10, since 12 is cut to
// the maximum. Frames 2 to 5 move the body by 0.3, 0.6, 0.9 and 1.0, which gives 2.8. The first
// frame moves nothing, because the body is still at rest when the world steps.
TEST_F(EntityTest, SeekMovesTheBodyByVelocityOrByForce)
{
    struct Case
    {
        const char* name;
        bool asForce;
        float speed, maxSpeed, mass;
        Vector2<float> target;
        int frames;
        Vector2<float> position, velocity;
    };
    // Each frame the world first moves the body by its velocity over 0.1 s, then the entity
    // steers. By velocity the push (speed, or the maximum speed when negative, times the unit
    // direction) is added to the velocity at once, which the maximum speed bounds; as a force
    // it reaches the velocity in the next step, as push / mass * 0.1.
    const Case cases[] = {
        {"maximum speed by velocity", false, -1.f, 20.f, 1.f, {1000.f, 0.f}, 5, {8.f, 0.f}, {20.f, 0.f}},
        {"gain 3 up to 10", false, 3.f, 10.f, 1.f, {1000.f, 0.f}, 5, {2.8f, 0.f}, {10.f, 0.f}},
        {"a diagonal", false, -1.f, 10.f, 1.f, {600.f, 800.f}, 5, {2.4f, 3.2f}, {6.f, 8.f}},
        {"gain 0 cancels", false, 0.f, 10.f, 1.f, {1000.f, 0.f}, 5, {0.f, 0.f}, {0.f, 0.f}},
        {"force of 4", true, 4.f, 1e9f, 1.f, {1000.f, 0.f}, 5, {0.4f, 0.f}, {1.6f, 0.f}},
        {"force of the maximum speed", true, -1.f, 2.f, 1.f, {0.f, -1000.f}, 5, {0.f, -0.2f}, {0.f, -0.8f}},
        {"force on a mass of 2", true, 4.f, 1e9f, 2.f, {1000.f, 0.f}, 5, {0.2f, 0.f}, {0.8f, 0.f}},
        {"force bounded by the maximum speed", true, 40.f, 5.f, 1.f, {1000.f, 0.f}, 4, {1.4f, 0.f}, {5.f, 0.f}},
    };
    // With a force, the step changes the velocity before it moves the body. For "force bounded by
    // the maximum speed", frame 1 just sets the force of 40; frames 2 to 4 give velocities of 4, 5
    // (cut from 8) and 5, and so 0.4 + 0.5 + 0.5 = 1.4. A maximum of 1e9 in the table keeps the
    // bound out of play.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Entity entity;
        DynamicObject* ball = giveBall(entity, c.maxSpeed);
        ball->setMass(c.mass);
        entity.setSpeed(c.speed);
        entity.setSteeringAsForce(c.asForce);
        entity.addBehavior(new Seek(c.target, 1.f, 5.f), 1.f);
        runFrames(entity, c.frames);
        EXPECT_VEC_NEAR(ball->getPosition(), c.position.getX(), c.position.getY(), 1e-4f);
        EXPECT_VEC_NEAR(entity.getPosition(0), c.position.getX(), c.position.getY(), 1e-4f);
        EXPECT_VEC_NEAR(ball->getLinearVelocity(), c.velocity.getX(), c.velocity.getY(), 1e-4f);
    }
}

TEST_F(EntityTest, SeekArrivesOnceCloserThanHalfItsActivateDistance)
{
    struct Case
    {
        float activateDistance;
        int arrivalFrame;
    };
    // Body at 10 per second towards x = 5; the Seek measures from where the sprite was put in
    // the frame before: 0, 0, 1, 2, 3, 4, 5 in frames 1 to 7.
    const Case cases[] = {{5.f, 5}, {3.f, 6}, {2.2f, 6}, {2.f, 7}};
    // The distances measured are 5, 5, 4, 3, 2, 1 and 0, and the comparison is strict. Half of 5
    // is 2.5, first undercut by 2 in frame 5. Half of 2.2 is 1.1, undercut by 1 in frame 6. Half
    // of 2 is 1, which a distance of 1 does not undercut, so arrival waits for frame 7.
    for (const Case& c : cases)
    {
        Entity entity;
        giveBall(entity, 10.f);
        Seek* seek = new Seek(vec(5.f, 0.f), c.activateDistance, 5.f);
        entity.addBehavior(seek, 1.f);
        int frame = 0;
        // The limit of 20 frames turns a Seek that does not arrive into a failed comparison
        // instead of an endless loop.
        while (!seek->isArrived() && frame < 20)
        {
            runFrames(entity, 1);
            ++frame;
        }
        EXPECT_EQ(frame, c.arrivalFrame) << c.activateDistance;
    }
}

TEST_F(EntityTest, WithoutBodyItFollowsAMovingTargetAtAHundredPixelsASecond)
{
    frameTime = 0.05f;
    mivom::SFMLManager::getInstance()->setFrameTime(frameTime);
    // Declared before the entity, and so destroyed after it, because the Seek follows this sprite
    // through a pointer.
    Sprite target;
    Entity entity;
    entity.addBehavior(new Seek(&target, 1.f, 5.f), 1.f);
    struct Step
    {
        Vector2<float> target, after;
    };
    // At 0.05 s a frame the entity covers 5 pixels. The fourth step goes from (0, 5) to (3, 9), a
    // distance of exactly 5, and so lands on the target. The fifth starts on the target, where
    // there is no direction to go, and the entity must stay put.
    const Step steps[] = {
        {{100.f, 0.f}, {5.f, 0.f}},
        {{5.f, 50.f}, {5.f, 5.f}},
        {{-95.f, 5.f}, {0.f, 5.f}},
        {{3.f, 9.f}, {3.f, 9.f}},
        {{3.f, 9.f}, {3.f, 9.f}},
    };
    for (const Step& step : steps)
    {
        target.setPosition(step.target, 0);
        entity.frameUpdate();
        EXPECT_VEC_NEAR(entity.getPosition(0), step.after.getX(), step.after.getY(), 1e-4f);
    }
}

TEST_F(EntityTest, SteeringOfAHundredthOrLessOnlyFollowsTheBody)
{
    struct Case
    {
        float weight;
        float velocity;
    };
    // A Seek along x weighted w steers (w, 0); the push is w times the maximum speed of 100.
    const Case cases[] = {{0.f, 3.f}, {0.005f, 3.f}, {0.01f, 3.f}, {0.011f, 4.1f}};
    // The limit itself still counts as no steering: 0.01 leaves the velocity at 3, while 0.011
    // adds 0.011 * 100 = 1.1 and gives 4.1.
    for (const Case& c : cases)
    {
        Entity entity;
        DynamicObject* ball = giveBall(entity, 100.f);
        ball->setLinearVelocity(vec(3.f, 0.f));
        entity.addBehavior(new Seek(vec(50.f, 0.f), 1.f, 5.f), c.weight);
        mivop::BoundingShape* shape = nullptr;
        ball->getBoundingShape(shape);
        shape->setAngle(30.f);
        ball->setPosition(vec(7.f, 8.f), true);
        // The world is not stepped here, so the velocity moves nothing and the sprite must end up
        // exactly where the body was put. Its rotation comes from the body's shape, even when
        // there is no steering.
        entity.frameUpdate();
        EXPECT_NEAR(ball->getLinearVelocity().getX(), c.velocity, 1e-4f) << c.weight;
        EXPECT_EQ(entity.getPosition(0), vec(7.f, 8.f)) << c.weight;
        EXPECT_FLOAT_EQ(entity.getRotation(), 30.f) << c.weight;
    }
}

TEST_F(EntityTest, PositionsAreWorldOrLocalToTheOwningMap)
{
    mivom::Map map;
    map.setPosition(100.f, 50.f);
    struct Case
    {
        bool inMap;
        Vector2<float> given;
        int mode;
        Vector2<float> world, local;
    };
    // Mode 1 takes the position as local to the map, modes 0 and 2 as world. With the map at (100,
    // 50), local (10, 10) is world (110, 60). Without a map the two are the same.
    const Case cases[] = {
        {true, {10.f, 10.f}, 1, {110.f, 60.f}, {10.f, 10.f}},
        {true, {110.f, 60.f}, 0, {110.f, 60.f}, {10.f, 10.f}},
        {true, {110.f, 60.f}, 2, {110.f, 60.f}, {10.f, 10.f}},
        {false, {10.f, 10.f}, 1, {10.f, 10.f}, {10.f, 10.f}},
        {false, {10.f, 10.f}, 0, {10.f, 10.f}, {10.f, 10.f}},
    };
    for (const Case& c : cases)
    {
        for (bool withBody : {false, true})
        {
            Entity entity;
            if (withBody)
                entity.setPhysicObject(ballAt(1.f, 0.f, 0.f));
            // The parent has to be set before the position, since a local position is turned into
            // a world one through the map.
            entity.setParent(c.inMap ? &map : nullptr);
            entity.setPosition(c.given, c.mode);
            EXPECT_EQ(entity.getPosition(0), c.world) << c.mode << withBody;
            EXPECT_EQ(entity.getPosition(1), c.local) << c.mode << withBody;
            EXPECT_EQ(entity.getCurrentPosition(0), c.world) << c.mode << withBody;
            EXPECT_EQ(entity.getCurrentPosition(1), c.local) << c.mode << withBody;
            if (withBody)
            {
                // The body holds world coordinates whichever way the position was given, because
                // the physics world knows no maps.
                EXPECT_EQ(entity.getPhysicObject()->getPosition(), c.world) << c.mode;
            }
        }
    }
}

TEST_F(EntityTest, TheFrameStepFollowsTheWorldsCloneOfItsBody)
{
    // The world holds a clone of the body under the same group and object id, as a map puts
    // its layers' bodies there.
    Entity* entity = new Entity();
    DynamicObject* own = ballAt(1.f, 0.f, 0.f);
    own->setMaxSpeed(10.f);
    own->setValue("PhysicGroupId", "3");
    entity->setPhysicObject(own);
    mivop::PhysicObject* clone = own->clone();
    // The group alone does not identify the live body; the clone needs the object id of the
    // entity's own body as well.
    clone->setObjectId(own->getObjectId());
    group(3)->addObject(clone);
    clone->setPosition(vec(5.f, 5.f), true);
    entity->addBehavior(new Seek(vec(5.f, 100.f), 1.f, 5.f), 1.f);

    // Own body and clone are put in different places on purpose, so that the checks can tell which
    // of them the frame step used. From (5, 5) the target lies straight along y, hence the
    // velocity (0, 10) at the clone's maximum speed.
    entity->setPosition(vec(5.f, 5.f), 0);
    own->setPosition(vec(0.f, 0.f), true);
    entity->frameUpdate();
    EXPECT_EQ(clone->getLinearVelocity(), vec(0.f, 10.f)) << "the clone is steered";
    EXPECT_EQ(own->getLinearVelocity(), vec(0.f, 0.f));
    EXPECT_EQ(entity->getPosition(0), vec(5.f, 5.f)) << "the sprite stands on the clone";
    EXPECT_EQ(own->getPosition(), vec(0.f, 0.f)) << "placing the sprite leaves the own body alone";

    // Deleting the entity takes its clone out of the world too.
    delete entity;
    EXPECT_TRUE(group(3)->getObjects().empty());

    // A body of the world that does not move is no live body: the entity's own is used.
    Entity still;
    DynamicObject* body = ballAt(1.f, 0.f, 0.f);
    body->setValue("PhysicGroupId", "4");
    still.setPhysicObject(body);
    mivop::ColliderObject* wall = physics_test::wallAt(2.f, 2.f, 9.f, 9.f);
    // The wall takes the same group and object id as the body, so a lookup by ids would find it;
    // its type is what rules it out.
    wall->setObjectId(body->getObjectId());
    group(4)->addObject(wall);
    still.addBehavior(new Seek(vec(-100.f, 0.f), 1.f, 5.f), 1.f);
    still.frameUpdate();
    // No maximum speed was set on this body, so the push to the left is as large as its default
    // maximum, 1e9.
    EXPECT_EQ(body->getLinearVelocity(), vec(-1e9f, 0.f));
    EXPECT_EQ(still.getPosition(0), vec(0.f, 0.f));
}

TEST_F(EntityTest, ACopyClonesMindAndBodyButNotGroupOrForceSteering)
{
    Entity entity;
    Seek* seek = new Seek(vec(1.f, 0.f), 1.f, 5.f);
    entity.addBehavior(seek, 2.f);
    DynamicObject* body = giveBall(entity, 30.f);
    entity.setSpeed(5.f);
    entity.setSteeringAsForce(true);
    mivom::EntityGroup holder;
    // Set directly and not through addEntity, because a group deletes the entities it holds and
    // this one is on the stack.
    entity.setGroup(&holder);

    std::unique_ptr<Entity> copy(entity.clone());
    EXPECT_EQ(copy->getGroup(), nullptr);
    EXPECT_FALSE(copy->isSteeringAsForce());
    EXPECT_EQ(copy->getSpeed(), 5.f);
    ASSERT_NE(copy->getMind(), nullptr);
    EXPECT_NE(copy->getMind(), entity.getMind());
    ASSERT_EQ(copy->getMind()->getBehaviorCount(), 1);
    EXPECT_EQ(copy->getMind()->getActiveBehaviors()[0].first, 2.f);
    EXPECT_NE(copy->getMind()->getActiveBehaviors()[0].second, seek);
    ASSERT_NE(copy->getPhysicObject(), nullptr);
    EXPECT_NE(copy->getPhysicObject(), body);
    EXPECT_EQ(copy->getPhysicObject()->getMaxSpeed(), 30.f);
    EXPECT_EQ(copy->getPhysicObject()->getOwner(), copy.get());
    // holder is declared after entity and is destroyed first, so the pointer to it is cleared
    // while it is still valid.
    entity.setGroup(nullptr);

    // Behaviours through the entity; removals without a Mind give nothing.
    Entity plain;
    EXPECT_EQ(plain.removeBehaviorByName("SeekBehavior").second, nullptr);
    plain.clearBehaviors();
    EXPECT_EQ(plain.getMind(), nullptr);
    // The first behaviour creates the Mind that the calls above did without. The second
    // setBehavior replaces this Seek instead of joining it, so the count stays at 1.
    plain.setBehavior(new Seek(Vector2<float>(), 1.f, 5.f), 1.f);
    Seek* replacement = new Seek(Vector2<float>(), 2.f, 5.f);
    plain.setBehavior(replacement, 3.f);
    ASSERT_EQ(plain.getMind()->getBehaviorCount(), 1);
    const std::pair<float, mivom::Behavior*> taken = plain.removeBehavior(replacement);
    EXPECT_EQ(taken.first, 3.f);
    EXPECT_EQ(taken.second, replacement);
    // Removing a behaviour hands it back to the caller together with its weight, so the entity no
    // longer deletes it.
    delete replacement;
}

TEST_F(EntityTest, RemovingTheBodyLeavesTheWorldWhenDestroyed)
{
    Entity entity;
    DynamicObject* kept = giveBall(entity, 10.f);
    // With false the entity just lets go of the body, which stays in its physics group and can be
    // given back, as happens below. With true the body is destroyed and leaves the group too, so
    // kept must not be used after that call.
    entity.removePhysicObject(false);
    EXPECT_EQ(entity.getPhysicObject(), nullptr);
    EXPECT_EQ(group(1)->getObject(kept->getObjectId()), kept) << "the caller keeps the body";

    entity.setPhysicObject(kept);
    entity.removePhysicObject(true);
    EXPECT_TRUE(group(1)->getObjects().empty());
    EXPECT_EQ(entity.getPhysicObject(), nullptr);
}

TEST_F(EntityTest, ASecondBodyBlockReplacesTheFirstAndDeletesIt)
{
    // Read as items ("DynamicObject N {") or as nested blocks among the sprite's keys.
    const char* bodies[] = {
        "DynamicObject 0 {\nmaxSpeed 5\n}\nDynamicObject 1\n{\nmaxSpeed 7\n}\n}\n",
        "{\nDynamicObject {\nmaxSpeed 5\n}\nDynamicObject {\nmaxSpeed 7\n}\n}\n",
        "position { x 1 y 2 }\nDynamicObject\n{\nmaxSpeed 5\n}\nDynamicObject\n{\nmaxSpeed 7\n}\n}\n",
    };
    // The two blocks in each text differ in maximum speed, so 7 shows that the later one won. The
    // owner is checked as well, since a replaced body must leave the new one tied to this entity.
    for (const char* body : bodies)
    {
        std::unique_ptr<Entity> entity = readEntity(body);
        EXPECT_EQ(maxSpeedOf(*entity), 7.f) << body;
        EXPECT_EQ(entity->getPhysicObject()->getOwner(), entity.get());
    }
}

TEST_F(EntityTest, TheBlockReaderStopsAtTheEndOfItsInput)
{
    struct Case
    {
        const char* body;
        float maxSpeed;
        Vector2<float> position;
    };
    const Case cases[] = {
        {"", -1.f, {0.f, 0.f}},
        {"Sprite", -1.f, {0.f, 0.f}},
        {"Sprite 0", -1.f, {0.f, 0.f}},
        {"Sprite 0 nothing position { x 3 y 3 } }", -1.f, {3.f, 3.f}},
        {"Sprite 0 {\nposition { x 2", -1.f, {2.f, 0.f}},
        {"DynamicObject 3", -1.f, {0.f, 0.f}},
        {"DynamicObject 3 {\nmaxSpeed 4\n", 4.f, {0.f, 0.f}},
        {"position { x 1", -1.f, {1.f, 0.f}},
    };
    // A body is made once its opening brace has been read: "DynamicObject 3" alone gives none,
    // while the unclosed block keeps its speed of 4. Values read before the input ends stay, as x
    // 2 does with y at 0. Without a brace after "Sprite 0", the words that follow are read as
    // keys, and the unknown one is passed over.
    for (const Case& c : cases)
    {
        std::unique_ptr<Entity> entity = readEntity(c.body);
        EXPECT_EQ(maxSpeedOf(*entity), c.maxSpeed) << c.body;
        EXPECT_EQ(entity->getPosition(1), c.position) << c.body;
    }
}
