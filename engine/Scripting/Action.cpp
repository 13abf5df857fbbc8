/*
 * Keeps the finished flag and the give-up reason together: setFinished(false) clears both, giveUp
 * sets both.
 */
#include "Scripting/Action.h"

namespace mivom
{
    void Action::setFinished(bool done)
    {
        finished = done;
        if (!done)
            giveUpReason.clear();
    }

    void Action::giveUp(const std::string& reason)
    {
        setFinished(true);
        giveUpReason = reason;
    }
}
