#ifndef TESTS_SUPPORT_X11WINDOW_H
#define TESTS_SUPPORT_X11WINDOW_H

#include <string>
#include <utility>
#include <vector>

#include <SFML/Graphics/Image.hpp>

namespace testing_support
{
    /// The title that the X server holds for a window (by its system handle), as a window
    /// manager would show it; empty when it has none.
    std::string x11WindowTitle(unsigned long window);

    /// The width and height of the first icon a window carries for window managers
    /// (_NET_WM_ICON); 0 x 0 when it has none.
    std::pair<unsigned long, unsigned long> x11WindowIconSize(unsigned long window);

    /// The first mapped window (depth first from the root) whose title is exactly that one;
    /// 0 when there is none.
    unsigned long x11FindWindow(const std::string& title);

    /// The window's width and height; 0 x 0 when it does not exist.
    std::pair<unsigned, unsigned> x11WindowSize(unsigned long window);

    /// Resizes the window, as a user dragging its border would (there is no window manager).
    bool x11ResizeWindow(unsigned long window, unsigned width, unsigned height);

    /// Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW).
    bool x11RequestClose(unsigned long window);

    /// What the X server shows of a window (by its system handle), as opaque pixels; an
    /// empty image when it cannot be read.
    sf::Image x11WindowPixels(unsigned long window);

    /// What the X server shows of a window once it shows it at that size (a frame drawn
    /// reaches the screen a moment later); an empty image when it did not within 2 s.
    sf::Image x11WindowPixelsOnceShown(unsigned long window, sf::Vector2u size);

    /// Whether two images hold the same pixels; false for two empty ones.
    bool samePixels(const sf::Image& a, const sf::Image& b);

    /// What the X server shows of a rectangle of the window (width or height -1: to the
    /// window's edge); an empty image when it cannot be read or lies outside the window.
    sf::Image x11WindowArea(unsigned long window, int left, int top, int width, int height);

    /// The pointer's position on the screen (the root window); false without a display.
    bool x11PointerPosition(int& x, int& y);

    /// Sends the window a press of the key "A", as the X server hands a keyboard's to the
    /// window that has the focus.
    bool x11SendKeyPress(unsigned long window);

    /// The colours at these pixels of what the X server shows of the window, each 0xRRGGBB;
    /// -1 for a pixel outside the window, and for every one when it cannot be read.
    std::vector<long> x11WindowPixels(unsigned long window, const std::vector<std::pair<int, int>>& points);

    /// The colour that the X server shows at a pixel of the window, as 0xRRGGBB (a 24-bit
    /// screen); -1 when the window or the pixel is not there. Only a part of the window that
    /// no other window covers keeps its pixels: tests read windows on a display of their own.
    long x11WindowPixel(unsigned long window, int x, int y);
}

#endif
