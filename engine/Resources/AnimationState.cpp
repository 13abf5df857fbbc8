/*
 * Plays one animation by elapsed time: each update adds milliseconds to a running total and moves
 * the frame index on for as long as that total exceeds the current frame's display time.
 * setAnimation arms the frame, loop count and playing flag together; update then relies on
 * getThreshold for the time limit and on step for the move, the wrap or the end of the run. The
 * animation is only pointed at, so it must outlive the state or be replaced through setAnimation.
 * Without an animation, updates do nothing and the frame queries give null, zero or empty results.
 */
#include "Resources/AnimationState.h"

#include <limits>

#include "Core/SFMLManager.h"
#include "Geometry/FloatHelpers.h"
#include "Resources/Animation.h"

namespace mivom
{
    namespace
    {
        /// Speeds closer to zero than this freeze the playback.
        const float MinimumSpeed = mivop::zeroTolerance;
    }

    // The other set-up constructors delegate here because setAnimation returns early for a null or
    // frameless animation and would leave these fields unset.
    AnimationState::AnimationState()
        : currentFrame(0),
          loops(0),
          playing(false),
          frameChanged(false),
          reverse(false),
          accumulatedMs(0.f),
          speed(1.f),
          endFrame(-1),
          animation(nullptr),
          startFrame(-1)
    {
    }

    // With a null animation the name stays empty.
    AnimationState::AnimationState(Animation* played) : AnimationState()
    {
        if (played)
            name = played->getName();
        setAnimation(played);
    }

    // The name is kept even when the animation is null. setAnimation never touches it, so a later
    // swap needs setAnimationName as well.
    AnimationState::AnimationState(const std::string& animationName, Animation* played) : AnimationState()
    {
        name = animationName;
        setAnimation(played);
    }

    // Unlike the defaulted assignment, which copies frameChanged too, a copy made here reports no
    // change until it is updated or rewound.
    AnimationState::AnimationState(const AnimationState& other)
        : currentFrame(other.currentFrame),
          loops(other.loops),
          playing(other.playing),
          frameChanged(false),
          reverse(other.reverse),
          accumulatedMs(other.accumulatedMs),
          speed(other.speed),
          endFrame(other.endFrame),
          animation(other.animation),
          startFrame(other.startFrame),
          name(other.name)
    {
    }

    void AnimationState::setAnimation(Animation* played)
    {
        animation = played;
        if (!animation || !animation->hasFrames())
            return;
        // The starting frame depends on the direction and range already set, so those go in before
        // the animation when the first picture matters.
        currentFrame = getStartingFrame();
        loops = animation->getLoops();
        playing = loops != 0 && animation->getFrameCount() > 1;
        accumulatedMs = 0.f;
        frameChanged = true;
    }

    void AnimationState::update()
    {
        update(SFMLManager::getInstance()->getFrameTime());
    }

    void AnimationState::update(float elapsedSeconds)
    {
        // Cleared before the guard, so a paused or finished state does not go on reporting its
        // last change.
        frameChanged = false;
        // Speeds at or below zero freeze too: backward play has its own flag.
        if (!animation || !playing || loops == 0 || speed < MinimumSpeed)
            return;

        // Frames of 100 ms at speed 2 have a limit of 50 ms. A step of 0.12 s adds 120: the first
        // move leaves 70, the second leaves 20, and the loop stops two frames on.
        accumulatedMs += elapsedSeconds * 1000.f;
        float t = getThreshold(currentFrame);
        if (accumulatedMs <= t)
            return;

        // Frames of zero length would keep the catch-up going forever: after a whole pass
        // over the animation's frames without using up any time, the step ends.
        const int passLength = animation->getFrameCount() + 1;
        int stepsWithoutTime = 0;
        while (loops != 0)
        {
            frameChanged = true;
            step(t, reverse);
            if (loops != 0)
                t = getThreshold(currentFrame);
            // A run that has just ended also leaves here, because step set the total equal to t.
            if (!(accumulatedMs > t))
                break;
            stepsWithoutTime = t > 0.f ? 0 : stepsWithoutTime + 1;
            if (stepsWithoutTime > passLength)
            {
                accumulatedMs = 0.f;
                break;
            }
        }
    }

    // Called with t as the limit of the frame being left. Subtracting it, instead of zeroing the
    // total, carries the surplus into the next frame.
    void AnimationState::step(float t, bool backwards)
    {
        const int firstFrame = animation->getFirstFrameIndex();
        const int lastFrame = animation->getLastFrameIndex();
        const int rangeStart = startFrame == -1 ? firstFrame : startFrame;
        const int rangeEnd = endFrame == -1 ? lastFrame : endFrame;
        if (currentFrame == (backwards ? rangeStart : rangeEnd))
        {
            // A negative count is neither lowered nor equal to zero, so it loops endlessly. A
            // count of 2 wraps once, then stops on the bound at the second arrival.
            if (loops > 0)
                --loops;
            if (loops == 0)
            {
                // Holding the total exactly at the limit keeps isAtEnd true after the run stops on
                // the animation's last frame.
                accumulatedMs = t;
                playing = false;
                return;
            }
            currentFrame = backwards ? rangeEnd : rangeStart;
            accumulatedMs -= t;
            return;
        }
        // A set bound beyond the animation's frames wraps the run round to its other end.
        if (backwards)
        {
            --currentFrame;
            if (startFrame != -1 && currentFrame < firstFrame)
                currentFrame = lastFrame;
        }
        else
        {
            // With frames 0 to 5, start 4 and end 1, the run shows 4, 5, 0, 1.
            ++currentFrame;
            if (endFrame != -1 && currentFrame > lastFrame)
                currentFrame = firstFrame;
        }
        accumulatedMs -= t;
    }

    // A finished run has its playing flag down, so it needs play as well before it moves again.
    void AnimationState::reset()
    {
        if (!animation)
            return;
        loops = animation->getLoops();
        currentFrame = getStartingFrame();
    }

    void AnimationState::rewind()
    {
        if (animation)
            currentFrame = reverse ? animation->getLastFrameIndex() : animation->getFirstFrameIndex();
        frameChanged = true;
    }

    bool AnimationState::isAtEnd() const
    {
        if (!animation)
            return false;
        if (accumulatedMs < getThreshold(currentFrame))
            return false;
        const int first = animation->getFirstFrameIndex();
        const int last = animation->getLastFrameIndex();
        // A bounded run that still plays has not reached its end.
        if (loops >= 0 && playing)
            return false;
        return reverse ? currentFrame == first : currentFrame >= last;
    }

    void AnimationState::resetLoops()
    {
        if (animation)
            loops = animation->getLoops();
    }

    void AnimationState::setCurrentFrameIndex(int index)
    {
        if (animation && index >= 0 && index < animation->getFrameCount())
            currentFrame = index;
    }

    AnimationFrame* AnimationState::getCurrentFrame() const
    {
        return animation ? animation->getFrame(currentFrame) : nullptr;
    }

    int AnimationState::getCurrentFrameDuration() const
    {
        return animation ? animation->getFrameDuration(currentFrame) : 0;
    }

    tools::SharedCountedHandle<Resource> AnimationState::getCurrentFrameImage() const
    {
        if (!animation)
            return tools::SharedCountedHandle<Resource>();
        return animation->getFrameImage(currentFrame);
    }

    int AnimationState::getFrameWidth(int index) const
    {
        return animation ? animation->getFrameWidth(index) : 0;
    }

    int AnimationState::getFrameHeight(int index) const
    {
        return animation ? animation->getFrameHeight(index) : 0;
    }

    bool AnimationState::hasFrames() const
    {
        return animation && animation->hasFrames();
    }

    // Dereferences the animation, so callers check for null first.
    int AnimationState::getStartingFrame() const
    {
        if (reverse)
            return endFrame == -1 ? animation->getLastFrameIndex() : endFrame;
        return startFrame == -1 ? animation->getFirstFrameIndex() : startFrame;
    }

    // Needs an animation. A 100 ms frame lasts 50 ms at speed 2 and 200 ms at speed 0.5; the
    // near-zero test also keeps the division away from zero.
    float AnimationState::getThreshold(int frame) const
    {
        // A frozen state never uses its frame's time up.
        if (speed > -MinimumSpeed && speed < MinimumSpeed)
            return std::numeric_limits<float>::max();
        return static_cast<float>(animation->getFrameDuration(frame)) / speed;
    }
}
