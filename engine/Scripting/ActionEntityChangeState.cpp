/*
 * Pushes a state number into an entity that is also a state machine, then optionally waits for the
 * machine to let go of it. The request is made once in start; update only watches, so an action
 * that is updated without being started asks for nothing. The entity comes from the base class, by
 * name or by pointer.
 */
#include "Scripting/ActionEntityChangeState.h"

#include "Scripting/ActionBlock.h"
#include "Scripting/FiniteStateMachine.h"
#include "World/Entity.h"

namespace mivom
{
    namespace
    {
        // Gives null both for a null entity and for one that is no state machine, so callers test
        // one result.
        FiniteStateMachine* machineOf(Entity* entity)
        {
            return dynamic_cast<FiniteStateMachine*>(entity);
        }
    }

    ActionEntityChangeState::ActionEntityChangeState() : state(0), isDoneWhenLeaveState(false)
    {
        typeName = "ActionEntityChangeState";
    }

    ActionEntityChangeState::ActionEntityChangeState(const std::string& entityName, int state,
                                                     bool isDoneWhenLeaveState)
        : EntityAction(entityName), state(state), isDoneWhenLeaveState(isDoneWhenLeaveState)
    {
        typeName = "ActionEntityChangeState";
    }

    ActionEntityChangeState::ActionEntityChangeState(Entity* entity, int state, bool isDoneWhenLeaveState)
        : EntityAction(entity), state(state), isDoneWhenLeaveState(isDoneWhenLeaveState)
    {
        typeName = "ActionEntityChangeState";
    }

    ActionEntityChangeState* ActionEntityChangeState::clone() const
    {
        return new ActionEntityChangeState(*this);
    }

    void ActionEntityChangeState::start()
    {
        EntityAction::start();
        if (FiniteStateMachine* machine = machineOf(getEntity()))
            machine->setPendingState(static_cast<unsigned char>(state));
    }

    void ActionEntityChangeState::update(float)
    {
        Entity* entity = getEntity();
        if (!entity)
            return giveUp(missingEntity());
        FiniteStateMachine* machine = machineOf(entity);
        // With state 3 and the flag set, the action stays running while hasState(3) is true.
        // Without the flag, or when the entity is no state machine, control falls through and the
        // action finishes.
        if (isDoneWhenLeaveState && machine && machine->hasState(static_cast<unsigned char>(state)))
            return;
        setFinished(true);
    }

    void ActionEntityChangeState::writeBody(std::ostream& stream)
    {
        stream << "ActionEntityChangeState\n{\n";
        writeEntityKey(stream);
        writeIntKey(stream, "state", state);
        writeFlagKey(stream, "isDoneWhenLeaveState", isDoneWhenLeaveState);
        stream << "}\n";
    }

    void ActionEntityChangeState::readBody(std::istream& stream)
    {
        readActionWords(stream, [&](const std::string& key) {
            // The base class gets first look at each key; only keys it declines are compared here.
            if (readEntityKey(key, stream))
                return;
            if (key == "state")
                readIntWord(stream, state);
            else if (key == "isDoneWhenLeaveState")
                readFlagWord(stream, isDoneWhenLeaveState);
        });
    }
}
