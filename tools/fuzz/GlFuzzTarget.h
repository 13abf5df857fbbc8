#ifndef TOOLS_FUZZ_GLFUZZTARGET_H
#define TOOLS_FUZZ_GLFUZZTARGET_H

// For the fuzz targets whose readers make textures: they need a display and one OpenGL
// context kept for the whole run (a context made and dropped per input crashes under Xvfb).
// Include it in the target's one source file only.

#include <SFML/Window/Context.hpp>

extern "C" const char* __asan_default_options()
{
    // Mesa's driver leaves one false leak at exit.
    return "detect_leaks=0";
}

namespace fuzz_support
{
    /// Makes the run's context on first use and keeps it.
    inline void keepGlContext()
    {
        static sf::Context context;
    }
}

#endif
