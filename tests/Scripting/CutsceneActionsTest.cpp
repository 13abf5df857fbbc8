/*
 * Runs cutscene actions on real entities, maps, events and stats, and checks their effect and the
 * frame in which they finish. The fixture registers an entity as "hero", the name by which blocks
 * find it. Tests build a cutscene with read() or play(), and runToEnd() alternates entity steps
 * with cutscene updates and returns the number of frames. Entities, maps and stats are reached
 * through singletons, which TearDown takes apart in a fixed order so that nothing carries over to
 * the next test. Many tests loop over a table of cases on the same hero, so each case first resets
 * what the previous one changed.
 */
#include <gtest/gtest.h>

#include <SFML/Window/Context.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Core/EngineEventType.h"
#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventObserver.h"
#include "World/MapManager.h"
#include "Core/ObjectRegistry.h"
#include "Core/SFMLManager.h"
#include "Core/StatManager.h"
#include "Graphics/CameraShake.h"
#include "Graphics/DrawingSupport.h"
#include "Resources/AnimationState.h"
#include "Resources/DataManager.h"
#include "Physics/DynamicObject.h"
#include "Scripting/Action.h"
#include "Scripting/ActionBreak.h"
#include "Scripting/ActionChangeEntityPosition.h"
#include "Scripting/ActionEntitySeek.h"
#include "Scripting/Cutscene.h"
#include "Scripting/FiniteStateMachine.h"
#include "Scripting/Mind.h"
#include "Scripting/Seek.h"
#include "World/Entity.h"
#include "World/Map.h"
#include "World/MapLayer.h"
#include "support/CaptureReports.h"
#include "support/Display.h"

using mivom::Cutscene;
using mivom::Entity;
using mivom::ObjectRegistry;
using mivop::Vector2;

// What each action does to entities, maps, the camera's and the controller's listeners and
// the stats, through cutscenes read from their blocks; and the actions that can never
// finish giving up with one line.

namespace
{
    // Given to the SFML manager and also to Cutscene::update(), so entities, whose frameUpdate()
    // takes no time, and cutscenes advance by the same step.
    const float frameTime = 0.02f;

    /// An entity that is also a state machine.
    class MachineEntity : public Entity, public mivom::FiniteStateMachine
    {
    public:
        // Nothing to do on a state event: the test reads the states from the machine itself.
        void onStateEvent(unsigned char, unsigned char) override {}
    };

    /// Records the engine events of the types it is registered for on the event manager.
    class Listener : public mivom::EventObserver
    {
    public:
        explicit Listener(std::vector<int> types)
        {
            // The loop reads the constructor's parameter, which hides the member of the same name;
            // the member starts empty and is filled by onEvent().
            for (int type : types)
                mivom::EventManager::getInstance()->addObserver(type, this);
        }

        void onEvent(mivom::Event* event) override
        {
            types.push_back(event->getType());
            senders.push_back(event->getSender());
            // data is untyped, so the cast is valid only for this event type. The record keeps a
            // copy and does not depend on how long the event's data lives.
            if (event->getType() == mivom::CameraShakeRequested)
                shakes.push_back(*static_cast<mivom::CameraShake*>(event->data));
        }

        // types and senders grow together, so one index means the same event in both; shakes has
        // entries for shake requests only.
        std::vector<int> types;
        std::vector<mivom::EventObservable*> senders;
        std::vector<mivom::CameraShake> shakes;
    };

    class CutsceneActionsTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            mivom::SFMLManager::getInstance()->setFrameTime(frameTime);
            // The registry gets a pointer to a member of the fixture, which TearDown makes good by
            // killing the registry before the fixture goes.
            ObjectRegistry::getInstance()->add("hero", &hero);
        }

        void TearDown() override
        {
            // A layer owns what it holds: the test's own hero leaves it before the maps go.
            if (mivom::MapLayer* layer = hero.getLayer())
                layer->removeSprite(&hero);
            for (const std::unique_ptr<mivom::Map>& map : maps)
                mivom::MapManager::getInstance()->unregisterMap(map->getId());
            mivom::MapManager::kill();
            ObjectRegistry::kill();
            mivom::StatManager::kill();
            // The hero outlives this function, so its animation states are dropped before the data
            // manager that supplies the animations.
            hero.clearAnimationStates();
            mivom::DataManager::kill();
            mivom::EventManager::kill();
            mivom::SFMLManager::kill();
        }

        /// A cutscene of the block body (the words after "Cutscene" and "{").
        std::unique_ptr<Cutscene> read(const std::string& body)
        {
            std::unique_ptr<Cutscene> cutscene(new Cutscene());
            // Adds the brace that closes the cutscene, so callers write only its actions.
            std::istringstream stream(body + "\n}\n");
            cutscene->readBody(stream);
            return cutscene;
        }

        /// The same, played.
        std::unique_ptr<Cutscene> play(const std::string& body)
        {
            std::unique_ptr<Cutscene> cutscene = read(body);
            cutscene->play();
            return cutscene;
        }

        /// Frames of the entities' step then the cutscene's update, until it has finished;
        /// their number (limit + 1 when it never finishes).
        int runToEnd(Cutscene& cutscene, std::vector<Entity*> entities = {}, int limit = 200)
        {
            for (int frame = 1; frame <= limit; ++frame)
            {
                // Entities step first, so an action sees the positions and animations of the
                // current frame. An arrival or an animation's end is then noticed in the same
                // frame and not one later.
                for (Entity* entity : entities)
                    entity->frameUpdate();
                cutscene.update(frameTime);
                if (cutscene.isFinished())
                    return frame;
            }
            // One more than the limit cannot be mistaken for finishing in the last allowed frame.
            return limit + 1;
        }

        /// A map of that id at that world position, registered with the map manager.
        mivom::Map* addMap(int id, float x, float y)
        {
            // The vector holds pointers, so the raw pointers given out stay valid when it grows.
            maps.emplace_back(new mivom::Map(id));
            maps.back()->setPosition(x, y);
            mivom::MapManager::getInstance()->registerMap(maps.back().get());
            return maps.back().get();
        }

        /// Puts the hero into the map at the world position.
        void place(mivom::Map* map, float x, float y)
        {
            hero.setParent(map);
            // The 0 matches the one in worldPosition(), so the position set and the position read
            // back use the same coordinates.
            hero.setPosition(Vector2<float>(x, y), 0);
        }

        Entity hero;
        // Declared after hero and therefore destroyed before it, which is why the hero has to
        // leave its layer in TearDown.
        std::vector<std::unique_ptr<mivom::Map>> maps;
    };

    Vector2<float> worldPosition(const Entity& entity)
    {
        return entity.getPosition(0);
    }
}

TEST_F(CutsceneActionsTest, ChangeVelocitySetsOnlyTheComponentsItNames)
{
    struct Case
    {
        const char* keys;
        float maxSpeed;
        Vector2<float> expected;
    };
    // A component that is not named keeps its value from (5, -1), and naming none still finishes.
    // In the fourth case (4, 3) has length 5, so a maximum of 2.5 halves it to (2, 1.5); the limit
    // is applied once, after both components are in place.
    const Case cases[] = {
        {"y_component 3", 1e9f, Vector2<float>(5.f, 3.f)},
        {"x_component 4", 1e9f, Vector2<float>(4.f, -1.f)},
        {"x_component 4 y_component 3", 1e9f, Vector2<float>(4.f, 3.f)},
        {"x_component 4 y_component 3", 2.5f, Vector2<float>(2.f, 1.5f)},
        {"", 1e9f, Vector2<float>(5.f, -1.f)},
    };
    for (const Case& c : cases)
    {
        mivop::DynamicObject* body = new mivop::DynamicObject();
        body->setLinearVelocity(Vector2<float>(5.f, -1.f));
        body->setMaxSpeed(c.maxSpeed);
        hero.setPhysicObject(body);
        std::unique_ptr<Cutscene> cutscene =
            play(std::string("ActionEntityChangeVelocity { entityName hero ") + c.keys + " }");
        EXPECT_EQ(runToEnd(*cutscene), 1) << c.keys;
        EXPECT_FLOAT_EQ(body->getLinearVelocity().getX(), c.expected.getX()) << c.keys;
        EXPECT_FLOAT_EQ(body->getLinearVelocity().getY(), c.expected.getY()) << c.keys;
        // body is not read past this call, and the next case gives the hero a new one.
        hero.removePhysicObject(true);
    }
}

TEST_F(CutsceneActionsTest, ChangeStateWaitsWhileTheMachineHoldsTheState)
{
    MachineEntity guard;
    ObjectRegistry::getInstance()->add("guard", &guard);
    for (bool waits : {false, true})
    {
        // Removes the state left by the first pass, so the second one starts from an empty
        // machine.
        guard.clearStates();
        std::unique_ptr<Cutscene> cutscene = play(std::string("ActionEntityChangeState { entityName guard state 3 ") +
                                                  "isDoneWhenLeaveState " + (waits ? "1" : "0") + " }");
        // Playing only requests the state; the machine enters it in its own next update.
        EXPECT_EQ(guard.getPendingState(), 3) << waits;

        // Each frame: what the machine's owner does, then the cutscene's update.
        std::vector<unsigned char> statuses;
        // One entry per frame. The waiting action holds through "leave", because the state is then
        // leaving but still present, and it finishes in frame 4, when the next update has dropped
        // it. The other finishes in frame 1.
        const std::vector<const char*> frames = {"update", "update", "leave", "update", "update"};
        int finishedAt = 0;
        for (std::size_t frame = 0; frame < frames.size() && !finishedAt; ++frame)
        {
            // The other branch names FiniteStateMachine explicitly, so it steps the state machine
            // alone and not the entity.
            if (std::string(frames[frame]) == "leave")
                guard.leaveState(3);
            else
                guard.FiniteStateMachine::update();
            // Read before the cutscene's update, so it is the status the action is about to see.
            statuses.push_back(guard.getStateStatus(3));
            cutscene->update(frameTime);
            if (cutscene->isFinished())
                finishedAt = static_cast<int>(frame) + 1;
        }
        // Entered and active in one update, active, leaving, then dropped.
        EXPECT_EQ(finishedAt, waits ? 4 : 1) << waits;
        if (waits)
        {
            EXPECT_EQ(statuses, (std::vector<unsigned char>{mivom::FsmStateActive, mivom::FsmStateActive,
                                                            mivom::FsmStateLeaving, mivom::FsmStateAbsent}));
        }
    }
}

TEST_F(CutsceneActionsTest, FlipSetsBothFlipsWithOrWithoutAnEntity)
{
    struct Case
    {
        const char* block;
        bool flipX, flipY;
    };
    // A flip that is not named counts as 1, as the first two cases show. An unknown entity leaves
    // the hero untouched and still finishes in one frame.
    const Case cases[] = {
        {"ActionEntityFlip { entityName hero }", true, true},
        {"ActionEntityFlip { entityName hero flipX 0 }", false, true},
        {"ActionEntityFlip { entityName hero flipX 1 flipY 0 }", true, false},
        {"ActionEntityFlip { entityName nobody flipX 1 flipY 1 }", false, false},
    };
    testing_support::CaptureReports reports;
    for (const Case& c : cases)
    {
        // Cleared for each case, so a flip left over from the previous one cannot pass for a new
        // one.
        hero.setFlipX(false);
        hero.setFlipY(false);
        std::unique_ptr<Cutscene> cutscene = play(c.block);
        EXPECT_EQ(runToEnd(*cutscene), 1) << c.block;
        EXPECT_EQ(hero.isFlipX(), c.flipX) << c.block;
        EXPECT_EQ(hero.isFlipY(), c.flipY) << c.block;
    }
    EXPECT_EQ(reports.str(), "") << "a flip finishes in any case";
}

TEST_F(CutsceneActionsTest, SeekWalksToItsTargetAndTakesOnlyItsOwnBehaviourBack)
{
    // frames is 0 for a case that checks only the target and does not walk.
    struct Case
    {
        const char* basis;
        Vector2<float> target;
        int frames;
    };
    // The hero stands at (110, 50) in a map at (100, 50) and walks 2 pixels a frame (100 a
    // second); it has arrived once it is closer than half the activate distance of 4.
    const Case cases[] = {
        {"LOCAL", Vector2<float>(130.f, 50.f), 11},
        {"WORLD", Vector2<float>(30.f, 0.f), 0},
    };
    // The map's position is what tells the two bases apart: (30, 0) becomes (130, 50) as LOCAL and
    // stays as it is as WORLD.
    mivom::Map* map = addMap(1, 100.f, 50.f);
    // A behaviour the action did not add. It must survive each run, and added with 0 it does not
    // pull the hero off its way.
    mivom::Seek* other = new mivom::Seek(Vector2<float>(-500.f, 0.f), 1.f, 5.f);
    hero.addBehavior(other, 0.f);
    for (const Case& c : cases)
    {
        std::unique_ptr<Cutscene> cutscene =
            read(std::string("ActionEntitySeek { entityName hero Seek { currentTarget { x 30 y 0 } activateDistance 4 }") +
                 " destinationBasis " + c.basis + " }");
        // The reference is into the cutscene's own action, so it is good only while this cutscene
        // lives. A different action type would make the cast throw.
        auto& action = dynamic_cast<mivom::ActionEntitySeek&>(*cutscene->getActions()[0]);
        // The hero has to be in the map before the cutscene plays, since the local target is
        // turned into a world one at that moment.
        place(map, 110.f, 50.f);
        cutscene->play();
        ASSERT_NE(action.getActiveSeek(), nullptr) << c.basis;
        EXPECT_EQ(action.getActiveSeek()->getTargetPosition().getX(), c.target.getX()) << c.basis;
        EXPECT_EQ(action.getActiveSeek()->getTargetPosition().getY(), c.target.getY()) << c.basis;
        // The action hands out a copy. If it shifted the block's own Seek, every replay would add
        // the map's offset again, giving 230 after 130.
        EXPECT_EQ(action.getSeek()->getTargetPosition().getX(), 30.f) << "the block's Seek is not handed out";
        if (!c.frames)
        {
            // Ends the case without a walk; the target has already been checked.
            cutscene->interrupt();
            continue;
        }

        // Twice: a replay hands out a new Seek and walks again.
        for (int run = 0; run < 2; ++run)
        {
            place(map, 110.f, 50.f);
            // The first run restarts a cutscene that is still playing, the second one that has
            // finished. The behaviour count below shows that neither leaves a Seek behind.
            cutscene->play();
            // The way is 20 pixels, or ten steps of 2. After the ninth the distance is exactly 2,
            // which is not closer than 2; the tenth lands on the target and the eleventh frame
            // notices the arrival.
            EXPECT_EQ(runToEnd(*cutscene, {&hero}), c.frames) << c.basis << " run " << run;
            EXPECT_EQ(worldPosition(hero).getX(), c.target.getX());
            EXPECT_EQ(worldPosition(hero).getY(), c.target.getY());
            EXPECT_EQ(action.getActiveSeek(), nullptr);
            ASSERT_EQ(hero.getMind()->getBehaviorCount(), 1) << "only the action's own Seek goes";
            EXPECT_EQ(hero.getMind()->getActiveBehaviors()[0].second, other);
        }
    }
}

TEST_F(CutsceneActionsTest, SeekSwitchesGravityOffWhileItRunsAndFacesItsMotion)
{
    // Both settings are needed: a Seek that simply switched gravity on at its end would pass with
    // true and fail with false.
    for (bool gravity : {true, false})
    {
        mivop::DynamicObject* body = new mivop::DynamicObject();
        body->setUsesGravity(gravity);
        hero.setPhysicObject(body);
        hero.setSpeed(50.f);
        hero.setPosition(Vector2<float>(0.f, 0.f), 0);
        std::unique_ptr<Cutscene> cutscene = play(
            "ActionEntitySeek { entityName hero Seek { currentTarget { x -40 y 30 } activateDistance 4 } "
            "noGravity flipLookX 1 flipLookY 1 }");
        // One step gives the hero a motion before the action looks at it. The target (-40, 30)
        // lies towards negative x and positive y, so exactly one flip is expected.
        hero.frameUpdate();
        cutscene->update(frameTime);
        EXPECT_FALSE(body->isUsingGravity()) << gravity;
        EXPECT_TRUE(hero.isFlipX()) << "moving towards negative x";
        EXPECT_FALSE(hero.isFlipY()) << "moving towards positive y";

        // There: the body's own setting comes back.
        hero.setPosition(Vector2<float>(-40.f, 30.f), 0);
        hero.frameUpdate();
        cutscene->update(frameTime);
        EXPECT_TRUE(cutscene->isFinished());
        // Must equal the value set before the Seek started, whichever it was.
        EXPECT_EQ(body->isUsingGravity(), gravity);
        hero.removePhysicObject(true);
    }
}

TEST_F(CutsceneActionsTest, ChangeAnimationPlaysTheNamedAnimationAsTheBlockSays)
{
    REQUIRE_DISPLAY();
    // Declared before the animation is made, since its images need a GL context, and it lasts
    // until the end of the test.
    sf::Context gl;
    // Three frames of 100 ms, played once.
    drawing::makeSolidAnimation("wave", {sf::Color::Red, sf::Color::Green, sf::Color::Blue}, 1);
    struct Case
    {
        const char* keys;
        bool reverse;
        int startFrame, endFrame, loops;
    };
    // -1 stands for a bound that is not set. The third case gives the same state as the first:
    // startFrame 0 is taken as not set, and loops 0 leaves the animation's own single loop.
    const Case cases[] = {
        {"", false, -1, -1, 1},
        {"startFrame 1 endFrame 2 loops 3 reverse 1", true, 1, 2, 3},
        {"startFrame 0 endFrame -1 loops 0 reverse 0", false, -1, -1, 1},
    };
    for (const Case& c : cases)
    {
        // Without this the state could be the one of the previous case.
        hero.clearAnimationStates();
        std::unique_ptr<Cutscene> cutscene =
            play(std::string("ActionChangeEntityAnimation { entityName hero animationName wave ") + c.keys + " }");
        const mivom::AnimationState* state = hero.getAnimationState();
        ASSERT_NE(state, nullptr) << c.keys;
        EXPECT_EQ(hero.getAnimationName(), "wave");
        EXPECT_EQ(state->isReverse(), c.reverse) << c.keys;
        EXPECT_EQ(state->getStartFrame(), c.startFrame) << c.keys;
        EXPECT_EQ(state->getEndFrame(), c.endFrame) << c.keys;
        EXPECT_EQ(state->getLoops(), c.loops) << c.keys;
        EXPECT_TRUE(state->isPlaying()) << c.keys;
        EXPECT_EQ(runToEnd(*cutscene), 1) << "without waiting, " << c.keys;
    }

    // Waiting: finished in the frame in which the animation has stopped.
    hero.clearAnimationStates();
    std::unique_ptr<Cutscene> cutscene =
        play("ActionChangeEntityAnimation { entityName hero animationName wave waitAnimationEnd 1 }");
    // 0 means not yet, as frames are counted from 1; finishedAt works alike and also ends the
    // loop.
    int stoppedAt = 0;
    int finishedAt = 0;
    for (int frame = 1; frame <= 100 && !finishedAt; ++frame)
    {
        hero.frameUpdate();
        // Noted before the cutscene's update, so equal numbers mean that the action reacts in the
        // very frame of the stop. The first image needs six updates to pass 100 ms, but the
        // surplus 20 ms carries over, so the next two need five each.
        if (!stoppedAt && !hero.getAnimationState()->isPlaying())
            stoppedAt = frame;
        cutscene->update(frameTime);
        if (cutscene->isFinished())
            finishedAt = frame;
    }
    // 20 ms a frame: each 100 ms frame is left in the update that takes it past 100 ms, the
    // 6th, 11th and 16th, and leaving the last one ends the only loop.
    EXPECT_EQ(stoppedAt, 16);
    EXPECT_EQ(finishedAt, stoppedAt);
}

TEST_F(CutsceneActionsTest, ChangePositionFindsItsMapByIdWhenItStarts)
{
    mivom::Map* home = addMap(1, 100.f, 50.f);
    addMap(2, 1000.f, 500.f);
    struct Case
    {
        const char* keys;
        int mapId;
        Vector2<float> world;
    };
    // Without a basis the position is relative to the map: (20, 30) in map 1 at (100, 50) gives
    // (120, 80), and in map 2 (1020, 530). No map has id 9, so the hero stays in its own map and
    // the offset is that map's.
    const Case cases[] = {
        {"destinationBasis WORLD", 1, Vector2<float>(20.f, 30.f)},
        {"", 1, Vector2<float>(120.f, 80.f)},
        {"destinationMap 2", 2, Vector2<float>(1020.f, 530.f)},
        {"destinationMap 2 destinationBasis WORLD", 2, Vector2<float>(20.f, 30.f)},
        {"destinationMap 9", 1, Vector2<float>(120.f, 80.f)},
    };
    for (const Case& c : cases)
    {
        // Played twice: the map's offset is not added again.
        std::unique_ptr<Cutscene> cutscene = play(
            std::string("ActionChangeEntityPosition { entityName hero destinationPosition { x 20 y 30 } ") + c.keys + " }");
        for (int run = 0; run < 2; ++run)
        {
            // Sends the hero back to map 1 before each run, because a block without a usable
            // destinationMap works with the map the hero is in. The play() above started the
            // cutscene wherever the previous case had left it; the one below starts it over from
            // here.
            place(home, 0.f, 0.f);
            cutscene->play();
            EXPECT_EQ(runToEnd(*cutscene), 1);
            ASSERT_NE(hero.getParent(), nullptr) << c.keys;
            EXPECT_EQ(hero.getParent()->getId(), c.mapId) << c.keys;
            EXPECT_EQ(worldPosition(hero).getX(), c.world.getX()) << c.keys << " run " << run;
            EXPECT_EQ(worldPosition(hero).getY(), c.world.getY()) << c.keys << " run " << run;
        }
    }

    // A map loaded after the cutscene was read is found; one unloaded since is not used.
    std::unique_ptr<Cutscene> later = play("ActionChangeEntityPosition { entityName hero destinationMap 3 }");
    // Map 2 is still registered at this first play, so a map remembered from then would be wrongly
    // reused later.
    std::unique_ptr<Cutscene> gone = play("ActionChangeEntityPosition { entityName hero destinationMap 2 }");
    addMap(3, 7.f, 7.f);
    // The map object itself stays alive in maps; only the manager no longer finds it by id.
    mivom::MapManager::getInstance()->unregisterMap(2);
    place(home, 0.f, 0.f);
    later->play();
    runToEnd(*later);
    EXPECT_EQ(hero.getParent()->getId(), 3);
    // The block names no position, so the hero lands on the origin of map 3, at (7, 7).
    EXPECT_EQ(worldPosition(hero).getX(), 7.f);
    place(home, 0.f, 0.f);
    gone->play();
    runToEnd(*gone);
    // Map 2 cannot be found any more, so the hero remains in the map it was placed in.
    EXPECT_EQ(hero.getParent()->getId(), 1);
}

TEST_F(CutsceneActionsTest, BreakLastsUntilItsTimeHasRunOut)
{
    struct Case
    {
        float time;
        float dt;
        int updates;
    };
    // 0.5 s is not over after two updates of 0.2 (0.4) but is after the third (0.6). Four updates
    // of 0.25 reach 1 exactly, and that is enough. A zero or negative time still takes one update.
    const Case cases[] = {{0.5f, 0.2f, 3}, {0.f, 0.2f, 1}, {-1.f, 0.2f, 1}, {1.f, 0.25f, 4}};
    for (const Case& c : cases)
    {
        Cutscene cutscene;
        // The action is handed over to the cutscene and not deleted here.
        cutscene.addAction(new mivom::ActionBreak(c.time));
        for (int run = 0; run < 2; ++run)
        {
            // The second run gives the same count only if playing again restores the full time.
            cutscene.play();
            int updates = 0;
            // The cap turns a break that never ends into a failed count instead of an endless
            // loop.
            while (!cutscene.isFinished() && updates < 100)
            {
                cutscene.update(c.dt);
                ++updates;
            }
            EXPECT_EQ(updates, c.updates) << c.time << " run " << run;
        }
    }
}

TEST_F(CutsceneActionsTest, ShakeAndControllerPostTheirEventsOnce)
{
    // Registered before the cutscene plays, so an event posted as early as the start would be
    // recorded too.
    Listener listener({mivom::CameraShakeRequested, mivom::ControllerDisabled, mivom::ControllerEnabled});
    std::unique_ptr<Cutscene> cutscene = play(
        "ActionShakeCamera { shakeTime 0.5 frequency 10 maxXY { x 8 y 9 } }\n"
        "ActionEnableController { enable 0 }\nActionEnableController { enable yes }\nActionEnableController { enable 1 }");
    // Four actions take four frames, one each.
    EXPECT_EQ(runToEnd(*cutscene), 4);
    // "yes" is not read as true, so the third action posts a second ControllerDisabled.
    EXPECT_EQ(listener.types, (std::vector<int>{mivom::CameraShakeRequested, mivom::ControllerDisabled,
                                                mivom::ControllerDisabled, mivom::ControllerEnabled}));
    // The shake request carries no sender, whereas each controller event names the action that
    // posted it; the loop therefore starts at 1.
    EXPECT_EQ(listener.senders[0], nullptr);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(listener.senders[i], dynamic_cast<mivom::EventObservable*>(cutscene->getActions()[i]));
    ASSERT_EQ(listener.shakes.size(), 1u);
    EXPECT_EQ(listener.shakes[0].shakeTime, 0.5f);
    EXPECT_EQ(listener.shakes[0].frequency, 10);
    EXPECT_EQ(listener.shakes[0].maxXY.getY(), 9.f);
    // The block does not give this value, so it is the default.
    EXPECT_EQ(listener.shakes[0].amplificationR, 1.f);

    // Updated again after it finished, an action posts nothing more.
    cutscene->getActions()[0]->update(frameTime);
    EXPECT_EQ(listener.types.size(), 4u);
}

TEST_F(CutsceneActionsTest, SetStatSetsTheValueOfItsType)
{
    testing_support::CaptureReports reports;
    // The third block fails on its type, since "Int" is not "int", and the fourth on its value.
    // Both still finish in one frame and let the next action run.
    std::unique_ptr<Cutscene> cutscene = play(
        "ActionSetStat {\nstatType int\nstatSection \"intro scene\"\nstatName seen\nstatValue 3\n}\n"
        "ActionSetStat {\nstatType float\nstatSection progress\nstatName ratio\nstatValue 2.5\n}\n"
        "ActionSetStat {\nstatType Int\nstatSection progress\nstatName misspelt\nstatValue 1\n}\n"
        "ActionSetStat {\nstatType int\nstatSection progress\nstatName bad\nstatValue many\n}\n"
        "ActionSetStat {\nstatType int\nstatSection \"intro scene\"\nstatName seen\nstatValue 4\n}");
    EXPECT_EQ(runToEnd(*cutscene), 5);
    mivom::StatManager* stats = mivom::StatManager::getInstance();
    ASSERT_NE(stats->getValue<int>("intro scene", "seen"), nullptr);
    EXPECT_EQ(*stats->getValue<int>("intro scene", "seen"), 4) << "the second overwrites the first";
    ASSERT_NE(stats->getValue<float>("progress", "ratio"), nullptr);
    EXPECT_EQ(*stats->getValue<float>("progress", "ratio"), 2.5f);
    // findStat() takes no type, so a stat stored under a type other than int would be found as
    // well.
    EXPECT_EQ(stats->findStat("progress", "misspelt"), nullptr);
    EXPECT_EQ(stats->findStat("progress", "bad"), nullptr);
    // Compared as a whole: the unknown type is passed over without a line, and only the unreadable
    // value is reported.
    EXPECT_EQ(reports.str(), "ActionSetStat : int progress/bad not set, \"many\" is no int\n");
}

TEST_F(CutsceneActionsTest, AnActionThatCanNeverFinishGivesUpWithOneLine)
{
    // Registered as "ghost" with neither body nor animation, so a lookup by name succeeds and the
    // action fails on what the entity lacks.
    Entity bodiless;
    ObjectRegistry::getInstance()->add("ghost", &bodiless);
    struct Case
    {
        const char* block;
        const char* line;
    };
    // The blocks fail at different points: no name given, a name nobody has, or an entity or block
    // without the part the action needs. Each has its own reason in the line.
    const Case cases[] = {
        {"ActionEntityChangeVelocity { entityName nobody y_component 3 }",
         "Cutscene : action 1 (ActionEntityChangeVelocity) ends unfinished, no entity named nobody\n"},
        {"ActionEntityChangeVelocity { entityName ghost y_component 3 }",
         "Cutscene : action 1 (ActionEntityChangeVelocity) ends unfinished, entity ghost has no body\n"},
        {"ActionEntityChangeState { state 3 }",
         "Cutscene : action 1 (ActionEntityChangeState) ends unfinished, no entity\n"},
        {"ActionEntitySeek { entityName nobody Seek { } }",
         "Cutscene : action 1 (ActionEntitySeek) ends unfinished, no entity named nobody\n"},
        {"ActionEntitySeek { entityName ghost }",
         "Cutscene : action 1 (ActionEntitySeek) ends unfinished, no Seek to follow\n"},
        {"ActionChangeEntityAnimation { entityName nobody waitAnimationEnd 1 }",
         "Cutscene : action 1 (ActionChangeEntityAnimation) ends unfinished, no entity named nobody\n"},
        {"ActionChangeEntityAnimation { entityName ghost animationName none waitAnimationEnd 1 }",
         "Cutscene : action 1 (ActionChangeEntityAnimation) ends unfinished, entity ghost has no animation to "
         "wait for\n"},
    };
    for (const Case& c : cases)
    {
        // The break of no time shows that the cutscene goes on after the action gave up: one frame
        // for each of them makes 2.
        std::unique_ptr<Cutscene> cutscene = play(std::string(c.block) + " ActionBreak { time 0 }");
        testing_support::CaptureReports reports;
        EXPECT_EQ(runToEnd(*cutscene), 2) << c.block;
        const std::string lines = reports.str();
        // Skips anything reported ahead of the cutscene's line, while text after it would still
        // break the comparison. Without such a line, substr() throws and the test fails.
        EXPECT_EQ(lines.substr(lines.find("Cutscene ")), c.line) << c.block;
    }

    // A Seek taken out of the mind by someone else can never report the arrival either.
    std::unique_ptr<Cutscene> cutscene = play("ActionEntitySeek { entityName ghost Seek { currentTarget { x 900 y 0 } } }");
    // play() has already put the Seek into the mind, so the action started normally and loses it
    // only here.
    bodiless.clearBehaviors();
    testing_support::CaptureReports reports;
    // No break follows this time, so giving up in the first update also ends the cutscene.
    EXPECT_EQ(runToEnd(*cutscene), 1);
    EXPECT_EQ(reports.str(), "Cutscene : action 1 (ActionEntitySeek) ends unfinished, its Seek was taken from "
                             "entity ghost\n");
}
