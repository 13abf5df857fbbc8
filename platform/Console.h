#ifndef PLATFORM_CONSOLE_H
#define PLATFORM_CONSOLE_H

namespace platform
{
    /// True when the process's standard input is a terminal.
    bool hasInteractiveInput();

    /// Waits for one key on the terminal when the standard input is one; returns at once
    /// otherwise (the program runs from a script or a test).
    void waitForKeyPress();
}

#endif
