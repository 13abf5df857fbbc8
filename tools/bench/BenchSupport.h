#ifndef TOOLS_BENCH_BENCHSUPPORT_H
#define TOOLS_BENCH_BENCHSUPPORT_H

#include <cstdlib>

#include <dlfcn.h>

#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>

// What the drawing benchmarks share.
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
