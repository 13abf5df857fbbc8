/*
 * Drives a state machine through a subclass that logs its events as text, then compares that log
 * and the held states with what is expected. Entering and leaving send their event at once, while
 * becoming active, forgetting a left state and switching to a pending one wait for update().
 * Handlers may also call back into the machine in the middle of an update. Elapsed time comes from
 * the SFMLManager singleton, so the fixture sets its frame time before a test and destroys it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Core/SFMLManager.h"
#include "Scripting/FiniteStateMachine.h"

using mivom::FiniteStateMachine;

namespace
{
    // A quarter has an exact binary form, so one or two frames add up without rounding.
    const float frameTime = 0.25f;

    /// A machine that writes down every event it gets ("enter 3", "active 1", "leave 2")
    /// and lets a test react to them.
    class Recorder : public FiniteStateMachine
    {
    public:
        typedef std::function<void(Recorder&, unsigned char event, unsigned char state)> Reaction;

        void onStateEvent(unsigned char event, unsigned char state) override
        {
            // Indexed by the event value, so the order must follow the constants: 0 leaving, 1
            // active, 2 entering. Event 2 for state 3 is logged as "enter 3".
            static const char* const names[] = {"leave ", "active ", "enter "};
            log.push_back(names[event] + std::to_string(state));
            // The event is logged before the reaction runs, so events the reaction causes come
            // after it, as in "active 2", "enter 8". Calling an empty std::function would throw.
            if (reaction)
                reaction(*this, event, state);
        }

        /// The log since the last call, then emptied.
        std::vector<std::string> take()
        {
            std::vector<std::string> taken;
            taken.swap(log);
            return taken;
        }

        /// The held states with their statuses, as "state:status".
        std::vector<std::string> held() const
        {
            std::vector<std::string> states;
            // 255 is left out because that value stands for no pending state. Counting upwards
            // lists the states by number, whatever order they were entered in.
            for (int state = 0; state < 255; ++state)
                if (hasState(static_cast<unsigned char>(state)))
                    states.push_back(std::to_string(state) + ":" +
                                     std::to_string(getStateStatus(static_cast<unsigned char>(state))));
            return states;
        }

        std::vector<std::string> log;
        Reaction reaction;
    };

    typedef std::vector<std::string> Lines;

    class FiniteStateMachineTest : public ::testing::Test
    {
    protected:
        void SetUp() override { mivom::SFMLManager::getInstance()->setFrameTime(frameTime); }
        void TearDown() override { mivom::SFMLManager::kill(); }

        Recorder machine;
    };
}

TEST_F(FiniteStateMachineTest, AStateGoesThroughEnteringActiveAndLeaving)
{
    // One row of a sequence run on a single machine: each row starts from what the rows before it
    // left, so their order matters.
    struct Step
    {
        const char* name;
        std::function<void(Recorder&)> act;
        Lines events;
        Lines held;
    };
    const Step steps[] = {
        {"enter", [](Recorder& m) { m.enterState(4); }, {"enter 4"}, {"4:2"}},
        {"enter again", [](Recorder& m) { m.enterState(4); }, {}, {"4:2"}},
        {"first update: active, no event", [](Recorder& m) { m.update(); }, {}, {"4:1"}},
        {"second update", [](Recorder& m) { m.update(); }, {"active 4"}, {"4:1"}},
        {"leave", [](Recorder& m) { m.leaveState(4); }, {"leave 4"}, {"4:0"}},
        {"update forgets it", [](Recorder& m) { m.update(); }, {}, {}},
        {"leave an absent state", [](Recorder& m) { m.leaveState(4); }, {}, {}},
    };
    for (const Step& step : steps)
    {
        step.act(machine);
        EXPECT_EQ(machine.take(), step.events) << step.name;
        EXPECT_EQ(machine.held(), step.held) << step.name;
    }
    EXPECT_EQ(machine.getStateStatus(4), mivom::FsmStateAbsent);
}

TEST_F(FiniteStateMachineTest, APendingStateReplacesTheHeldOnesAtTheNextUpdate)
{
    // Entered as 2, 1 but left as 1, 2 further down: the events follow the state numbers, not the
    // order of entry.
    machine.enterState(2);
    machine.enterState(1);
    machine.update();
    machine.take();

    machine.setPendingState(9);
    // A second request overwrites the first, so 9 never sends an event.
    machine.setPendingState(3);
    EXPECT_EQ(machine.take(), Lines{}) << "nothing happens before the update";
    machine.update();
    EXPECT_EQ(machine.take(), (Lines{"leave 1", "leave 2", "enter 3"}));
    EXPECT_EQ(machine.held(), Lines{"3:1"}) << "active already, without an active event";
    // The switching update already counts its own frame for the new state: 0.25 after it, 0.5
    // after the next.
    EXPECT_FLOAT_EQ(machine.getTimeInState(3), frameTime);
    EXPECT_EQ(machine.getPendingState(), FiniteStateMachine::NoPendingState);

    machine.update();
    EXPECT_EQ(machine.take(), Lines{"active 3"});
    EXPECT_FLOAT_EQ(machine.getTimeInState(3), 2 * frameTime);
    EXPECT_EQ(machine.getTimeInState(1), 0.f);

    // 255 is no request.
    machine.setPendingState(FiniteStateMachine::NoPendingState);
    machine.update();
    EXPECT_EQ(machine.take(), Lines{"active 3"});
}

TEST_F(FiniteStateMachineTest, LeavingAndReenteringSendTheirEvents)
{
    // The text starts non-empty so that the later comparison with "" shows it was cleared on the
    // way.
    machine.setStateText("hello");
    machine.enterState(5);
    machine.enterState(6);
    machine.update();
    machine.take();

    machine.reenterState(5);
    EXPECT_EQ(machine.take(), Lines{"leave 5"}) << "held: a leaving event, nothing more";
    EXPECT_EQ(machine.getStateStatus(5), mivom::FsmStateActive);
    machine.reenterState(7);
    EXPECT_EQ(machine.take(), Lines{"enter 7"});

    machine.leaveState(6);
    EXPECT_EQ(machine.take(), Lines{"leave 6"});
    EXPECT_EQ(machine.getStateText(), "");
    EXPECT_TRUE(machine.hasState(6)) << "held until the next update";
    // Three things happen in this update: 5 sends its active event, 6 is forgotten, and 7, entered
    // just before, turns active silently.
    machine.update();
    EXPECT_EQ(machine.take(), Lines{"active 5"}) << "no active event once left";
    EXPECT_FALSE(machine.hasState(6));

    // Leaving marks the states and sends their events but keeps them held; the removals below drop
    // them at once, without an update.
    machine.leaveAllStates();
    EXPECT_EQ(machine.take(), (Lines{"leave 5", "leave 7"}));
    EXPECT_EQ(machine.held(), (Lines{"5:0", "7:0"}));
    machine.removeState(5);
    machine.clearStates();
    EXPECT_EQ(machine.take(), Lines{}) << "removals send nothing";
    EXPECT_EQ(machine.held(), Lines{});
}

TEST_F(FiniteStateMachineTest, HandlersMayChangeTheStatesWhileTheMachineVisitsThem)
{
    struct Case
    {
        const char* name;
        Recorder::Reaction reaction;
        Lines events;
        Lines held;
    };
    // States 1, 2 and 3 are active; the reaction runs on the active event of state 2.
    const auto on2 = [](std::function<void(Recorder&)> act) {
        return [act](Recorder& m, unsigned char event, unsigned char state) {
            if (event == mivom::FsmStateActive && state == 2)
                act(m);
        };
    };
    const Case cases[] = {
        {"removes itself", on2([](Recorder& m) { m.removeState(2); }), {"active 1", "active 2", "active 3"},
         {"1:1", "3:1"}},
        {"removes the next", on2([](Recorder& m) { m.removeState(3); }), {"active 1", "active 2"}, {"1:1", "2:1"}},
        {"clears them all", on2([](Recorder& m) { m.clearStates(); }), {"active 1", "active 2"}, {}},
        {"clears and enters", on2([](Recorder& m) {
             m.clearStates();
             m.enterState(8);
         }),
         {"active 1", "active 2", "enter 8"}, {"8:1"}},
        {"leaves itself", on2([](Recorder& m) { m.leaveState(2); }), {"active 1", "active 2", "leave 2", "active 3"},
         {"1:1", "2:0", "3:1"}},
        {"enters below and above", on2([](Recorder& m) {
             // State 0 lies behind the visit of state 2 and stays entering (2). State 9 lies
             // ahead, so the same update reaches it and makes it active (1).
             m.enterState(0);
             m.enterState(9);
         }),
         {"active 1", "active 2", "enter 0", "enter 9", "active 3"}, {"0:2", "1:1", "2:1", "3:1", "9:1"}},
    };
    for (const Case& c : cases)
    {
        Recorder recorder;
        for (unsigned char state : {1, 2, 3})
            recorder.enterState(state);
        // This update turns the states active without events, so the reaction set afterwards meets
        // its first active event in the next one.
        recorder.update();
        recorder.take();
        recorder.reaction = c.reaction;
        recorder.update();
        EXPECT_EQ(recorder.take(), c.events) << c.name;
        EXPECT_EQ(recorder.held(), c.held) << c.name;
    }

    // A leaving handler that removes a state still to be left during a switch.
    Recorder switching;
    for (unsigned char state : {1, 2})
        switching.enterState(state);
    // Clearing on the first leaving event takes state 2 away before its turn, so the switch must
    // not send "leave 2", yet still has to enter 4.
    switching.reaction = [](Recorder& m, unsigned char event, unsigned char state) {
        if (event == mivom::FsmStateLeaving && state == 1)
            m.clearStates();
    };
    switching.take();
    switching.setPendingState(4);
    switching.update();
    EXPECT_EQ(switching.take(), (Lines{"leave 1", "enter 4"}));
    EXPECT_EQ(switching.held(), Lines{"4:1"});
}

TEST_F(FiniteStateMachineTest, CopiesStartEmptyAndOwnersAreDestroyedThroughTheMachine)
{
    machine.enterState(1);
    machine.setPendingState(2);
    Recorder copy(machine);
    EXPECT_EQ(copy.held(), Lines{});
    EXPECT_EQ(copy.getPendingState(), FiniteStateMachine::NoPendingState);

    struct Owner : Recorder
    {
        explicit Owner(bool* destroyed) : destroyed(destroyed) {}
        ~Owner() override { *destroyed = true; }
        bool* destroyed;
        std::vector<int> payload = std::vector<int>(64);
    };
    bool destroyed = false;
    // Held by a base class pointer, so the delete reaches ~Owner, and with it the payload, through
    // the virtual destructor.
    FiniteStateMachine* owner = new Owner(&destroyed);
    delete owner;
    EXPECT_TRUE(destroyed);
}
