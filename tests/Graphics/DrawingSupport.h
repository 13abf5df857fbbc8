#ifndef TESTS_GRAPHICS_DRAWINGSUPPORT_H
#define TESTS_GRAPHICS_DRAWINGSUPPORT_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include "Resources/Animation.h"
#include "Resources/AnimationFrame.h"
#include "Resources/DataManager.h"
#include "Resources/Image.h"
#include "utils/SharedCountedHandle.h"

namespace drawing
{
    /// The colour that the test images hold at (x, y): every texel tells where it came from.
    inline sf::Color texel(unsigned x, unsigned y)
    {
        return sf::Color(static_cast<sf::Uint8>(x * 8 + 4), static_cast<sf::Uint8>(y * 8 + 4), 200, 255);
    }

    /// A picture of that size whose texels follow texel().
    inline sf::Image makePattern(unsigned width, unsigned height)
    {
        sf::Image pattern;
        pattern.create(width, height);
        for (unsigned y = 0; y < height; ++y)
            for (unsigned x = 0; x < width; ++x)
                pattern.setPixel(x, y, texel(x, y));
        return pattern;
    }

    /// An engine image of the picture, owned by the returned handle.
    inline tools::SharedCountedHandle<mivom::Resource> makeImage(const sf::Image& pixels, const std::string& name = "",
                                                                  const std::string& path = "")
    {
        mivom::Image* image = new mivom::Image(name, path);
        image->loadFromImage(pixels);
        return image->getOwningHandle();
    }

    /// An animation of solid-coloured 4 x 4 frames of 100 ms, one per colour, registered with
    /// the data manager (which owns it) under the name.
    inline mivom::Animation* makeSolidAnimation(const std::string& name, const std::vector<sf::Color>& colours,
                                                int loops = -1)
    {
        mivom::Animation* animation = new mivom::Animation();
        animation->setName(name);
        animation->setLoops(loops);
        for (std::size_t i = 0; i < colours.size(); ++i)
        {
            sf::Image pixels;
            pixels.create(4, 4, colours[i]);
            mivom::AnimationFrame* frame = new mivom::AnimationFrame();
            frame->setImage(makeImage(pixels));
            frame->setTextureRect(sf::IntRect(0, 0, 4, 4));
            frame->setDuration(100.f);
            animation->addFrame(static_cast<int>(i), frame);
        }
        mivom::DataManager::getInstance()->addAnimation(name, animation);
        return animation;
    }

    /// Draws into a black render texture of that size with its default view and returns
    /// what it holds.
    inline sf::Image render(unsigned width, unsigned height, const std::function<void(sf::RenderTexture&)>& draw)
    {
        sf::RenderTexture target;
        target.create(width, height);
        target.clear(sf::Color::Black);
        draw(target);
        target.display();
        return target.getTexture().copyToImage();
    }

    /// Whether two colours differ by at most the tolerance in every channel.
    inline ::testing::AssertionResult near(const sf::Color& actual, const sf::Color& expected, int tolerance = 2)
    {
        const int channels[4][2] = {{actual.r, expected.r}, {actual.g, expected.g}, {actual.b, expected.b},
                                    {actual.a, expected.a}};
        for (const auto& channel : channels)
            if (std::abs(channel[0] - channel[1]) > tolerance)
            {
                std::ostringstream text;
                text << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
                     << int(actual.a) << ") expected (" << int(expected.r) << ", " << int(expected.g) << ", "
                     << int(expected.b) << ", " << int(expected.a) << ")";
                return ::testing::AssertionFailure() << text.str();
            }
        return ::testing::AssertionSuccess();
    }

    /// The pixel at (x, y) is near the expected colour.
    inline ::testing::AssertionResult pixelIs(const sf::Image& shot, unsigned x, unsigned y, const sf::Color& expected,
                                              int tolerance = 2)
    {
        ::testing::AssertionResult result = near(shot.getPixel(x, y), expected, tolerance);
        if (!result)
            result << " at (" << x << ", " << y << ")";
        return result;
    }

    /// Number of pixels in the rectangle that are not black.
    inline int countLit(const sf::Image& shot, unsigned left, unsigned top, unsigned width, unsigned height)
    {
        int lit = 0;
        for (unsigned y = top; y < top + height && y < shot.getSize().y; ++y)
            for (unsigned x = left; x < left + width && x < shot.getSize().x; ++x)
            {
                const sf::Color c = shot.getPixel(x, y);
                if (c.r > 16 || c.g > 16 || c.b > 16)
                    ++lit;
            }
        return lit;
    }
}

#endif
