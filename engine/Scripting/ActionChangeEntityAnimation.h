#ifndef MIVOM_ACTIONCHANGEENTITYANIMATION_H
#define MIVOM_ACTIONCHANGEENTITYANIMATION_H

#include <istream>
#include <ostream>
#include <string>

#include "Scripting/EntityAction.h"
#include "utils/Scriptable.h"

namespace mivom
{
    class Entity;

    /// Plays one of an entity's animations: start makes the named animation current, sets
    /// what the action asks for (reverse; a start frame other than 0, an end frame other
    /// than -1; after the reset, a loop count other than 0) and plays it. The action
    /// finishes on its first update, or, with waitAnimationEnd, on the first update at which
    /// the animation has stopped playing; waiting without an entity or without an animation
    /// can never end and gives up.
    ///
    /// Block: "ActionChangeEntityAnimation", "{", "entityName" and a word, "animationName"
    /// and a word, "startFrame", "endFrame" and "loops" with a number each, "reverse" and
    /// "waitAnimationEnd" with a flag each (false only for "0"), "}".
    class ActionChangeEntityAnimation : public EntityAction, public tools::Scriptable
    {
    public:
        /// No animation; loops and start frame 0 and end frame -1 (as the animation has
        /// them), forwards, finished at once.
        ActionChangeEntityAnimation();
        ActionChangeEntityAnimation(const std::string& entityName, const std::string& animationName, bool reverse);
        ActionChangeEntityAnimation(const std::string& entityName, const std::string& animationName,
                                    bool waitAnimationEnd, bool reverse);
        ActionChangeEntityAnimation(Entity* entity, const std::string& animationName, bool reverse);
        ActionChangeEntityAnimation(Entity* entity, const std::string& animationName, bool waitAnimationEnd,
                                    bool reverse);

        ActionChangeEntityAnimation* clone() const override;

        void start() override;
        void update(float dt) override;

        void writeBody(std::ostream& stream) override;
        void readBody(std::istream& stream) override;

        void setAnimationName(const std::string& name) { animationName = name; }
        void setWaitAnimationEnd(bool wait) { waitAnimationEnd = wait; }
        void setLoops(int count) { loops = count; }
        void setStartFrame(int frame) { startFrame = frame; }
        void setEndFrame(int frame) { endFrame = frame; }
        void setReverse(bool backwards) { reverse = backwards; }

        const std::string& getAnimationName() const { return animationName; }
        bool getWaitAnimationEnd() const { return waitAnimationEnd; }
        int getLoops() const { return loops; }
        int getStartFrame() const { return startFrame; }
        int getEndFrame() const { return endFrame; }
        bool getReverse() const { return reverse; }

    private:
        std::string animationName;
        bool waitAnimationEnd;
        int loops;
        int startFrame;
        int endFrame;
        bool reverse;
    };
}

#endif
