// Playback of one animation by AnimationState: frames moved by elapsed time, loops, the
// direction, the speed factor and the played range.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Resources/Animation.h"
#include "Resources/AnimationFrame.h"
#include "Resources/AnimationState.h"

namespace
{
    using mivom::Animation;
    using mivom::AnimationFrame;
    using mivom::AnimationState;

    /// An animation of image-less frames with the given durations, indexed from firstIndex.
    std::unique_ptr<Animation> makeAnimation(const std::vector<float>& durations, int loops, int firstIndex = 0)
    {
        std::unique_ptr<Animation> animation(new Animation());
        animation->setLoops(loops);
        for (std::size_t i = 0; i < durations.size(); ++i)
        {
            // The frame isn't deleted here: an animation that accepts a frame takes it over.
            AnimationFrame* frame = new AnimationFrame();
            frame->setDuration(durations[i]);
            animation->addFrame(firstIndex + static_cast<int>(i), frame);
        }
        return animation;
    }

    struct PlaybackCase
    {
        const char* name;
        std::vector<float> durations;
        int firstIndex;
        int loops;
        bool reverse;
        float speed;
        // -1 leaves this side of the range open, so playback runs to the animation's own first or
        // last frame.
        int startFrame;
        int endFrame;
        /// Milliseconds of each update.
        std::vector<float> stepsMs;
        /// The frame shown after each update.
        std::vector<int> framesAfter;
        bool playingAtEnd;
    };

    /// Test names show the case's name rather than its bytes.
    void PrintTo(const PlaybackCase& c, std::ostream* stream)
    {
        *stream << c.name;
    }

    // update takes seconds, while frame durations and the steps in the table are in milliseconds.
    const float Ms = 0.001f;
    // These vectors have to stay above the table: objects in one source file are initialised in
    // order, and the table copies them while it is being built.
    const std::vector<float> threeFrames = {100.f, 100.f, 100.f};
    const std::vector<float> fourFrames = {100.f, 100.f, 100.f, 100.f};
    const std::vector<float> fiveFrames = {100.f, 100.f, 100.f, 100.f, 100.f};

    // A frame gives way only once the time on it exceeds its duration, hence steps of 101 for
    // frames of 100; the rest carries over. A step of 250 uses up frames 0 and 1 and leaves 50 on
    // frame 2; 60 more makes 110, which ends the single pass. A step of 1050 passes ten frames,
    // and 10 mod 3 is 1. Speed divides the durations: at 2 a frame lasts 50, so 125 reaches frame
    // 2. At a negative or tiny speed the frame stands still, but the state counts as playing.
    const PlaybackCase playbackCases[] = {
        {"ForwardsEndlessWrapsToFirst", threeFrames, 0, -1, false, 1.f, -1, -1,
         {101, 101, 101, 101}, {1, 2, 0, 1}, true},
        {"ForwardsLoopsTwiceThenStopsOnLast", {100.f, 100.f}, 0, 2, false, 1.f, -1, -1,
         {101, 101, 101, 101, 101}, {1, 0, 1, 1, 1}, false},
        {"LongStepSkipsTheFramesItCovers", threeFrames, 0, 1, false, 1.f, -1, -1,
         {250, 60}, {2, 2}, false},
        {"LongStepOnEndlessAnimationGoesRoundAgain", threeFrames, 0, -1, false, 1.f, -1, -1,
         {1050}, {1}, true},
        {"ExactDurationDoesNotMoveTheFrame", {125.f, 125.f}, 0, -1, false, 1.f, -1, -1,
         {125, 0.5f}, {0, 1}, true},
        {"SpeedTwoHalvesEveryDuration", threeFrames, 0, 1, false, 2.f, -1, -1,
         {125, 30}, {2, 2}, false},
        {"SpeedHalfDoublesEveryDuration", threeFrames, 0, -1, false, 0.5f, -1, -1,
         {150, 60}, {0, 1}, true},
        {"ReverseRunsBackwardsAndStopsOnFirst", fourFrames, 0, 2, true, 1.f, -1, -1,
         {100.25f, 100.25f, 100.25f, 100.25f, 100.25f, 100.25f, 100.25f, 100.25f},
         {2, 1, 0, 3, 2, 1, 0, 0}, false},
        {"RangePlaysBetweenStartAndEnd", fiveFrames, 0, -1, false, 1.f, 1, 3,
         {101, 101, 101, 101}, {2, 3, 1, 2}, true},
        {"ReverseRangeRestartsOnItsEnd", fiveFrames, 0, -1, true, 1.f, 1, 3,
         {101, 101, 101, 101}, {2, 1, 3, 2}, true},
        {"RangeEndingOnTheLastFrameStopsThere", fiveFrames, 0, 1, false, 1.f, 2, 4,
         {101, 101, 101}, {3, 4, 4}, false},
        {"FramesNumberedFromOneRestartOnOne", threeFrames, 1, -1, false, 1.f, -1, -1,
         {101, 101, 101}, {2, 3, 1}, true},
        {"TinySpeedFreezesWithoutStopping", threeFrames, 0, -1, false, 0.00005f, -1, -1,
         {500, 500}, {0, 0}, true},
        {"TinyNegativeSpeedFreezesToo", threeFrames, 0, -1, false, -0.00005f, -1, -1,
         {500}, {0}, true},
        {"NegativeSpeedFreezes", threeFrames, 0, -1, false, -1.f, -1, -1,
         {500}, {0}, true},
    };

    class PlaybackTable : public ::testing::TestWithParam<PlaybackCase>
    {
    };

    TEST_P(PlaybackTable, ShowsTheFramesTheElapsedTimeReaches)
    {
        const PlaybackCase& c = GetParam();
        std::unique_ptr<Animation> animation = makeAnimation(c.durations, c.loops, c.firstIndex);
        AnimationState state(animation.get());
        state.setReverse(c.reverse);
        state.setSpeed(c.speed);
        state.setStartFrame(c.startFrame);
        state.setEndFrame(c.endFrame);
        // reset comes after the setters because it places the state on the frame where its
        // direction and range begin. Reversed over 1 to 3 it starts on 3, so the first step shows
        // 2.
        state.reset();

        // The loop reads both lists with one index, so unequal lengths have to end the test before
        // it.
        ASSERT_EQ(c.stepsMs.size(), c.framesAfter.size());
        for (std::size_t i = 0; i < c.stepsMs.size(); ++i)
        {
            state.update(c.stepsMs[i] * Ms);
            EXPECT_EQ(c.framesAfter[i], state.getCurrentFrameIndex()) << "after step " << i;
        }
        EXPECT_EQ(c.playingAtEnd, state.isPlaying());
    }

    // GoogleTest needs each generated name to be unique and made of letters, digits or
    // underscores, so the case names in the table have to keep to that.
    INSTANTIATE_TEST_SUITE_P(AnimationState, PlaybackTable, ::testing::ValuesIn(playbackCases),
                             [](const ::testing::TestParamInfo<PlaybackCase>& info) { return std::string(info.param.name); });

    TEST(AnimationState, ReversedStateReArmedPlaysReversed)
    {
        std::unique_ptr<Animation> animation = makeAnimation(threeFrames, 1);
        AnimationState state;
        // The direction is set before there is an animation, so arming has to pick the last frame,
        // 2, rather than the first.
        state.setReverse(true);
        state.setAnimation(animation.get());
        EXPECT_EQ(2, state.getCurrentFrameIndex());
        state.update(101 * Ms);
        EXPECT_EQ(1, state.getCurrentFrameIndex());

        // Run to the end, then arm the same animation again: it starts on the last frame
        // and keeps going backwards.
        state.update(1000 * Ms);
        EXPECT_FALSE(state.isPlaying());
        EXPECT_EQ(0, state.getCurrentFrameIndex());
        state.setAnimation(animation.get());
        EXPECT_TRUE(state.isPlaying());
        EXPECT_EQ(2, state.getCurrentFrameIndex());
        state.update(101 * Ms);
        EXPECT_EQ(1, state.getCurrentFrameIndex());

        state.update(1000 * Ms);
        state.reset();
        state.play();
        EXPECT_EQ(2, state.getCurrentFrameIndex());
    }

    TEST(AnimationState, LongStepEndsOnTheBoundWithItsFrameTimeUsedUp)
    {
        std::unique_ptr<Animation> animation = makeAnimation(threeFrames, 1);
        AnimationState state(animation.get());
        state.update(250 * Ms);
        // 250 less two frames of 100 leaves 50. The last frame is already showing, but the end
        // counts as reached only when its time is used up.
        EXPECT_FLOAT_EQ(50.f, state.getAccumulatedTime());
        EXPECT_FALSE(state.isAtEnd());
        state.update(60 * Ms);
        // 50 and 60 make 110, which is cut to the frame's 100. The change flag is set although the
        // index stays at 2.
        EXPECT_FLOAT_EQ(100.f, state.getAccumulatedTime());
        EXPECT_TRUE(state.hasFrameChanged());
        EXPECT_TRUE(state.isAtEnd());
    }

    TEST(AnimationState, OneFrameAnimationShowsItsFrameWithoutPlaying)
    {
        std::unique_ptr<Animation> animation = makeAnimation({100.f}, -1);
        AnimationState state(animation.get());
        // A single frame doesn't play even with endless loops, but the change flag is set from the
        // start, so code that watches it picks up the frame without an update.
        EXPECT_FALSE(state.isPlaying());
        EXPECT_TRUE(state.hasFrameChanged());
        ASSERT_NE(nullptr, state.getCurrentFrame());
        EXPECT_EQ(100, state.getCurrentFrameDuration());
    }

    TEST(AnimationState, FrameChangedOnlyInTheUpdateThatMovedTheFrame)
    {
        std::unique_ptr<Animation> animation = makeAnimation(threeFrames, -1);
        AnimationState state(animation.get());
        state.update(50 * Ms);
        EXPECT_FALSE(state.hasFrameChanged());
        state.update(51 * Ms);
        EXPECT_TRUE(state.hasFrameChanged());
        state.update(10 * Ms);
        EXPECT_FALSE(state.hasFrameChanged());

        const AnimationState copy(state);
        EXPECT_FALSE(copy.hasFrameChanged());
        EXPECT_EQ(state.getCurrentFrameIndex(), copy.getCurrentFrameIndex());
    }

    TEST(AnimationState, FrameIndexOutsideTheAnimationIsIgnored)
    {
        std::unique_ptr<Animation> animation = makeAnimation(threeFrames, -1);
        AnimationState state(animation.get());
        state.setCurrentFrameIndex(2);
        state.setCurrentFrameIndex(-1);
        state.setCurrentFrameIndex(3);
        EXPECT_EQ(2, state.getCurrentFrameIndex());
    }

    TEST(AnimationState, AnimationWithoutFramesOnlyReplacesThePointer)
    {
        std::unique_ptr<Animation> animation = makeAnimation(threeFrames, 3);
        std::unique_ptr<Animation> empty(new Animation());
        AnimationState state(animation.get());
        // 150 puts the state on frame 1. Swapping in an animation without frames then keeps the
        // index, the loops and the playing flag, so the index can name a frame the new animation
        // doesn't have.
        state.update(150 * Ms);
        state.setAnimation(empty.get());
        EXPECT_EQ(empty.get(), state.getAnimation());
        EXPECT_EQ(1, state.getCurrentFrameIndex());
        EXPECT_EQ(3, state.getLoops());
        EXPECT_TRUE(state.isPlaying());
    }

    TEST(AnimationState, ZeroLengthFramesDoNotHangTheStep)
    {
        // Frames of no length use up no time, so an endless animation gives a step nothing to
        // count down. If the step looped on that alone, this test would hang instead of failing an
        // expectation.
        std::unique_ptr<Animation> animation = makeAnimation({0.f, 0.f, 0.f}, -1);
        AnimationState state(animation.get());
        state.update(16 * Ms);
        EXPECT_TRUE(state.isPlaying());
        state.update(16 * Ms);
        EXPECT_TRUE(state.isPlaying());
    }

    TEST(AnimationState, RewindGoesToTheEndOfTheDirectionIgnoringTheRange)
    {
        std::unique_ptr<Animation> animation = makeAnimation(fiveFrames, -1);
        AnimationState state(animation.get());
        state.setStartFrame(1);
        state.setEndFrame(3);
        state.setCurrentFrameIndex(2);
        state.rewind();
        // The range 1 to 3 would begin on 1, or on 3 in reverse; rewind goes to 0 and 4 instead,
        // unlike reset, which keeps to the range.
        EXPECT_EQ(0, state.getCurrentFrameIndex());
        state.setReverse(true);
        state.rewind();
        EXPECT_EQ(4, state.getCurrentFrameIndex());
        EXPECT_TRUE(state.hasFrameChanged());
    }
}
