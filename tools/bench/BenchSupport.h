#ifndef TOOLS_BENCH_BENCHSUPPORT_H
#define TOOLS_BENCH_BENCHSUPPORT_H

#include <cstdlib>

#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>

// What the drawing benchmarks share.
namespace bench
{
    /// True when an X display is set; otherwise the benchmark is marked as skipped.
    inline bool hasDisplay(benchmark::State& state)
    {
        const char* display = std::getenv("DISPLAY");
        if (display && *display)
            return true;
        state.SkipWithError("needs an X display");
        return false;
    }

    /// Ends the frame and waits until the drawing is done, so that it is timed too.
    inline void finish(sf::RenderTexture& target)
    {
        target.display();
        glFinish();
    }

    /// Runs the benchmarks the command line asks for; 1 when it holds arguments nobody knows.
    inline int runAll(int argc, char** argv)
    {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
}

#endif
