/*
 * Waits for one key by taking the terminal out of line mode for a single read, then putting its
 * settings back.
 */
#include "platform/Console.h"

#include <cstdio>

#include <termios.h>
#include <unistd.h>

namespace platform
{
    bool hasInteractiveInput()
    {
        return ::isatty(STDIN_FILENO) == 1;
    }

    void waitForKeyPress()
    {
        if (!hasInteractiveInput())
            return;

        // One key, without waiting for a line end and without echo.
        termios saved{};
        const bool raw = ::tcgetattr(STDIN_FILENO, &saved) == 0;
        if (raw)
        {
            termios single = saved;
            single.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
            // The read returns as soon as one byte is there, with no time limit.
            single.c_cc[VMIN] = 1;
            single.c_cc[VTIME] = 0;
            ::tcsetattr(STDIN_FILENO, TCSANOW, &single);
        }
        unsigned char key = 0;
        const ssize_t ignored = ::read(STDIN_FILENO, &key, 1);
        (void)ignored;
        // Only when the settings were read does saved hold something to restore.
        if (raw)
            ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    }
}
