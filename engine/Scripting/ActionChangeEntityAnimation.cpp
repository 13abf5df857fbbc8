/*
 * Switches an entity to a named animation and, if asked, holds the cutscene until the animation
 * stops. start calls the base start first, then configures and plays the state that setAnimation
 * returns. update asks the entity for its state again instead of keeping a pointer to it, so the
 * wait follows whatever animation the entity has at that moment. writeBody and readBody carry the
 * same settings through a script block.
 */
#include "Scripting/ActionChangeEntityAnimation.h"

#include "Resources/AnimationState.h"
#include "Scripting/ActionBlock.h"
#include "World/Entity.h"
#include "utils/WordIO.h"

namespace mivom
{
    ActionChangeEntityAnimation::ActionChangeEntityAnimation()
        : ActionChangeEntityAnimation(std::string(), std::string(), false, false)
    {
    }

    ActionChangeEntityAnimation::ActionChangeEntityAnimation(const std::string& entityName,
                                                             const std::string& animationName, bool reverse)
        : ActionChangeEntityAnimation(entityName, animationName, false, reverse)
    {
    }

    // The constructors above and below delegate to this one, so the defaults for loops and frames
    // are set in one place.
    ActionChangeEntityAnimation::ActionChangeEntityAnimation(const std::string& entityName,
                                                             const std::string& animationName,
                                                             bool waitAnimationEnd, bool reverse)
        : EntityAction(entityName),
          animationName(animationName),
          waitAnimationEnd(waitAnimationEnd),
          loops(0),
          startFrame(0),
          endFrame(-1),
          reverse(reverse)
    {
        typeName = "ActionChangeEntityAnimation";
    }

    ActionChangeEntityAnimation::ActionChangeEntityAnimation(Entity* entity, const std::string& animationName,
                                                             bool reverse)
        : ActionChangeEntityAnimation(entity, animationName, false, reverse)
    {
    }

    ActionChangeEntityAnimation::ActionChangeEntityAnimation(Entity* entity, const std::string& animationName,
                                                             bool waitAnimationEnd, bool reverse)
        : ActionChangeEntityAnimation(std::string(), animationName, waitAnimationEnd, reverse)
    {
        // The delegated constructor was given an empty name, so the entity has to be set
        // afterwards.
        setEntity(entity);
    }

    ActionChangeEntityAnimation* ActionChangeEntityAnimation::clone() const
    {
        return new ActionChangeEntityAnimation(*this);
    }

    void ActionChangeEntityAnimation::start()
    {
        EntityAction::start();
        Entity* entity = getEntity();
        // Without a name the current animation is left as it is, and a waiting update then watches
        // that one.
        if (!entity || animationName.empty())
            return;
        AnimationState* state = entity->setAnimation(animationName);
        if (!state)
            return;
        // Only switches backwards on; a false flag leaves the state's own direction.
        if (reverse)
            state->setReverse(true);
        if (startFrame != 0)
            state->setStartFrame(startFrame);
        if (endFrame != -1)
            state->setEndFrame(endFrame);
        state->reset();
        if (loops != 0)
            state->setLoops(loops);
        state->play();
    }

    void ActionChangeEntityAnimation::update(float)
    {
        // Without waiting, the action finishes even when start found no entity, and no reason is
        // recorded here.
        if (!waitAnimationEnd)
            return setFinished(true);
        Entity* entity = getEntity();
        if (!entity)
            return giveUp(missingEntity());
        const AnimationState* state = entity->getAnimationState();
        if (!state)
            return giveUp("entity " + getEntityName() + " has no animation to wait for");
        if (!state->isPlaying())
            setFinished(true);
    }

    void ActionChangeEntityAnimation::writeBody(std::ostream& stream)
    {
        stream << "ActionChangeEntityAnimation\n{\n";
        writeEntityKey(stream);
        // An empty word would make the reader take the next key as the name: "startFrame" would
        // become the animation and its number would be skipped.
        if (!animationName.empty())
            writeWordKey(stream, "animationName", animationName);
        writeIntKey(stream, "startFrame", startFrame);
        writeIntKey(stream, "endFrame", endFrame);
        writeIntKey(stream, "loops", loops);
        writeFlagKey(stream, "reverse", reverse);
        writeFlagKey(stream, "waitAnimationEnd", waitAnimationEnd);
        stream << "}\n";
    }

    void ActionChangeEntityAnimation::readBody(std::istream& stream)
    {
        readActionWords(stream, [&](const std::string& key) {
            // The entity key belongs to the base class, which reads its value itself; the keys
            // below are tried when it declines the word.
            if (readEntityKey(key, stream))
                return;
            if (key == "startFrame")
                readIntWord(stream, startFrame);
            else if (key == "endFrame")
                readIntWord(stream, endFrame);
            else if (key == "loops")
                readIntWord(stream, loops);
            else if (key == "reverse")
                readBool(stream, reverse);
            else if (key == "waitAnimationEnd")
                readBool(stream, waitAnimationEnd);
            else if (key == "animationName")
                readWord(stream, animationName);
        });
    }
}
