#ifndef MIVOM_ANIMATIONSTATETABLE_H
#define MIVOM_ANIMATIONSTATETABLE_H

#include <map>
#include <string>

namespace mivom
{
    class Animation;
    class AnimationState;

    /// The playback states that a sprite or a background keeps: one per key (an animation
    /// name, or a model's key), owned by the drawable, with a pointer to the one in use
    /// (null when none). Both drawables keep and drive their states through these calls.
    ///
    ///     AnimationState* walk = storeState(states, current, "walk", "hero_walk", animation);
    ///     current = walk;
    ///     playState(current); // nothing when current is null
    typedef std::map<std::string, AnimationState*> AnimationStateTable;

    /// A new state of the animation, named name, stored under the key. A state stored there
    /// before is deleted; when it was the one in use, none is in use any more.
    AnimationState* storeState(AnimationStateTable& states, AnimationState*& current, const std::string& key,
                               const std::string& name, Animation* animation);

    /// A copy of another drawable's state, stored under its animation's name (the state's
    /// name when it has no animation), replacing nothing: the table is a new drawable's.
    AnimationState* storeStateCopy(AnimationStateTable& states, const AnimationState& original);

    /// The state stored under the key, or null.
    AnimationState* findState(const AnimationStateTable& states, const std::string& key);

    /// Deletes every state; none is in use.
    void deleteStates(AnimationStateTable& states, AnimationState*& current);

    // The calls on the state in use that the drawables forward; each does nothing (or gives
    // 0) without a state.

    void playState(AnimationState* state);
    void pauseState(AnimationState* state);
    void toggleState(AnimationState* state);
    void rewindState(AnimationState* state);
    void setStateSpeed(AnimationState* state, float speed);

    /// Ignored outside 0 to the frame count - 1.
    void setStateFrame(AnimationState* state, int index);

    /// The size of the state's current frame.
    int stateFrameWidth(const AnimationState* state);
    int stateFrameHeight(const AnimationState* state);
}

#endif
