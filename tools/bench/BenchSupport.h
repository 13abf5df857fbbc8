#ifndef TOOLS_BENCH_BENCHSUPPORT_H
#define TOOLS_BENCH_BENCHSUPPORT_H

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <memory>
#include <vector>

#include <dlfcn.h>

#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

// What the benchmark programs share: the main function's run, the checks of what a benchmark
// computed, and the drawing helpers.
namespace bench
{
    /// True when an X display is set.
    inline bool displayIsSet()
    {
        const char* display = std::getenv("DISPLAY");
        return display && *display;
    }

    /// True when an X display is set; otherwise the benchmark is marked as skipped.
    inline bool hasDisplay(benchmark::State& state)
    {
        if (displayIsSet())
            return true;
        state.SkipWithError("needs an X display");
        return false;
    }

    /// Keeps the software OpenGL driver loaded until the process ends: it keeps allocations
    /// of its own alive, which the leak checker of sanitized builds would otherwise take for
    /// leaks once the driver is unloaded at exit.
    inline void keepGLDriverLoaded()
    {
        static void* driver = dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
        (void)driver;
    }

    /// Ends the frame and waits until the drawing is done, so that it is timed too.
    inline void finish(sf::RenderTexture& target)
    {
        target.display();
        glFinish();
    }

    /// False, and the benchmark reported as an error, when what it computed is wrong: a
    /// failed decode, a count that is off. The program then ends with status 1.
    inline bool check(benchmark::State& state, bool right, const char* what)
    {
        if (!right)
            state.SkipWithError(what);
        return right;
    }

    /// Whether an endless animation of `frames` frames of frameMs each, started offsetMs in
    /// and stepped `steps` times by stepMs, may show `frame`: the frame its time reached, or
    /// the one beside it when that time lies within rounding of a frame's end.
    inline bool showsFrameOfItsTime(int frame, int frames, double frameMs, double offsetMs, std::int64_t steps,
                                    double stepMs)
    {
        const double elapsedMs = offsetMs + static_cast<double>(steps) * stepMs;
        const double slackMs = 0.5 + 1e-5 * static_cast<double>(steps);
        const auto frameAt = [&](double ms) {
            return static_cast<int>(static_cast<std::int64_t>(std::floor(std::max(ms, 0.0) / frameMs)) % frames);
        };
        return frame == frameAt(elapsedMs - slackMs) || frame == frameAt(elapsedMs + slackMs);
    }

    /// Hands the runs on to the reporter that the command line chose and counts those that
    /// ended in an error.
    class ErrorCountingReporter : public benchmark::BenchmarkReporter
    {
    public:
        ErrorCountingReporter() : shown(benchmark::CreateDefaultDisplayReporter()) {}

        bool ReportContext(const Context& context) override { return shown->ReportContext(context); }

        void ReportRuns(const std::vector<Run>& runs) override
        {
            for (const Run& run : runs)
                if (run.error_occurred)
                    ++errors;
            shown->ReportRuns(runs);
        }

        void Finalize() override { shown->Finalize(); }

        int getErrors() const { return errors; }

    private:
        std::unique_ptr<benchmark::BenchmarkReporter> shown;
        int errors = 0;
    };

    /// Runs the benchmarks the command line asks for. 1 when it holds arguments nobody knows
    /// or when a benchmark reported an error (a wrong result, a missing display), so that a
    /// smoke run fails on it.
    inline int runAll(int argc, char** argv)
    {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        ErrorCountingReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        return reporter.getErrors() == 0 ? 0 : 1;
    }

    /// runAll with one OpenGL context open for the whole run when there is a display: it
    /// keeps the connection to the X server open between the benchmarks, since a server
    /// whose last client leaves resets, and refuses clients meanwhile.
    inline int runAllWithContext(int argc, char** argv)
    {
        std::unique_ptr<sf::Context> context;
        if (displayIsSet())
        {
            keepGLDriverLoaded();
            context = std::make_unique<sf::Context>();
        }
        return runAll(argc, argv);
    }
}

#endif
