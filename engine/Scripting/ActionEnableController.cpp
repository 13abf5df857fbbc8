/*
 * Turns one flag into a single controls-on or controls-off event. The flag comes from a
 * constructor, the setter or readBody, and the first update picks the event type from it, notifies
 * the event manager and finishes.
 */
#include "Scripting/ActionEnableController.h"

#include "Core/EngineEventType.h"
#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Scripting/ActionBlock.h"

namespace mivom
{
    ActionEnableController::ActionEnableController() : ActionEnableController(false) {}

    ActionEnableController::ActionEnableController(bool enable) : enable(enable)
    {
        typeName = "ActionEnableController";
    }

    ActionEnableController* ActionEnableController::clone() const
    {
        return new ActionEnableController(*this);
    }

    void ActionEnableController::update(float)
    {
        // Once finished, further updates return here, so the event goes out once per run.
        if (isFinished())
            return;
        // The event lives on the stack, so its address is valid only until update returns.
        Event request(this, enable ? ControllerEnabled : ControllerDisabled);
        EventManager::getInstance()->notify(&request);
        setFinished(true);
    }

    void ActionEnableController::writeBody(std::ostream& stream)
    {
        stream << "ActionEnableController\n{\n";
        writeFlagKey(stream, "enable", enable);
        stream << "}\n";
    }

    void ActionEnableController::readBody(std::istream& stream)
    {
        readActionWords(stream, [&](const std::string& key) {
            if (key == "enable")
                readFlagWord(stream, enable);
        });
    }
}
