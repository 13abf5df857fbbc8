#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <SFML/Graphics/RenderWindow.hpp>

#include "Graphics/DrawingSupport.h"
#include "Graphics/Sprite.h"
#include "Graphics/SpriteBatch.h"
#include "support/Display.h"
#include "support/X11Window.h"

namespace
{
    const unsigned Width = 160;
    const unsigned Height = 120;

    /// What the X server shows of the window after one frame drawn by `draw`.
    sf::Image frameOnScreen(sf::RenderWindow& window, const std::function<void()>& draw)
    {
        window.clear(sf::Color(30, 40, 50));
        draw();
        window.display();
        const unsigned long handle = static_cast<unsigned long>(window.getSystemHandle());
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            const sf::Image shot = testing_support::x11WindowPixels(handle);
            if (shot.getSize() == window.getSize())
                return shot;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "the window never showed";
        return sf::Image();
    }

    bool samePixels(const sf::Image& a, const sf::Image& b)
    {
        const sf::Vector2u size = a.getSize();
        if (size != b.getSize() || size.x == 0)
            return false;
        const sf::Uint8* pa = a.getPixelsPtr();
        const sf::Uint8* pb = b.getPixelsPtr();
        return std::equal(pa, pa + size.x * size.y * 4, pb);
    }

    /// Sprites that cover what a batch must keep: runs on one page broken by another texture
    /// and by another blend mode, moved, turned, scaled, mirrored, tinted, overlapping,
    /// hidden, with grid lines, and drawn under a transform of their own.
    struct Scene
    {
        Scene()
        {
            page = drawing::makeImage(drawing::makePattern(32, 16));
            other = drawing::makeImage(drawing::makePattern(8, 8));
            for (int i = 0; i < 24; ++i)
            {
                mivom::Sprite* sprite = add(i % 7 == 3 ? other : page);
                sprite->setTextureRect(sf::IntRect((i % 4) * 8, (i % 2) * 8, 8, 8));
                sprite->sf::Transformable::setPosition(7.3f * static_cast<float>(i % 12) + 3.f,
                                                        37.f * static_cast<float>(i / 12) + 5.5f);
                if (i % 5 == 1)
                    sprite->sf::Transformable::setRotation(17.f * static_cast<float>(i));
                if (i % 3 == 2)
                    sprite->sf::Transformable::setScale(1.7f, 2.3f);
                if (i % 4 == 1)
                    sprite->setFlipX(true);
                if (i % 6 == 5)
                    sprite->setFlipY(true);
                if (i % 2 == 0)
                    sprite->setColor(sf::Color(255, 200, 120, static_cast<sf::Uint8>(90 + i * 6)));
                if (i == 9 || i == 10)
                    sprite->setBlendMode(mivom::BlendAdd);
                if (i == 13)
                    sprite->setVisible(false);
                if (i == 17)
                    sprite->showGridLines(true);
            }
        }

        mivom::Sprite* add(const tools::SharedCountedHandle<mivom::Resource>& image)
        {
            sprites.emplace_back(new mivom::Sprite(image));
            return sprites.back().get();
        }

        tools::SharedCountedHandle<mivom::Resource> page;
        tools::SharedCountedHandle<mivom::Resource> other;
        std::vector<std::unique_ptr<mivom::Sprite>> sprites;
    };
}

TEST(SpriteBatch, BatchedFramesArePixelIdenticalToSpritesDrawnOneByOne)
{
    REQUIRE_DISPLAY();
    sf::RenderWindow window(sf::VideoMode(Width, Height), "sprite batch");
    window.setPosition(sf::Vector2i(0, 0));
    Scene scene;
    const sf::Transform placements[] = {sf::Transform::Identity, sf::Transform().translate(9.5f, -3.25f).rotate(8.f)};
    for (const sf::Transform& placement : placements)
    {
        const sf::RenderStates states(placement);
        const sf::Image oneByOne = frameOnScreen(window, [&] {
            for (const auto& sprite : scene.sprites)
                window.draw(*sprite, states);
        });
        mivom::SpriteBatch batch;
        const sf::Image batched = frameOnScreen(window, [&] {
            batch.begin(window, states);
            for (const auto& sprite : scene.sprites)
                batch.draw(*sprite);
            batch.end();
        });
        // The runs: broken by the other texture (three times), the added pair and the grid lines.
        EXPECT_LT(batch.getDrawCalls(), 12);
        EXPECT_GT(drawing::countLit(oneByOne, 0, 0, Width, Height), 1000);
        EXPECT_TRUE(samePixels(oneByOne, batched));
    }
}
