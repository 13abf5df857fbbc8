#ifndef PLATFORM_WINDOWSYSTEM_H
#define PLATFORM_WINDOWSYSTEM_H

namespace platform
{
    /// Makes the window system safe to use from several threads. Called once, before the
    /// first window or OpenGL call of the process.
    void initWindowSystemThreads();
}

#endif
