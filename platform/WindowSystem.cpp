#include "platform/WindowSystem.h"

#include <X11/Xlib.h>

namespace platform
{
    void initWindowSystemThreads()
    {
        // The engine creates textures on worker threads with contexts shared with the window's.
        XInitThreads();
    }
}
