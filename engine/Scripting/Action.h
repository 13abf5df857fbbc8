#ifndef MIVOM_ACTION_H
#define MIVOM_ACTION_H

#include <string>

namespace mivom
{
    /// One step of a cutscene. The cutscene starts it, updates it once a frame until it
    /// reports itself finished, then ends it and starts the next one in the same frame.
    ///
    /// An action that finds it can never do its work (no entity to act on, nothing that can
    /// dismiss a dialogue...) gives up: it finishes with a reason, which its cutscene reports
    /// in one line, so that a cutscene never holds the game in silence.
    ///
    /// The concrete actions are also script objects (tools::Scriptable) with a block of their
    /// own inside a cutscene block; the cutscene reaches that part through a cross cast.
    class Action
    {
    public:
        /// Not finished.
        Action() = default;
        Action(const Action&) = default;
        Action& operator=(const Action&) = default;
        virtual ~Action() = default;

        /// Called once per run of the cutscene, before the first update.
        virtual void start() {}

        /// The frame's step, dt seconds after the last one.
        virtual void update(float) {}

        /// Called once, in the frame in which the action reads finished after an update.
        virtual void end() {}

        virtual bool isFinished() const { return finished; }

        /// Stores the flag; clearing it also forgets why the action gave up.
        virtual void setFinished(bool done);

        /// Why the action finished without doing its work, or "" when it did not give up.
        const std::string& getGiveUpReason() const { return giveUpReason; }

    protected:
        /// Finishes the action for a reason that would otherwise hold its cutscene for good.
        void giveUp(const std::string& reason);

    private:
        bool finished = false;
        std::string giveUpReason;
    };
}

#endif
