#ifndef MIVOM_ACTIONENABLECONTROLLER_H
#define MIVOM_ACTIONENABLECONTROLLER_H

#include <istream>
#include <ostream>

#include "Core/EventObservable.h"
#include "Scripting/Action.h"
#include "utils/Scriptable.h"

namespace mivom
{
    /// Takes the player's controls away or gives them back: its first update posts
    /// ControllerEnabled (enable set) or ControllerDisabled on the event manager, once, with
    /// the action itself as the sender and no data, and finishes. Whoever owns the player
    /// controller registers there for the two events.
    ///
    /// Block: "ActionEnableController", "{", "enable" and 1 or 0 (only "1" enables), "}".
    class ActionEnableController : public Action, public tools::Scriptable, public EventObservable
    {
    public:
        /// Asks for the controls to be disabled.
        ActionEnableController();
        explicit ActionEnableController(bool enable);

        ActionEnableController* clone() const override;

        void update(float dt) override;

        void writeBody(std::ostream& stream) override;
        void readBody(std::istream& stream) override;

        bool isEnabling() const { return enable; }
        void setEnable(bool on) { enable = on; }

    private:
        bool enable;
    };
}

#endif
