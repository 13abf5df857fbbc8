#ifndef TESTS_SUPPORT_DISPLAY_H
#define TESTS_SUPPORT_DISPLAY_H

#include <cstdlib>

#include <dlfcn.h>

namespace testing_support
{
    /// True when an X server is there to open windows on. Without one the window library
    /// aborts the process, so tests that open windows skip themselves instead.
    inline bool hasDisplay()
    {
        const char* display = std::getenv("DISPLAY");
        return display && *display;
    }

    /// Keeps the software OpenGL driver loaded until the process ends. The driver keeps a
    /// small allocation alive in its own data; once it is unloaded at exit the leak checker
    /// would take that allocation for a leak of the test.
    inline void keepGLDriverLoaded()
    {
        static void* driver = dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
        (void)driver;
    }
}

/// Skips the test when there is no display; otherwise prepares the OpenGL driver.
#define REQUIRE_DISPLAY()                                           \
    do                                                              \
    {                                                               \
        if (!testing_support::hasDisplay())                         \
            GTEST_SKIP() << "needs an X display (run under Xvfb)";  \
        testing_support::keepGLDriverLoaded();                      \
    } while (false)

#endif
