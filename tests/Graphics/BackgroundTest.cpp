/*
 * Checks how a background image is drawn, scrolled, animated, loaded and stored as text. The
 * drawing tests render into an off-screen target and compare single pixels with a pattern whose
 * colour depends on the position, so a wrong column or row shows at once. Scrolling and animation
 * depend on the frame time held by the SFML manager, which the tests set by hand. Images and
 * animations go through the data manager, and blocks of text are read through the script factory.
 * These shared managers are torn down after each test.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Core/SFMLManager.h"
#include "Graphics/Background.h"
#include "Graphics/DrawingSupport.h"
#include "Resources/Animation.h"
#include "Resources/AnimationFrame.h"
#include "Resources/AnimationState.h"
#include "Resources/DataManager.h"
#include "Resources/ResourceBackgroundQueue.h"
#include "World/Map.h"
#include "support/CaptureReports.h"
#include "support/Display.h"
#include "support/ScriptBlocks.h"
#include "support/TempDir.h"
#include "utils/ScriptFactory.h"

using drawing::texel;
using mivom::Background;
using mivom::DataManager;
using mivop::Vector2;
using testing_support::bodyOf;
typedef tools::SharedCountedHandle<mivom::Resource> Handle;

namespace
{
    class BackgroundTest : public ::testing::Test
    {
    protected:
        // Registered images, animations, prototypes and the frame time live in these singletons
        // and would otherwise carry over into the next test. A failed assertion leaves the test
        // body early, so the cleanup belongs here and not at the end of a test.
        void TearDown() override
        {
            mivom::ResourceBackgroundQueue::kill();
            DataManager::kill();
            tools::ScriptFactory::kill();
            mivom::SFMLManager::kill();
        }

        /// A 16 x 8 pattern background drawn into a target of its size.
        sf::Image drawPattern(Background& background, unsigned width = 16, unsigned height = 8)
        {
            // One call draws the background exactly once, which matters for animated backgrounds:
            // drawing also advances the animation.
            return drawing::render(width, height, [&](sf::RenderTexture& target) { target.draw(background); });
        }
    };
}

TEST_F(BackgroundTest, ScrolledImageWrapsRoundWhereLoopingIsOn)
{
    REQUIRE_DISPLAY();
    Background background(drawing::makeImage(drawing::makePattern(16, 8)));
    // An offset of 5 moves the picture left: screen column 0 shows image column 5 and column 10
    // shows the last one, 15. Columns 11 to 15 are the gap, which looping fills with image columns
    // 0 to 4.
    background.setScrollingOffset(5.f, 0.f);
    background.setLooping(true, false);
    const sf::Image looped = drawPattern(background);
    for (unsigned y = 0; y < 8; ++y)
        for (unsigned x = 0; x < 16; ++x)
            ASSERT_TRUE(drawing::pixelIs(looped, x, y, texel((x + 5) % 16, y))) << x << "," << y;

    background.setLooping(false, false);
    const sf::Image single = drawPattern(background);
    EXPECT_TRUE(drawing::pixelIs(single, 10, 3, texel(15, 3)));
    EXPECT_EQ(drawing::countLit(single, 11, 0, 5, 8), 0) << "without looping the gap stays empty";
}

TEST_F(BackgroundTest, MirroredAndWrappedImageShowsMirroredRanges)
{
    REQUIRE_DISPLAY();
    Background background(drawing::makeImage(drawing::makePattern(16, 8)));
    struct Case
    {
        bool flipX, flipY;
        float offsetX, offsetY;
    };
    // The offsets are whole pixels and not negative, because they are cast to unsigned for the
    // expected positions below. The last row has no flip and serves as the plain case.
    const Case cases[] = {
        {true, false, 0.f, 0.f}, {true, false, 5.f, 0.f}, {false, true, 0.f, 3.f}, {true, true, 5.f, 3.f}, {false, false, 7.f, 2.f},
    };
    for (const Case& c : cases)
    {
        background.setFlipX(c.flipX);
        background.setFlipY(c.flipY);
        background.setScrollingOffset(c.offsetX, c.offsetY);
        background.setLooping(true, true);
        const sf::Image shot = drawPattern(background);
        const unsigned ox = static_cast<unsigned>(c.offsetX);
        const unsigned oy = static_cast<unsigned>(c.offsetY);
        for (unsigned y = 0; y < 8; ++y)
            for (unsigned x = 0; x < 16; ++x)
            {
                // The mirrored picture, scrolled by the offset.
                const unsigned sx = (x + ox) % 16;
                const unsigned sy = (y + oy) % 8;
                // The offset applies to the picture after mirroring. With flipX and an offset of
                // 5, column 0 gives sx = 5 and shows image column 15 - 5 = 10, and column 11 gives
                // sx = 0 and shows column 15.
                const sf::Color expected = texel(c.flipX ? 15 - sx : sx, c.flipY ? 7 - sy : sy);
                ASSERT_TRUE(drawing::pixelIs(shot, x, y, expected))
                    << "flip " << c.flipX << c.flipY << " offset " << c.offsetX << "," << c.offsetY << " at " << x << "," << y;
            }
    }
}

TEST_F(BackgroundTest, ParentMapsSizeIsTheAreaTheImageWrapsIn)
{
    REQUIRE_DISPLAY();
    // A map narrower than the image: the image's last columns fill it.
    mivom::Map map;
    map.setSize(12.f, 8.f);
    Background background(drawing::makeImage(drawing::makePattern(16, 8)));
    background.setParent(&map);
    background.setLooping(true, true);
    const sf::Image shot = drawPattern(background);
    // The image is 16 wide and the map 12, so the first 16 - 12 = 4 columns are left out: column 0
    // shows image column 4 and column 11 shows column 15. Nothing is drawn beyond the map's width.
    for (unsigned x = 0; x < 12; ++x)
        ASSERT_TRUE(drawing::pixelIs(shot, x, 2, texel(x + 4, 2))) << x;
    EXPECT_EQ(drawing::countLit(shot, 12, 0, 4, 8), 0);
}

TEST_F(BackgroundTest, AutomaticScrollingWrapsOncePerFrameAndCapsTheStep)
{
    REQUIRE_DISPLAY();
    sf::Image pixels;
    pixels.create(100, 50, sf::Color::White);
    Background background(drawing::makeImage(pixels));
    mivom::SFMLManager* sfml = mivom::SFMLManager::getInstance();
    struct Case
    {
        float start, speed, frame, expected;
    };
    // The new offset is start - speed * frame, with the frame time capped at 0.1: a frame of 0.5
    // moves 30 to 29, not 25. The width of 100 is added or taken off once: 2 - 5 = -3 becomes 97,
    // while -100 - 50 = -150 becomes -50 and stays negative. With speed 0 the offset is left
    // alone, even at -7.
    const Case cases[] = {
        {30.f, 10.f, 0.05f, 29.5f},  {30.f, 10.f, 0.5f, 29.f},   {2.f, 50.f, 0.1f, 97.f},
        {100.f, -300.f, 0.1f, 30.f}, {-100.f, 500.f, 0.1f, -50.f}, {-7.f, 0.f, 0.1f, -7.f},
    };
    for (const Case& c : cases)
    {
        background.setScrollingOffset(c.start, 0.f);
        background.setAutoScrolling(c.speed, 0.f);
        sfml->setFrameTime(c.frame);
        background.frameUpdate();
        EXPECT_NEAR(background.getScrollingOffset().getX(), c.expected, 1e-4f) << c.start << " at " << c.speed;
    }
}

TEST_F(BackgroundTest, AnimatedBackgroundShowsItsFramesAndRewindsTheOneLeft)
{
    REQUIRE_DISPLAY();
    mivom::Animation* animation = new mivom::Animation();
    animation->setName("sea");
    for (int i = 0; i < 2; ++i)
    {
        sf::Image pixels;
        pixels.create(4, 4, i == 0 ? sf::Color::Red : sf::Color::Blue);
        mivom::AnimationFrame* frame = new mivom::AnimationFrame();
        frame->setImage(drawing::makeImage(pixels));
        frame->setTextureRect(sf::IntRect(0, 0, 4, 4));
        animation->addFrame(i, frame);
    }
    DataManager::getInstance()->addAnimation("sea", animation);

    Background background(animation);
    EXPECT_EQ(background.getFrameWidth(), 4);
    // Must be set before the first drawing, since each drawing advances the animation by this
    // time. 0.15 is enough to pass from the first frame to the second.
    mivom::SFMLManager::getInstance()->setFrameTime(0.15f);
    const sf::Image first = drawPattern(background, 4, 4);
    EXPECT_TRUE(drawing::pixelIs(first, 1, 1, sf::Color::Red)) << "the step runs after the drawing";
    const sf::Image second = drawPattern(background, 4, 4);
    EXPECT_TRUE(drawing::pixelIs(second, 1, 1, sf::Color::Blue));

    mivom::AnimationState* sea = background.getAnimationState();
    // An unknown name changes nothing and returns the state already playing.
    EXPECT_EQ(background.playAnimation("missing"), sea);
    // Moves off the first frame, so that the rewind done by playAnimation can be seen.
    sea->setCurrentFrameIndex(1);
    EXPECT_EQ(background.playAnimation("sea"), sea);
    EXPECT_EQ(sea->getCurrentFrameIndex(), 0) << "the state left, here the same one, is rewound";
    EXPECT_TRUE(sea->isPlaying());
}

TEST_F(BackgroundTest, BoundingRectangleIsTheScaledSizeWhateverThePosition)
{
    REQUIRE_DISPLAY();
    sf::Image pixels;
    pixels.create(100, 50, sf::Color::White);
    Background background(drawing::makeImage(pixels));
    background.setScale(2.f, 1.f);
    background.setPosition(Vector2<float>(500.f, 500.f), 1);
    const mivom::Graphic::BoundingShape box = background.getBoundingRectangle();
    // The expected centre is the scaled size itself, 100 * 2 = 200 and 50 * 1 = 50; the position
    // of 500 does not enter into it.
    EXPECT_EQ(box->getCenter().x, 200.f);
    EXPECT_EQ(box->getCenter().y, 50.f);
    EXPECT_EQ(box->getWidth(), 200.f);
    EXPECT_EQ(box->getHeight(), 50.f);

    background.maximize();
    EXPECT_EQ(background.getScale(), sf::Vector2f(2.f, 1.f));
    // Going back sets the scale to (1, 1), not to the (2, 1) chosen by hand above.
    background.unmaximize();
    EXPECT_EQ(background.getScale(), sf::Vector2f(1.f, 1.f));
}

TEST_F(BackgroundTest, InitShowsAnImageTheDataManagerHoldsOrAsksTheWorker)
{
    REQUIRE_DISPLAY();
    Background empty;
    empty.init();
    EXPECT_TRUE(empty.isVisible()) << "no file: nothing asked, nothing drawn";
    EXPECT_EQ(empty.getRequestId(), 0);

    sf::Image pixels;
    pixels.create(4, 4, sf::Color::White);
    const Handle image = drawing::makeImage(pixels, "sky", "sky");
    // The image is registered under the very name used as the filename, and before init, so the
    // background can take it at once without a request.
    DataManager::getInstance()->registerImage("sky", image);
    DataManager::getInstance()->addGroupMapping("General", "sky", true);
    Background held;
    held.setFilename("sky");
    held.init();
    EXPECT_TRUE(held.isVisible());
    EXPECT_TRUE(held.isImageApplied());
    // Compares addresses: the background draws from the registered texture and not from a copy.
    EXPECT_EQ(held.getTexture(), static_cast<sf::Texture*>(image.getImage()));

    // This file exists on disk but is not registered, so init has to ask for it and returns before
    // it is loaded. A request id other than 0 marks the pending request.
    testing_support::TempDir dir;
    const std::string path = dir.path() + "far.png";
    ASSERT_TRUE(pixels.saveToFile(path));
    Background far;
    far.setFilename(path);
    far.init();
    EXPECT_FALSE(far.isVisible()) << "hidden until the image arrives";
    EXPECT_NE(far.getRequestId(), 0);
    // Leaving before the image has arrived must not make the background visible.
    far.deinit();
    EXPECT_FALSE(far.isVisible());
}

TEST_F(BackgroundTest, BlockReadsBackWhatItsWriterWrote)
{
    REQUIRE_DISPLAY();
    mivom::Animation* animation = new mivom::Animation();
    animation->setName("waves");
    sf::Image pixels;
    pixels.create(4, 4, sf::Color::White);
    for (int i = 0; i < 2; ++i)
    {
        mivom::AnimationFrame* frame = new mivom::AnimationFrame();
        frame->setImage(drawing::makeImage(pixels));
        animation->addFrame(i, frame);
    }
    DataManager::getInstance()->addAnimation("waves", animation);
    // The block starts with its type name, and the reader finds the object to create through the
    // prototype registered under that name. This has to happen before the first block is read.
    tools::ScriptFactory::getInstance()->getTypePrototypes().registerPrototype("Background", new Background(), true);

    Background plain;
    plain.setFilename("decor/ciel.png");
    plain.maximize();
    plain.setScrollingOffset(3.5f, 0.f);
    plain.setAutoScrolling(-20.f, 1.f);
    plain.setPositionProperty(Vector2<float>(0.f, 100.f));
    plain.setBlendMode(mivom::BlendMultiply);
    Background animated(animation);
    animated.setFilename("decor/mer.png");

    // One background carries changed properties and the other an animation, so both the plain
    // values and the nested animation part go through writer and reader.
    for (Background* background : {&plain, &animated})
    {
        std::ostringstream written;
        background->writeBody(written);
        std::istringstream input(written.str());
        tools::Scriptable* object = testing_support::readObject(input);
        Background* read = dynamic_cast<Background*>(object);
        ASSERT_NE(read, nullptr) << written.str();
        EXPECT_EQ(read->getId(), background->getId());
        EXPECT_EQ(read->getFilename(), background->getFilename());
        EXPECT_EQ(read->isMaximized(), background->isMaximized());
        EXPECT_EQ(read->getScrollingOffset(), background->getScrollingOffset());
        EXPECT_EQ(read->getAutoScrolling(), background->getAutoScrolling());
        EXPECT_EQ(read->getPositionProperty(), background->getPositionProperty());
        EXPECT_EQ(read->getBlendMode(), background->getBlendMode());
        // A key that the writer puts out and the reader does not know would be collected here, so
        // this catches the two drifting apart.
        EXPECT_TRUE(read->getUnknownValues().empty()) << written.str();
        std::string rest;
        // The extraction must fail: a leftover word would mean that the reader stopped before the
        // end of its block, and the next object in a file would then be read from the wrong place.
        EXPECT_FALSE(input >> rest) << "the whole block was read: " << rest;
        // The object read belongs to the caller, which has to delete it.
        delete read;
    }
}

TEST_F(BackgroundTest, HandTypedBlockReadsLoopingAndOnlyTheWordOneAsTrue)
{
    std::istringstream good = bodyOf("Background\n{\n  id 42\n  filename back.png\n  isMaximize true\n"
                                     "  isLooping { x 1 y 0 }\n  mapAnimationControl\n  {\n  }\n"
                                     "  scrollingOffset { x 4 y 2 }\n  rotation 0\n}\n");
    Background background;
    mivom::readBackgroundBody(good, background);
    EXPECT_EQ(background.getId(), 42u);
    EXPECT_EQ(background.getFilename(), "back.png");
    // The block says true, but only 1 counts as true, so the flag stays off. The empty
    // mapAnimationControl block before isLooping and the keys after it must not disturb the values
    // around them.
    EXPECT_FALSE(background.isMaximized());
    EXPECT_EQ(background.getLooping(), Vector2<int>(1, 0));
    EXPECT_EQ(background.getScrollingOffset(), Vector2<float>(4.f, 2.f));

    // Created before the faulty block is read, so that the error message ends up in it.
    testing_support::CaptureReports reports;
    std::istringstream bad = bodyOf("Background\n{\n  isLooping x 1\n}\n");
    Background broken;
    // Both flags are switched on first, so the (0, 0) expected below can only come from the
    // reader: a value without its brace is reported and resets the looping instead of keeping the
    // old setting.
    broken.setLooping(true, true);
    mivom::readBackgroundBody(bad, broken);
    EXPECT_EQ(reports.str(), "Error while loading Background : invalid syntax near isLooping, '{' missing\n");
    EXPECT_EQ(broken.getLooping(), Vector2<int>(0, 0));
}
