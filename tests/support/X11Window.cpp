/*
 * Reads and drives windows by talking to the X server over short-lived connections of its own,
 * apart from the one that created the window. Most calls build a QuietDisplay, which silences X
 * errors while it lives, do their requests and let its destructor flush and close; the title and
 * icon readers open a plain connection. The pixel readers share one path: XGetImage fetches raw
 * pixel values and channel() turns them into 0..255 by the image's colour masks. The error handler
 * that QuietDisplay swaps belongs to the whole process, so its objects must end in the reverse
 * order of their creation.
 */
#include "support/X11Window.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace testing_support
{
    // Reads the title through XFetchName, which allocates the text, so it is copied before XFree.
    // The window must exist: this connection leaves the error handler as it is.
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
        // False creates the atom when no client has named it yet, so the call below has a valid
        // property to ask for.
        const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        std::pair<unsigned long, unsigned long> size(0, 0);
        // Asks for two 32-bit items from offset 0, the width and height that come before the
        // icon's pixels; the pixels stay unread and are only counted in remaining. A window
        // without the property gives a count of 0, and the size stays 0 x 0.
        if (XGetWindowProperty(display, static_cast<Window>(window), icon, 0, 2, False, XA_CARDINAL, &type, &format,
                               &count, &remaining, &data) == Success &&
            data && count == 2 && format == 32)
        {
            // 32-bit properties come back as longs.
            const unsigned long* values = reinterpret_cast<const unsigned long*>(data);
            size = {values[0], values[1]};
        }
        // Freed outside the test above, because data may be set even when the count or the format
        // is not the one wanted.
        if (data)
            XFree(data);
        XCloseDisplay(display);
        return size;
    }

    namespace
    {
        // Xlib ignores the value returned here; coming back at all is what keeps the process
        // alive.
        int ignoreError(Display*, XErrorEvent*)
        {
            return 0;
        }

        /// A connection on which a request about a window that has just gone away fails
        /// quietly (the default handler ends the process).
        class QuietDisplay
        {
        public:
            // The handler is installed even when the display could not be opened, so the
            // destructor puts the previous one back in both cases.
            QuietDisplay() : display(XOpenDisplay(nullptr)), previous(XSetErrorHandler(ignoreError)) {}
            ~QuietDisplay()
            {
                if (display)
                {
                    // Requests such as XResizeWindow are only queued and their errors arrive
                    // later. The sync sends them and collects the errors while ignoreError is
                    // still installed.
                    XSync(display, False);
                    XCloseDisplay(display);
                }
                XSetErrorHandler(previous);
            }
            // A copy would close the same display twice and restore the handler out of turn.
            QuietDisplay(const QuietDisplay&) = delete;
            QuietDisplay& operator=(const QuietDisplay&) = delete;

            Display* get() const { return display; }

        private:
            Display* display;
            XErrorHandler previous;
        };

        // Tests the window itself before its children, then goes down recursively. A window that
        // is not viewable cannot match, but its children are still visited.
        unsigned long findInTree(Display* display, Window window, const std::string& title)
        {
            XWindowAttributes attributes;
            char* name = nullptr;
            if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
                XFetchName(display, window, &name) && name)
            {
                // The comparison is made before the name is freed, and the result is acted on
                // after, so that neither way out leaks it.
                const bool same = title == name;
                XFree(name);
                if (same)
                    return window;
            }
            Window root = 0, parent = 0;
            Window* children = nullptr;
            unsigned count = 0;
            unsigned long found = 0;
            if (XQueryTree(display, window, &root, &parent, &children, &count))
            {
                // Stops at the first match. XQueryTree lists children from the bottom of the stack
                // to the top, so of two siblings with the same title the lower one is found.
                for (unsigned k = 0; k < count && !found; ++k)
                    found = findInTree(display, children[k], title);
                if (children)
                    XFree(children);
            }
            return found;
        }
    }

    unsigned long x11FindWindow(const std::string& title)
    {
        // The connection closes on return, but the window's number stays usable because it belongs
        // to the server, not to this connection.
        QuietDisplay connection;
        Display* display = connection.get();
        return display ? findInTree(display, DefaultRootWindow(display), title) : 0;
    }

    std::pair<unsigned, unsigned> x11WindowSize(unsigned long window)
    {
        QuietDisplay connection;
        XWindowAttributes attributes;
        if (!connection.get() || !XGetWindowAttributes(connection.get(), static_cast<Window>(window), &attributes))
            return {0, 0};
        return {static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height)};
    }

    // True means that the request was made, not that the window has its new size; the QuietDisplay
    // destructor sends it on the way out. Callers that need the size must wait for it.
    bool x11ResizeWindow(unsigned long window, unsigned width, unsigned height)
    {
        QuietDisplay connection;
        if (!connection.get())
            return false;
        XResizeWindow(connection.get(), static_cast<Window>(window), width, height);
        return true;
    }

    bool x11RequestClose(unsigned long window)
    {
        QuietDisplay connection;
        Display* display = connection.get();
        if (!display)
            return false;
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = static_cast<Window>(window);
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        // With NoEventMask the server hands the event to the client that created the window,
        // whatever events that client selected. The result tells only that the event could be
        // sent, not that the window closed.
        return XSendEvent(display, static_cast<Window>(window), False, NoEventMask, &event) != 0;
    }

    bool x11SendKeyPress(unsigned long window)
    {
        QuietDisplay connection;
        Display* display = connection.get();
        if (!display)
            return false;
        XEvent event = {};
        event.xkey.type = KeyPress;
        event.xkey.display = display;
        event.xkey.window = static_cast<Window>(window);
        event.xkey.root = DefaultRootWindow(display);
        event.xkey.time = CurrentTime;
        event.xkey.same_screen = True;
        // Key events carry a keycode, not a symbol, so the code is looked up in the server's
        // current keyboard mapping.
        event.xkey.keycode = XKeysymToKeycode(display, XK_a);
        // Goes to the clients that selected key presses on the window; True lets it climb to the
        // parent windows when there are none. No release follows the press.
        return XSendEvent(display, static_cast<Window>(window), True, KeyPressMask, &event) != 0;
    }

    namespace
    {
        /// One colour channel of a pixel value, by the visual's mask for it, as 0..255.
        long channel(unsigned long pixel, unsigned long mask)
        {
            // Without a set bit the loop below would never end.
            if (!mask)
                return 0;
            int shift = 0;
            while (!((mask >> shift) & 1))
                ++shift;
            // The largest value the channel can hold, used to stretch it to 0..255. For the mask
            // 0xF800 the shift is 11 and top is 31, so a field of 31 gives 255 and one of 15 gives
            // 15 * 255 / 31 = 123.
            const unsigned long top = mask >> shift;
            return static_cast<long>(((pixel & mask) >> shift) * 255 / top);
        }
    }

    sf::Image x11WindowPixels(unsigned long window)
    {
        return x11WindowArea(window, 0, 0, -1, -1);
    }

    sf::Image x11WindowPixelsOnceShown(unsigned long window, sf::Vector2u size)
    {
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            sf::Image shot = x11WindowPixels(window);
            // A window that cannot be read yet gives a 0 x 0 image, which does not match a real
            // size, so the loop tries again.
            if (shot.getSize() == size)
                return shot;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return sf::Image();
    }

    bool samePixels(const sf::Image& a, const sf::Image& b)
    {
        const sf::Vector2u size = a.getSize();
        // Equal sizes must be established first: the comparison below takes its length, four bytes
        // a pixel, from the first image alone.
        if (size != b.getSize() || size.x == 0)
            return false;
        const sf::Uint8* pa = a.getPixelsPtr();
        const sf::Uint8* pb = b.getPixelsPtr();
        return std::equal(pa, pa + size.x * size.y * 4, pb);
    }

    sf::Image x11WindowArea(unsigned long window, int left, int top, int width, int height)
    {
        sf::Image pixels;
        QuietDisplay connection;
        Display* display = connection.get();
        // Reading a window that is not shown is an X error.
        XWindowAttributes attributes;
        if (!display || !XGetWindowAttributes(display, static_cast<Window>(window), &attributes) ||
            attributes.map_state != IsViewable)
            return pixels;
        // One negative value is enough for both to be taken from the window: with left 10 in a
        // window 800 wide, the width becomes 790.
        if (width < 0 || height < 0)
        {
            width = attributes.width - left;
            height = attributes.height - top;
        }
        // XGetImage fails for a rectangle that leaves the window. In a window 800 wide, left 700
        // with width 100 passes and width 101 is refused.
        if (left < 0 || top < 0 || width <= 0 || height <= 0 || left + width > attributes.width ||
            top + height > attributes.height)
            return pixels;
        XImage* image = XGetImage(display, static_cast<Window>(window), left, top, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image)
            return pixels;
        pixels.create(static_cast<unsigned>(image->width), static_cast<unsigned>(image->height));
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x)
            {
                const unsigned long value = XGetPixel(image, x, y);
                pixels.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                                sf::Color(static_cast<sf::Uint8>(channel(value, image->red_mask)),
                                          static_cast<sf::Uint8>(channel(value, image->green_mask)),
                                          static_cast<sf::Uint8>(channel(value, image->blue_mask))));
            }
        // Frees the image's pixel data along with the structure.
        XDestroyImage(image);
        return pixels;
    }

    bool x11PointerPosition(int& x, int& y)
    {
        QuietDisplay connection;
        Display* display = connection.get();
        if (!display)
            return false;
        Window root = 0, child = 0;
        int windowX = 0, windowY = 0;
        unsigned mask = 0;
        // The position is taken from the root coordinates; those relative to the window are
        // dropped. XQueryPointer also answers False when the pointer is on another screen.
        return XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &windowX, &windowY, &mask) == True;
    }

    std::vector<long> x11WindowPixels(unsigned long window, const std::vector<std::pair<int, int>>& points)
    {
        // One pixel read at a time: far quicker than the whole window for a few points.
        std::vector<long> colours(points.size(), -1);
        QuietDisplay connection;
        Display* display = connection.get();
        XWindowAttributes attributes;
        // A window that exists but is not shown gets past this test; XGetImage then fails quietly
        // and returns null, which leaves its points at -1.
        if (!display || !XGetWindowAttributes(display, static_cast<Window>(window), &attributes))
            return colours;
        for (std::size_t k = 0; k < points.size(); ++k)
        {
            const int x = points[k].first, y = points[k].second;
            // Skipping leaves the -1 in place, so colours[k] keeps answering points[k].
            if (x < 0 || y < 0 || x >= attributes.width || y >= attributes.height)
                continue;
            XImage* image = XGetImage(display, static_cast<Window>(window), x, y, 1, 1, AllPlanes, ZPixmap);
            if (!image)
                continue;
            const unsigned long pixel = XGetPixel(image, 0, 0);
            // Red goes to the top byte: channels 255, 128 and 0 give 0xFF8000.
            colours[k] = channel(pixel, image->red_mask) << 16 | channel(pixel, image->green_mask) << 8 |
                         channel(pixel, image->blue_mask);
            XDestroyImage(image);
        }
        return colours;
    }

    long x11WindowPixel(unsigned long window, int x, int y)
    {
        // One point in gives exactly one colour out, so the index 0 is there even when the read
        // failed.
        return x11WindowPixels(window, {{x, y}})[0];
    }
}
