#ifndef MIVOM_ANIMATIONSTATE_H
#define MIVOM_ANIMATIONSTATE_H

#include <string>

#include "utils/SharedCountedHandle.h"

namespace mivom
{
    class Animation;
    class AnimationFrame;
    class Resource;

    /// The playback of one animation for one user (a sprite or a background): the frame
    /// shown, the time spent on it, the plays left, the direction, the speed and the range
    /// of frames played. Animations are shared resources; every user steps its own state
    /// once per frame and reads hasFrameChanged to know when to show a new picture.
    /// The state never owns its animation.
    class AnimationState
    {
    public:
        /// Nothing to play: frame 0, stopped, speed 1, whole range.
        AnimationState();

        /// Plays the animation, known under the animation's own name.
        explicit AnimationState(Animation* animation);

        /// Plays the animation, known under the given name.
        AnimationState(const std::string& name, Animation* animation);

        /// Copies every value; the copy starts with frameChanged false.
        AnimationState(const AnimationState& other);
        AnimationState& operator=(const AnimationState& other) = default;

        /// Swaps the animation. An animation without frames only replaces the pointer;
        /// otherwise the state goes to the starting frame of its direction, takes the
        /// animation's loop count and plays when there is more than one frame and a loop.
        /// The direction is kept, so a reversed state re-armed plays reversed.
        void setAnimation(Animation* animation);
        Animation* getAnimation() const { return animation; }

        /// One step with the SFML manager's frame time.
        void update();

        /// One step of the given length in seconds. A step longer than the current frame
        /// moves on as many frames (and loops) as it covers.
        void update(float elapsedSeconds);

        /// Re-arms the plays: the animation's loop count and the starting frame of the
        /// current direction; the accumulated time and the playing flag stay.
        void reset();

        /// Back to the animation's last frame when reversed, else its first (the range is
        /// not looked at).
        void rewind();

        /// True when the time of the current frame is used up at the end of the run.
        bool isAtEnd() const;

        void play() { playing = true; }
        void pause() { playing = false; }
        void toggle() { playing = !playing; }
        bool isPlaying() const { return playing; }

        void setReverse(bool backwards) { reverse = backwards; }
        bool isReverse() const { return reverse; }

        /// Each frame lasts its duration over this factor; a factor below 0.0001 freezes.
        void setSpeed(float factor) { speed = factor; }
        float getSpeed() const { return speed; }

        /// Plays left: negative endless, 0 stopped.
        void setLoops(int count) { loops = count; }
        int getLoops() const { return loops; }

        /// Plays left become the animation's loop count.
        void resetLoops();

        /// First frame of the played range; -1 for the animation's first frame.
        void setStartFrame(int frame) { startFrame = frame; }
        int getStartFrame() const { return startFrame; }

        /// Last frame of the played range; -1 for the animation's last frame.
        void setEndFrame(int frame) { endFrame = frame; }
        int getEndFrame() const { return endFrame; }

        void setEndFrameAndLoops(int end, int count)
        {
            endFrame = end;
            loops = count;
        }

        /// Shows that frame when 0 <= index < the animation's frame count; else ignored.
        void setCurrentFrameIndex(int index);
        int getCurrentFrameIndex() const { return currentFrame; }

        /// The frame shown, or null (after the animation's message) when it is missing.
        AnimationFrame* getCurrentFrame() const;

        /// The shown frame's duration in whole milliseconds; 0 when it is missing.
        int getCurrentFrameDuration() const;

        /// A copy of the shown frame's image handle; empty when the frame is missing.
        tools::SharedCountedHandle<Resource> getCurrentFrameImage() const;

        /// The size of that frame's image; 0 when it has none.
        int getFrameWidth(int index) const;
        int getFrameHeight(int index) const;

        /// Whether the animation has frames; false without an animation.
        bool hasFrames() const;

        /// Set by the last update when the frame moved or the run ended on its bound, and
        /// by set-up and rewinding.
        bool hasFrameChanged() const { return frameChanged; }

        float getAccumulatedTime() const { return accumulatedMs; }

        std::string getAnimationName() const { return name; }
        void setAnimationName(const std::string& animationName) { name = animationName; }

    private:
        /// The frame a run starts on: the range's start forwards, its end backwards.
        int getStartingFrame() const;

        /// Display time of a frame at the current speed, in milliseconds.
        float getThreshold(int frame) const;

        /// Moves one frame on in the direction of play (or ends the run at its bound); t is
        /// the time the frame left behind took.
        void step(float t, bool backwards);

        int currentFrame;
        int loops;
        bool playing;
        bool frameChanged;
        bool reverse;
        float accumulatedMs;
        float speed;
        int endFrame;
        Animation* animation;
        int startFrame;
        std::string name;
    };
}

#endif
