#ifndef MIVOM_ACTIONENTITYCHANGESTATE_H
#define MIVOM_ACTIONENTITYCHANGESTATE_H

#include <istream>
#include <ostream>
#include <string>

#include "Scripting/EntityAction.h"
#include "utils/Scriptable.h"

namespace mivom
{
    class Entity;

    /// Asks an entity that is also a state machine (FiniteStateMachine) to switch to a
    /// state: start makes it the machine's pending state, which the machine enters at its
    /// next update. The action finishes on its first update, or, with isDoneWhenLeaveState,
    /// on the first update at which the machine no longer holds the state (entering, active
    /// and leaving all count as held). Without an entity it can never finish and gives up.
    ///
    /// Block: "ActionEntityChangeState", "{", "entityName" and a word, "state" and a
    /// number (0 to 254), "isDoneWhenLeaveState" and 1 or 0, "}".
    class ActionEntityChangeState : public EntityAction, public tools::Scriptable
    {
    public:
        /// State 0, finished at once.
        ActionEntityChangeState();
        ActionEntityChangeState(const std::string& entityName, int state, bool isDoneWhenLeaveState);
        ActionEntityChangeState(Entity* entity, int state, bool isDoneWhenLeaveState);

        ActionEntityChangeState* clone() const override;

        void start() override;
        void update(float dt) override;

        void writeBody(std::ostream& stream) override;
        void readBody(std::istream& stream) override;

        int getState() const { return state; }
        bool getIsDoneWhenLeaveState() const { return isDoneWhenLeaveState; }

    private:
        int state;
        bool isDoneWhenLeaveState;
    };
}

#endif
