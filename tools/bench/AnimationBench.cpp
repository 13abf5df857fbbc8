// Stepping the animation playback of many sprites in one frame: AnimationState::update for
// N states over one shared animation, beside a plain loop that advances frame indexes by the
// elapsed time over an array of durations.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Resources/Animation.h"
#include "Resources/AnimationFrame.h"
#include "Resources/AnimationState.h"

#include "BenchSupport.h"

namespace
{
    const int FrameCount = 8;
    const float FrameMs = 33.f;
    const float FrameSeconds = 1.f / 60.f;

    /// Whether a playback that started offsetMs into its animation and then ran `steps`
    /// frames shows the frame its time reached.
    bool showsFrameOfItsTime(int frame, float offsetMs, std::int64_t steps)
    {
        return bench::showsFrameOfItsTime(frame, FrameCount, FrameMs, offsetMs, steps, FrameSeconds * 1000.f);
    }

    /// The baseline: frame index and time per playback, durations in an array, endless.
    void PlainFrameAdvance(benchmark::State& state)
    {
        struct Playback
        {
            int frame;
            float accumulatedMs;
        };
        const std::vector<float> durations(FrameCount, FrameMs);
        std::vector<Playback> playbacks(static_cast<size_t>(state.range(0)), Playback{0, 0.f});
        // Spread the playbacks so that not all of them change frame at once.
        for (size_t i = 0; i < playbacks.size(); ++i)
            playbacks[i].accumulatedMs = static_cast<float>(i % 33);

        for (auto _ : state)
        {
            for (Playback& playback : playbacks)
            {
                playback.accumulatedMs += FrameSeconds * 1000.f;
                while (playback.accumulatedMs > durations[static_cast<size_t>(playback.frame)])
                {
                    playback.accumulatedMs -= durations[static_cast<size_t>(playback.frame)];
                    playback.frame = playback.frame + 1 < FrameCount ? playback.frame + 1 : 0;
                }
            }
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * state.range(0));
        for (std::size_t i = 0; i < playbacks.size(); ++i)
            if (!bench::check(state, showsFrameOfItsTime(playbacks[i].frame, static_cast<float>(i % 33), state.iterations()),
                              "a playback shows a frame its time did not reach"))
                return;
    }
    BENCHMARK(PlainFrameAdvance)->Arg(1000)->Arg(10000);

    void AnimationStateUpdate(benchmark::State& state)
    {
        mivom::Animation animation;
        animation.setLoops(-1);
        for (int i = 0; i < FrameCount; ++i)
        {
            mivom::AnimationFrame* frame = new mivom::AnimationFrame();
            frame->setDuration(FrameMs);
            animation.addFrame(i, frame);
        }
        std::vector<mivom::AnimationState> playbacks(static_cast<size_t>(state.range(0)),
                                                     mivom::AnimationState(&animation));
        for (size_t i = 0; i < playbacks.size(); ++i)
            playbacks[i].update(static_cast<float>(i % 33) / 1000.f);

        for (auto _ : state)
        {
            for (mivom::AnimationState& playback : playbacks)
                playback.update(FrameSeconds);
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * state.range(0));
        for (std::size_t i = 0; i < playbacks.size(); ++i)
            if (!bench::check(state,
                              showsFrameOfItsTime(playbacks[i].getCurrentFrameIndex(), static_cast<float>(i % 33),
                                                  state.iterations()),
                              "a playback shows a frame its time did not reach"))
                return;
    }
    BENCHMARK(AnimationStateUpdate)->Arg(1000)->Arg(10000);
}

int main(int argc, char** argv)
{
    return bench::runAll(argc, argv);
}
