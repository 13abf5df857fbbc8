#ifndef TESTS_SUPPORT_X11WINDOW_H
#define TESTS_SUPPORT_X11WINDOW_H

#include <string>
#include <utility>

#include <SFML/Graphics/Image.hpp>

namespace testing_support
{
    /// The title that the X server holds for a window (by its system handle), as a window
    /// manager would show it; empty when it has none.
    std::string x11WindowTitle(unsigned long window);

    /// The width and height of the first icon a window carries for window managers
    /// (_NET_WM_ICON); 0 x 0 when it has none.
    std::pair<unsigned long, unsigned long> x11WindowIconSize(unsigned long window);

    /// What the X server shows of a window (by its system handle), as opaque pixels; an
    /// empty image when it cannot be read.
    sf::Image x11WindowPixels(unsigned long window);
}

#endif
