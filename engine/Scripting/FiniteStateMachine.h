#ifndef MIVOM_FINITESTATEMACHINE_H
#define MIVOM_FINITESTATEMACHINE_H

#include <map>
#include <string>

namespace mivom
{
    /// The status of a state held by a FiniteStateMachine, and the event its owner receives.
    enum FsmStateStatus
    {
        /// Being left: forgotten at the next update. As an event: sent once when left.
        FsmStateLeaving = 0,
        /// Running. As an event: sent on every update while active.
        FsmStateActive = 1,
        /// Just entered: active from the next update on. As an event: sent once when entered.
        FsmStateEntering = 2,
        /// What getStateStatus answers for a state not held; never sent.
        FsmStateAbsent = 3
    };

    /// A mix-in that gives its owner timed states, identified by numbers 0 to 254, several
    /// of which may be held at once. The owner implements onStateEvent and calls update once
    /// a frame.
    ///
    /// A state's life: absent, entering (entering event), active (an active event on every
    /// update), leaving (leaving event), absent again at the next update. An update first
    /// switches to the state requested with setPendingState, if any (every held state gets
    /// its leaving event and is dropped, then the requested one is entered), then visits the
    /// held states in ascending order: each gains the frame time; entering ones turn
    /// active, active ones get their event, leaving ones are forgotten.
    ///
    /// Handlers may change the machine while it sends events: states entered above the
    /// one being visited are visited in the same update; a state removed (removeState,
    /// clearStates) is gone as soon as the call returns and is not visited any more; the
    /// visit goes on with the next state held after the one it was on.
    class FiniteStateMachine
    {
    public:
        /// The value of no pending request.
        static constexpr unsigned char NoPendingState = 255;

        /// No states, no request.
        FiniteStateMachine();

        /// A copy starts empty too: states belong to the object that went through them.
        FiniteStateMachine(const FiniteStateMachine&);

        /// Keeps this machine's own states.
        FiniteStateMachine& operator=(const FiniteStateMachine&) { return *this; }

        virtual ~FiniteStateMachine() = default;

        /// The once-a-frame step, with the SFML manager's frame time.
        virtual void update();

        /// The owner's handler: event is an FsmStateStatus (leaving, active or entering).
        virtual void onStateEvent(unsigned char event, unsigned char state) = 0;

        /// The state to switch to at the next update; a later request replaces it, and
        /// NoPendingState cancels it.
        void setPendingState(unsigned char state) { pendingState = state; }
        unsigned char getPendingState() const { return pendingState; }

        /// Holds the state, entering, with time 0, and sends its entering event; nothing when
        /// it is held already, whatever its status.
        void enterState(unsigned char state);

        /// Sends the leaving event of a held state and marks it leaving; in any case empties
        /// the state text.
        void leaveState(unsigned char state);

        /// A held state gets a leaving event (its status unchanged); then enterState, which
        /// enters it only when it was not held.
        void reenterState(unsigned char state);

        /// Every held state, in ascending order, gets its leaving event and is marked leaving.
        void leaveAllStates();

        /// Forgets the state at once, without an event.
        void removeState(unsigned char state);

        /// Forgets every state at once, without events.
        void clearStates();

        /// True while held, leaving included.
        bool hasState(unsigned char state) const { return statuses.count(state) != 0; }

        /// The state's FsmStateStatus, or FsmStateAbsent.
        unsigned char getStateStatus(unsigned char state) const;

        /// Seconds spent in the state, 0 when it is not held.
        float getTimeInState(unsigned char state) const;

        /// Emptied whenever a state is left.
        const std::string& getStateText() const { return stateText; }
        void setStateText(const std::string& text) { stateText = text; }

    private:
        /// Runs the pending request, if any.
        void switchToPendingState();

        /// One step of the visit for a held state.
        void visit(unsigned char state, float dt);

        /// Calls handle(state) for every held state in ascending order. The visit holds a
        /// state number, not a position in the table, and goes on with the first state held
        /// after it, so handlers may add and remove states as they like.
        template <class Handle>
        void forEachState(Handle handle);

        unsigned char pendingState;
        std::map<unsigned char, float> timeInState;
        std::map<unsigned char, unsigned char> statuses;
        std::string stateText;
    };
}

#endif
