/*
 * Owns and drives playback states kept in a map of raw pointers. The storing and deleting calls
 * take the pointer in use by reference, so that it becomes null before the state it names is
 * freed; the remaining calls accept a null state.
 */
#include "Graphics/AnimationStateTable.h"

#include "Resources/Animation.h"
#include "Resources/AnimationState.h"

namespace mivom
{
    AnimationState* storeState(AnimationStateTable& states, AnimationState*& current, const std::string& key,
                               const std::string& name, Animation* animation)
    {
        // Built before the old state is deleted, so a throwing constructor leaves the table
        // unchanged.
        AnimationState* state = new AnimationState(name, animation);
        // A new key gets a null slot here, which tells it apart from a replacement.
        AnimationState*& slot = states[key];
        if (slot)
        {
            if (slot == current)
                current = nullptr;
            delete slot;
        }
        slot = state;
        return state;
    }

    AnimationState* storeStateCopy(AnimationStateTable& states, const AnimationState& original)
    {
        AnimationState* state = new AnimationState(original);
        const Animation* animation = state->getAnimation();
        // Nothing is deleted here, so the table must not yet hold this key, or the pointer stored
        // there would be lost.
        states[animation ? animation->getName() : state->getAnimationName()] = state;
        return state;
    }

    AnimationState* findState(const AnimationStateTable& states, const std::string& key)
    {
        const auto stored = states.find(key);
        return stored == states.end() ? nullptr : stored->second;
    }

    void deleteStates(AnimationStateTable& states, AnimationState*& current)
    {
        // Cleared first, so the caller's pointer does not outlast its state.
        current = nullptr;
        for (auto& entry : states)
            delete entry.second;
        states.clear();
    }

    void playState(AnimationState* state)
    {
        if (state)
            state->play();
    }

    void pauseState(AnimationState* state)
    {
        if (state)
            state->pause();
    }

    void toggleState(AnimationState* state)
    {
        if (state)
            state->toggle();
    }

    void rewindState(AnimationState* state)
    {
        if (state)
            state->rewind();
    }

    void setStateSpeed(AnimationState* state, float speed)
    {
        if (state)
            state->setSpeed(speed);
    }

    void setStateFrame(AnimationState* state, int index)
    {
        if (state)
            state->setCurrentFrameIndex(index);
    }

    int stateFrameWidth(const AnimationState* state)
    {
        return state ? state->getFrameWidth(state->getCurrentFrameIndex()) : 0;
    }

    int stateFrameHeight(const AnimationState* state)
    {
        return state ? state->getFrameHeight(state->getCurrentFrameIndex()) : 0;
    }
}
