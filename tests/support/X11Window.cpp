#include "support/X11Window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

    sf::Image x11WindowPixels(unsigned long window)
    {
        sf::Image pixels;
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return pixels;
        // Reading a window that is not shown is an X error, which would end the process.
        XWindowAttributes attributes;
        XImage* image = nullptr;
        if (XGetWindowAttributes(display, static_cast<Window>(window), &attributes) &&
            attributes.map_state == IsViewable)
            image = XGetImage(display, static_cast<Window>(window), 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (image)
        {
            pixels.create(static_cast<unsigned>(image->width), static_cast<unsigned>(image->height));
            for (int y = 0; y < image->height; ++y)
                for (int x = 0; x < image->width; ++x)
                {
                    const unsigned long value = XGetPixel(image, x, y);
                    pixels.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                                    sf::Color(static_cast<sf::Uint8>((value & image->red_mask) >> 16),
                                              static_cast<sf::Uint8>((value & image->green_mask) >> 8),
                                              static_cast<sf::Uint8>(value & image->blue_mask)));
                }
            XDestroyImage(image);
        }
        XCloseDisplay(display);
        return pixels;
    }
}
