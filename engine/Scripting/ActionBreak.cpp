/*
 * Counts a cutscene pause down from its set time, which stays unchanged so that start can refill
 * the time left for another run.
 */
#include "Scripting/ActionBreak.h"

#include "Scripting/ActionBlock.h"

namespace mivom
{
    ActionBreak::ActionBreak() : ActionBreak(0.f) {}

    ActionBreak::ActionBreak(float seconds) : time(seconds), timeLeft(seconds)
    {
        typeName = "ActionBreak";
    }

    ActionBreak* ActionBreak::clone() const
    {
        return new ActionBreak(*this);
    }

    void ActionBreak::start()
    {
        timeLeft = time;
    }

    void ActionBreak::update(float dt)
    {
        // A time of 1 with steps of 0.4 leaves 0.6, 0.2 and -0.2, so the third update finishes.
        timeLeft -= dt;
        if (timeLeft <= 0.f)
            setFinished(true);
    }

    void ActionBreak::writeBody(std::ostream& stream)
    {
        stream << "ActionBreak\n{\n";
        writeFloatKey(stream, "time", time);
        stream << "}\n";
    }

    void ActionBreak::readBody(std::istream& stream)
    {
        readActionWords(stream, [&](const std::string& key) {
            if (key == "time")
                readFloatWord(stream, time);
        });
        // Keeps getTimeLeft in line with the loaded time before start runs.
        timeLeft = time;
    }

    void ActionBreak::setTime(float seconds)
    {
        time = seconds;
        timeLeft = seconds;
    }
}
