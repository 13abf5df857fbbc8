/*
 * Holds any number of states at once, each with a status and a running time, and announces changes
 * through onStateEvent. On each update, visit turns entering states active, sends active ones
 * their event and erases those that leaveState has marked. A pending request replaces the whole
 * set before the visits begin. The two maps share their keys, so an entry is added to or erased
 * from both together.
 */
#include "Scripting/FiniteStateMachine.h"

#include "Core/SFMLManager.h"

namespace mivom
{
    FiniteStateMachine::FiniteStateMachine() : pendingState(NoPendingState) {}

    // A copy takes nothing from its source: it holds no states and no pending request.
    FiniteStateMachine::FiniteStateMachine(const FiniteStateMachine&) : FiniteStateMachine() {}

    template <class Handle>
    void FiniteStateMachine::forEachState(Handle handle)
    {
        for (auto held = statuses.begin(); held != statuses.end();)
        {
            const unsigned char state = held->first;
            handle(state);
            // Looking up the next key, instead of advancing the iterator, lets the handler erase
            // states: with 2, 5 and 9 held, erasing 5 still leads on to 9.
            held = statuses.upper_bound(state);
        }
    }

    void FiniteStateMachine::update()
    {
        const float dt = SFMLManager::getInstance()->getFrameTime();
        switchToPendingState();
        forEachState([this, dt](unsigned char state) { visit(state, dt); });
    }

    void FiniteStateMachine::switchToPendingState()
    {
        if (pendingState == NoPendingState)
            return;
        const unsigned char requested = pendingState;
        leaveAllStates();
        // leaveAllStates marks the states but keeps their entries, so the maps are emptied here
        // before the new state goes in.
        timeInState.clear();
        statuses.clear();
        // Reset before enterState, so a request made by the entering handler stays for the next
        // update.
        pendingState = NoPendingState;
        enterState(requested);
    }

    void FiniteStateMachine::visit(unsigned char state, float dt)
    {
        timeInState[state] += dt;
        unsigned char& status = statuses[state];
        // The first visit sends no event: with a dt of 0.02 the state turns active at 0.02, and
        // its first active event comes at 0.04.
        if (status == FsmStateEntering)
            status = FsmStateActive;
        else if (status == FsmStateActive)
            onStateEvent(FsmStateActive, state);
        else
        {
            timeInState.erase(state);
            statuses.erase(state);
        }
    }

    void FiniteStateMachine::enterState(unsigned char state)
    {
        if (hasState(state))
            return;
        // Stored before the event, so the handler already finds the state with status entering and
        // time 0.
        timeInState[state] = 0.f;
        statuses[state] = FsmStateEntering;
        onStateEvent(FsmStateEntering, state);
    }

    void FiniteStateMachine::leaveState(unsigned char state)
    {
        if (hasState(state))
        {
            onStateEvent(FsmStateLeaving, state);
            // The handler may have forgotten the state meanwhile.
            const auto held = statuses.find(state);
            if (held != statuses.end())
                held->second = FsmStateLeaving;
        }
        stateText.clear();
    }

    void FiniteStateMachine::reenterState(unsigned char state)
    {
        if (hasState(state))
            onStateEvent(FsmStateLeaving, state);
        enterState(state);
    }

    void FiniteStateMachine::leaveAllStates()
    {
        forEachState([this](unsigned char state) { leaveState(state); });
    }

    void FiniteStateMachine::removeState(unsigned char state)
    {
        timeInState.erase(state);
        statuses.erase(state);
    }

    void FiniteStateMachine::clearStates()
    {
        timeInState.clear();
        statuses.clear();
    }

    unsigned char FiniteStateMachine::getStateStatus(unsigned char state) const
    {
        // Unlike the index operator, find adds no entry for a state that isn't held.
        const auto held = statuses.find(state);
        return held == statuses.end() ? static_cast<unsigned char>(FsmStateAbsent) : held->second;
    }

    float FiniteStateMachine::getTimeInState(unsigned char state) const
    {
        const auto held = timeInState.find(state);
        return held == timeInState.end() ? 0.f : held->second;
    }
}
