#ifndef TESTS_SUPPORT_TEXTINK_H
#define TESTS_SUPPORT_TEXTINK_H

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Text.hpp>

#include "support/X11Window.h"
#include "tools/datagen/DataGenerator.h"

// Texts on the game's screen told apart by their ink: the light pixels of an area, compared
// with the same text drawn here in the game's font.
namespace testing_support
{
/// Where the light pixels of a text lie, cropped to their bounding box.
struct Ink
{
    unsigned width = 0;
    unsigned height = 0;
    std::vector<bool> on;
};

/// The pixels of the area lighter than halfway from the background to white.
inline Ink inkOf(const sf::Image& image, sf::Color background)
{
    const auto isInk = [&](sf::Color c) {
        return 2 * (c.r - background.r) > 255 - background.r && 2 * (c.g - background.g) > 255 - background.g &&
               2 * (c.b - background.b) > 255 - background.b;
    };
    const sf::Vector2u size = image.getSize();
    unsigned left = size.x, top = size.y, right = 0, bottom = 0;
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x)
            if (isInk(image.getPixel(x, y)))
            {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    Ink ink;
    if (right <= left)
        return ink;
    ink.width = right - left;
    ink.height = bottom - top;
    for (unsigned y = top; y < bottom; ++y)
        for (unsigned x = left; x < right; ++x)
            ink.on.push_back(isInk(image.getPixel(x, y)));
    return ink;
}

/// The share of a text's ink pixels that the other does not match (1 when their sizes
/// differ by more than a pixel).
inline double inkMismatch(const Ink& a, const Ink& b)
{
    if (a.on.empty() || b.on.empty() || std::abs(static_cast<int>(a.width) - static_cast<int>(b.width)) > 1 ||
        std::abs(static_cast<int>(a.height) - static_cast<int>(b.height)) > 1)
        return 1.0;
    unsigned differ = 0;
    for (unsigned y = 0; y < std::min(a.height, b.height); ++y)
        for (unsigned x = 0; x < std::min(a.width, b.width); ++x)
            differ += a.on[y * a.width + x] != b.on[y * b.width + x] ? 1 : 0;
    return static_cast<double>(differ) / static_cast<double>(std::count(a.on.begin(), a.on.end(), true));
}

/// A screen area and a text the game draws in it: at (x, y), placed by its bounds as the
/// alignment "c" (centred) or "yr" (its right edge's middle) says.
struct TextPlace
{
    int left, top, width, height;
    float x, y;
    bool centred;
};

/// The text as the game draws it there (white, in the HUD font, at that size), as ink.
inline Ink referenceInk(const std::string& text, unsigned size, const TextPlace& place)
{
    sf::Font font;
    EXPECT_TRUE(font.loadFromFile(datagen::GeneratorOptions().fontSource));
    sf::Text drawn(sf::String::fromUtf8(text.begin(), text.end()), font, size);
    drawn.setFillColor(sf::Color::White);
    const sf::FloatRect bounds = drawn.getGlobalBounds();
    const float x = place.x - (place.centred ? bounds.width / 2.f : bounds.width);
    drawn.setPosition(x - static_cast<float>(place.left), place.y - bounds.height / 2.f - static_cast<float>(place.top));
    sf::RenderTexture target;
    EXPECT_TRUE(target.create(static_cast<unsigned>(place.width), static_cast<unsigned>(place.height)));
    target.clear(sf::Color::Black);
    target.draw(drawn);
    target.display();
    return inkOf(target.getTexture().copyToImage(), sf::Color::Black);
}

inline Ink screenInk(unsigned long window, const TextPlace& place, sf::Color background)
{
    return inkOf(testing_support::x11WindowArea(window, place.left, place.top, place.width, place.height), background);
}
}

#endif
