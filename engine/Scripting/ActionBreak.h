#ifndef MIVOM_ACTIONBREAK_H
#define MIVOM_ACTIONBREAK_H

#include <istream>
#include <ostream>

#include "Scripting/Action.h"
#include "utils/Scriptable.h"

namespace mivom
{
    /// A pause of a cutscene: finished once its time has run out, in the update that takes
    /// the time left to 0 or less (a time of 0 lasts one update).
    ///
    /// Block: "ActionBreak", "{", "time" and the seconds, "}".
    class ActionBreak : public Action, public tools::Scriptable
    {
    public:
        /// A pause of 0 s.
        ActionBreak();
        explicit ActionBreak(float seconds);

        ActionBreak* clone() const override;

        /// The whole time is left again.
        void start() override;

        void update(float dt) override;

        void writeBody(std::ostream& stream) override;
        void readBody(std::istream& stream) override;

        float getTime() const { return time; }
        void setTime(float seconds);

        /// Seconds still to wait in this run.
        float getTimeLeft() const { return timeLeft; }

    private:
        float time;
        float timeLeft;
    };
}

#endif
