#ifndef TOOLS_BENCH_BENCHSUPPORT_H
#define TOOLS_BENCH_BENCHSUPPORT_H

#include <cstdlib>
#include <memory>

#include <dlfcn.h>

#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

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
