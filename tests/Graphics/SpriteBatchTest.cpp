#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <SFML/Graphics/RenderWindow.hpp>

#include "Core/SFMLManager.h"
#include "Graphics/DrawingSupport.h"
#include "Graphics/Sprite.h"
#include "Graphics/SpriteBatch.h"
#include "Resources/Animation.h"
#include "Resources/AnimationState.h"
#include "Resources/SpriteSheetAnimationFrame.h"
#include "support/Display.h"
#include "support/OwnDisplay.h"
#include "support/X11Window.h"

namespace
{
    /// Set in the child process that draws on the parent test's own X server: another
    /// test's window on a shared display could cover the window that is read back.
    const char* const childVariable = "MIVO_SPRITE_BATCH_DISPLAY_CHILD";

    const unsigned Width = 160;
    const unsigned Height = 120;

    /// What the X server shows of the window after one frame drawn by `draw`.
    sf::Image frameOnScreen(sf::RenderWindow& window, const std::function<void()>& draw)
    {
        window.clear(sf::Color(30, 40, 50));
        draw();
        window.display();
        const sf::Image shot =
            testing_support::x11WindowPixelsOnceShown(static_cast<unsigned long>(window.getSystemHandle()), window.getSize());
        if (shot.getSize().x == 0)
            ADD_FAILURE() << "the window never showed";
        return shot;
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

    /// One frame of the page animation: where its region lies, its untrimmed size, its trim
    /// offset and its rotation.
    struct SheetFrame
    {
        sf::IntRect rect;
        mivop::Vector2<int> original;
        mivop::Vector2<int> offset;
        float rotation;
    };

    /// Animated sprites on one page, many more than one draw call takes: frames of two
    /// sizes, a trimmed one and one stored turned in the page, at spread phases, some
    /// mirrored, tinted, turned or centred. Two equal sets step in lockstep, one to be drawn
    /// one by one and one through the batch.
    struct AnimatedScene
    {
        static const int Count = 300;

        AnimatedScene()
        {
            page = drawing::makeImage(drawing::makePattern(32, 16));
            animation.reset(new mivom::Animation());
            animation->setName("sheet");
            const SheetFrame frames[] = {
                {sf::IntRect(0, 0, 8, 8), mivop::Vector2<int>(8, 8), mivop::Vector2<int>(0, 0), 0.f},
                {sf::IntRect(8, 0, 8, 8), mivop::Vector2<int>(8, 8), mivop::Vector2<int>(0, 0), 0.f},
                {sf::IntRect(16, 2, 6, 5), mivop::Vector2<int>(9, 7), mivop::Vector2<int>(2, 1), 0.f},
                {sf::IntRect(24, 8, 5, 7), mivop::Vector2<int>(7, 5), mivop::Vector2<int>(1, 0), -90.f},
            };
            for (int i = 0; i < 4; ++i)
            {
                const SheetFrame& cell = frames[i];
                mivom::SpriteSheetAnimationFrame* frame = new mivom::SpriteSheetAnimationFrame(i);
                frame->setImage(page);
                frame->setSheetPosition(mivop::Vector2<int>(cell.rect.left, cell.rect.top));
                frame->setSize(mivop::Vector2<int>(cell.rect.width, cell.rect.height));
                frame->setOriginalSize(cell.original);
                frame->setOffset(cell.offset);
                frame->setRotation(cell.rotation);
                frame->updateTextureRect();
                frame->setDuration(100.f);
                animation->addFrame(i, frame);
            }
            for (auto* set : {&oneByOne, &batched})
                for (int i = 0; i < Count; ++i)
                    set->emplace_back(makeSprite(i));
        }

        std::unique_ptr<mivom::Sprite> makeSprite(int i)
        {
            std::unique_ptr<mivom::Sprite> sprite(new mivom::Sprite(animation.get()));
            // Off the texel edges: where a pixel centre falls exactly on an edge between two
            // texels, the software driver picks either one, and not always the same for a
            // lone quad and for one of many in a draw call.
            sprite->sf::Transformable::setPosition(static_cast<float>((i % 20) * 8) + 0.3f,
                                                    static_cast<float>((i / 20) * 8) + 0.3f);
            if (i % 3 == 1)
                sprite->setRelativeOrigin(0.5f, 0.5f);
            if (i % 5 == 2)
                sprite->setFlipX(true);
            if (i % 7 == 3)
                sprite->setFlipY(true);
            if (i % 11 == 4)
                sprite->sf::Transformable::setRotation(30.f);
            if (i % 4 == 0)
                sprite->setColor(sf::Color(200, 255, 160, 220));
            for (int k = 0; k < i % 9; ++k)
                sprite->frameUpdate();
            return sprite;
        }

        /// What the game may do to a sprite between two frames, done to both sets alike.
        void change(int frame)
        {
            for (auto* set : {&oneByOne, &batched})
                for (int i = frame; i < Count; i += 23)
                {
                    mivom::Sprite& sprite = *(*set)[static_cast<std::size_t>(i)];
                    sprite.sf::Transformable::move(1.25f, -0.5f);
                    sprite.setColor(sf::Color(255, static_cast<sf::Uint8>(120 + frame * 20), 255, 255));
                    sprite.setFlipX(!sprite.isFlipX());
                }
        }

        tools::SharedCountedHandle<mivom::Resource> page;
        std::unique_ptr<mivom::Animation> animation;
        std::vector<std::unique_ptr<mivom::Sprite>> oneByOne;
        std::vector<std::unique_ptr<mivom::Sprite>> batched;
    };
}

TEST(SpriteBatch, BatchedFramesArePixelIdenticalToSpritesDrawnOneByOne)
{
    RUN_CHILD_TESTS_ON_OWN_DISPLAY("SpriteBatchOnDisplayChild.BatchedFramesArePixelIdenticalToSpritesDrawnOneByOne",
                                   childVariable);
}

TEST(SpriteBatchOnDisplayChild, BatchedFramesArePixelIdenticalToSpritesDrawnOneByOne)
{
    REQUIRE_CHILD_OF(childVariable, "SpriteBatch.BatchedFramesArePixelIdenticalToSpritesDrawnOneByOne");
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
        EXPECT_TRUE(testing_support::samePixels(oneByOne, batched));
    }
}

TEST(SpriteBatch, AnimatedSpritesInLongRunsMatchOneByOneDrawsFrameAfterFrame)
{
    RUN_CHILD_TESTS_ON_OWN_DISPLAY("SpriteBatchOnDisplayChild.AnimatedSpritesInLongRunsMatchOneByOneDrawsFrameAfterFrame",
                                   childVariable);
}

TEST(SpriteBatchOnDisplayChild, AnimatedSpritesInLongRunsMatchOneByOneDrawsFrameAfterFrame)
{
    REQUIRE_CHILD_OF(childVariable, "SpriteBatch.AnimatedSpritesInLongRunsMatchOneByOneDrawsFrameAfterFrame");
    sf::RenderWindow window(sf::VideoMode(Width, Height), "sprite batch");
    window.setPosition(sf::Vector2i(0, 0));
    // 70 ms a draw over frames of 100 ms: frames change at uneven steps.
    mivom::SFMLManager::getInstance()->setFrameTime(0.07f);
    AnimatedScene scene;
    mivom::SpriteBatch batch;
    const int firstFrame = scene.batched.front()->getAnimationState()->getCurrentFrameIndex();
    for (int frame = 0; frame < 8; ++frame)
    {
        const sf::Image oneByOne = frameOnScreen(window, [&] {
            for (const auto& sprite : scene.oneByOne)
                window.draw(*sprite);
        });
        const sf::Image batched = frameOnScreen(window, [&] {
            batch.begin(window);
            for (const auto& sprite : scene.batched)
                batch.draw(*sprite);
            batch.end();
        });
        EXPECT_GT(drawing::countLit(oneByOne, 0, 0, Width, Height), 5000) << "frame " << frame;
        EXPECT_TRUE(testing_support::samePixels(oneByOne, batched)) << "frame " << frame;
        // One texture and one blend mode: a few draw calls for the whole run.
        EXPECT_LE(batch.getDrawCalls(), 4);
        scene.change(frame);
    }
    EXPECT_NE(scene.batched.front()->getAnimationState()->getCurrentFrameIndex(), firstFrame);
    mivom::SFMLManager::kill();
}
