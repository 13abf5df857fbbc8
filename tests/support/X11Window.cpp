#include "support/X11Window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace testing_support
{
    std::string x11WindowTitle(unsigned long window)
    {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return std::string();
        char* name = nullptr;
        std::string title;
        if (XFetchName(display, static_cast<Window>(window), &name) && name)
        {
            title = name;
            XFree(name);
        }
        XCloseDisplay(display);
        return title;
    }

    std::pair<unsigned long, unsigned long> x11WindowIconSize(unsigned long window)
    {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return {0, 0};
        const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        std::pair<unsigned long, unsigned long> size(0, 0);
        if (XGetWindowProperty(display, static_cast<Window>(window), icon, 0, 2, False, XA_CARDINAL, &type, &format,
                               &count, &remaining, &data) == Success &&
            data && count == 2 && format == 32)
        {
            // 32-bit properties come back as longs.
            const unsigned long* values = reinterpret_cast<const unsigned long*>(data);
            size = {values[0], values[1]};
        }
        if (data)
            XFree(data);
        XCloseDisplay(display);
        return size;
    }
}
