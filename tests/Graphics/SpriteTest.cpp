/*
 * Checks what a sprite shows, steps, writes and reads back, by rendering it off screen and
 * comparing single pixels, or by comparing its script text and getters. The fixture's helpers
 * build images, page regions and solid-coloured animations; the expected pixels come from texel(),
 * which names a cell of the test pattern. The data manager, the script factory and the SFML
 * manager are singletons that the tests fill as they go and the fixture kills after each one. A
 * test that plays an animation sets the frame time first, since that decides how far a step goes.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "Core/SFMLManager.h"
#include "Graphics/DrawingSupport.h"
#include "Graphics/Shape.h"
#include "Graphics/Sprite.h"
#include "Resources/Animation.h"
#include "Resources/AnimationFrame.h"
#include "Resources/AnimationModel.h"
#include "Resources/AnimationState.h"
#include "Resources/DataManager.h"
#include "Resources/Image.h"
#include "Resources/SpriteSheetFrame.h"
#include "World/MapLayer.h"
#include "support/CaptureReports.h"
#include "support/Display.h"
#include "support/ScriptBlocks.h"
#include "support/TempDir.h"
#include "utils/ScriptFactory.h"

using drawing::texel;
using mivom::Animation;
using mivom::DataManager;
using mivom::Sprite;
using mivop::Vector2;
using testing_support::bodyOf;
// Images, pages and regions all travel as handles to the resource base type, so the tests keep one
// in a local for as long as a sprite shows it.
typedef tools::SharedCountedHandle<mivom::Resource> Handle;

namespace
{
    // Gives the tests a common start and end and the helpers that build what a sprite can show.
    // Names put into the singletons live for one test, which is why several tests can each define
    // their own "walk" with other frames.
    class SpriteTest : public ::testing::Test
    {
    protected:
        // Runs before each test body, so the requirement also holds for tests that compare only
        // text or getters and never render.
        void SetUp() override { REQUIRE_DISPLAY(); }

        void TearDown() override
        {
            // A test body's locals are destroyed before TearDown runs, so the sprites and handles
            // declared there are gone before the managers they refer to are killed. Killing the
            // managers also drops the frame time a test has set.
            DataManager::kill();
            tools::ScriptFactory::kill();
            mivom::SFMLManager::kill();
        }

        /// A region image cut from a page of the test pattern.
        Handle makeRegion(const Handle& page, const std::string& name, sf::IntRect rect, Vector2<int> original,
                          Vector2<int> offset, float rotation)
        {
            // The rectangle's width and height are those of the picture as shown, not as stored.
            // With a rotation of -90 a 5 x 4 rectangle therefore covers 4 columns and 5 rows of
            // the page. The texture rectangle is updated after position, size and rotation are
            // set.
            mivom::SpriteSheetFrame* region = new mivom::SpriteSheetFrame();
            region->setName(name);
            region->setSheetPosition(Vector2<int>(rect.left, rect.top));
            region->setSize(Vector2<int>(rect.width, rect.height));
            region->setOriginalSize(original);
            region->setOffset(offset);
            region->setRotation(rotation);
            region->updateTextureRect();
            region->setImage(page);
            mivom::Image* image = new mivom::Image(page, region);
            return image->getOwningHandle();
        }

        /// An animation of solid-coloured frames of 100 ms, known to the data manager.
        Animation* makeAnimation(const std::string& name, const std::vector<sf::Color>& colours, int loops = -1)
        {
            // With the default of -1 loops, playback goes on past the last frame: three frames
            // stepped three times are back at index 0.
            return drawing::makeSolidAnimation(name, colours, loops);
        }

        /// Registers an image under a name (and path) for the group "General".
        Handle registerImage(const std::string& name, const std::string& path, const sf::Image& pixels)
        {
            // Tests fetch the image with getImage(name, "General"), so the name goes into both the
            // image table and the group's mapping. Whether name and path are equal matters to the
            // writer: it shows as "filename" in one case and "imageName" in the other.
            Handle image = drawing::makeImage(pixels, name, path);
            DataManager::getInstance()->registerImage(name, image);
            DataManager::getInstance()->addGroupMapping("General", name, true);
            return image;
        }

        // Each call is one draw, and a draw also steps an animated sprite that is in no layer. A
        // test that checks frame indices must therefore count its calls. The background reads back
        // as black.
        sf::Image drawOnce(Sprite& sprite, unsigned size = 32)
        {
            return drawing::render(size, size, [&](sf::RenderTexture& target) { target.draw(sprite); });
        }
    };

    ::testing::AssertionResult startsWith(const std::string& text, const std::string& prefix)
    {
        // A text shorter than the prefix compares as unequal rather than throwing, because compare
        // clips the length and position 0 is valid even in an empty string.
        if (text.compare(0, prefix.size(), prefix) == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "\"" << text << "\" does not start with \"" << prefix << "\"";
    }

    // Collects what the free writer function puts out for the sprite's body, so that a test can
    // compare it as one string.
    std::string writtenBody(const Sprite& sprite)
    {
        std::ostringstream text;
        mivom::writeSpriteBody(text, sprite);
        return text.str();
    }

    // Full alpha makes the pixel read back equal the colour given, with nothing of the background
    // blended in.
    sf::Color solid(sf::Uint8 r, sf::Uint8 g, sf::Uint8 b)
    {
        return sf::Color(r, g, b, 255);
    }
}

// Drawn at (4, 5), the 8 x 6 picture covers columns 4 to 11 and rows 5 to 10. A flip must mirror
// it inside that box and leave the box where it is.
TEST_F(SpriteTest, ShowsAnImageAtItsPositionAndMirrorsIt)
{
    Sprite sprite(drawing::makeImage(drawing::makePattern(8, 6)));
    sprite.sf::Transformable::setPosition(4.f, 5.f);
    EXPECT_EQ(sprite.getFrameWidth(), 8);
    EXPECT_EQ(sprite.getFrameHeight(), 6);

    struct Case
    {
        bool flipX, flipY;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}})
    {
        // One sprite serves all four cases, so both flips are set on each pass; otherwise a flip
        // from the case before would carry over.
        sprite.setFlipX(c.flipX);
        sprite.setFlipY(c.flipY);
        const sf::Image shot = drawOnce(sprite);
        for (unsigned y = 0; y < 6; ++y)
            for (unsigned x = 0; x < 8; ++x)
            {
                // Mirroring counts from the far edge: with flipX alone, screen pixel (4, 5) has x
                // = 0 and shows texel (7, 0), while (11, 5) shows texel (0, 0).
                const unsigned u = c.flipX ? 7 - x : x;
                const unsigned v = c.flipY ? 5 - y : y;
                ASSERT_TRUE(drawing::pixelIs(shot, 4 + x, 5 + y, texel(u, v))) << c.flipX << c.flipY;
            }
        // Columns 3 and 12 lie just outside the covered range, so these two checks catch a picture
        // that a flip has shifted sideways.
        EXPECT_TRUE(drawing::pixelIs(shot, 3, 5, sf::Color::Black));
        EXPECT_TRUE(drawing::pixelIs(shot, 12, 5, sf::Color::Black));
    }
}

TEST_F(SpriteTest, RegionShowsItsPageRectangleAtTheTrimOffsetMirroredByTheFlips)
{
    const Handle page = drawing::makeImage(drawing::makePattern(16, 16));
    // A 5 x 4 rectangle at (2, 3) of the page, trimmed from an 8 x 8 picture at offset (1, 2).
    const Handle region = makeRegion(page, "piece", sf::IntRect(2, 3, 5, 4), Vector2<int>(8, 8), Vector2<int>(1, 2), 0.f);
    Sprite sprite(region);
    sprite.sf::Transformable::setPosition(10.f, 10.f);
    // The sprite reports the region as its image but takes its texture from the page the region
    // was cut from.
    EXPECT_EQ(sprite.getImageOverride(), region.getImage());
    EXPECT_EQ(sprite.getTexture(), static_cast<sf::Texture*>(page.getImage()));
    EXPECT_EQ(sprite.getSubRectPosition(), Vector2<int>(1, 2));

    // The trimmed margins are 1 on the left and 2 on the right, so flipX moves the offset from 1
    // to 2. Above and below they are both 2, so flipY leaves the offset as it is and only the
    // pixels change order.
    struct Case
    {
        bool flipX, flipY;
        int offsetX, offsetY;
    };
    // Mirrored offsets: x = 8 - 1 - 5, y = 8 - 2 - 4.
    for (const Case c : {Case{false, false, 1, 2}, Case{true, false, 2, 2}, Case{false, true, 1, 2}})
    {
        sprite.setFlipX(c.flipX);
        sprite.setFlipY(c.flipY);
        EXPECT_EQ(sprite.getSubRectPosition(), Vector2<int>(c.offsetX, c.offsetY));
        const sf::Image shot = drawOnce(sprite);
        for (unsigned y = 0; y < 4; ++y)
            for (unsigned x = 0; x < 5; ++x)
            {
                // With flipX the rectangle starts at screen (12, 12), and its first pixel shows
                // texel (2 + 4 - 0, 3) = (6, 3), the last column of the region.
                const unsigned u = 2 + (c.flipX ? 4 - x : x);
                const unsigned v = 3 + (c.flipY ? 3 - y : y);
                ASSERT_TRUE(drawing::pixelIs(shot, 10 + c.offsetX + x, 10 + c.offsetY + y, texel(u, v)))
                    << c.flipX << c.flipY << " " << x << "," << y;
            }
        // 5 x 4 = 20 lit pixels, so nothing of the page around the rectangle is drawn and the
        // trimmed margin stays empty.
        EXPECT_EQ(drawing::countLit(shot, 0, 0, 32, 32), 20);
    }
}

TEST_F(SpriteTest, RotatedRegionSamplesATurnedBoxOfItsPage)
{
    const Handle page = drawing::makeImage(drawing::makePattern(16, 16));
    // Stored turned: the 5 x 4 picture takes 4 columns and 5 rows of the page from (2, 3).
    const Handle region = makeRegion(page, "turned", sf::IntRect(2, 3, 5, 4), Vector2<int>(5, 4), Vector2<int>(0, 0), -90.f);
    Sprite sprite(region);
    sprite.sf::Transformable::setPosition(6.f, 6.f);
    EXPECT_EQ(sprite.getRegionRotation(), -90);
    const sf::Image shot = drawOnce(sprite);
    // Going right on the screen goes up in the page, and going down goes right. The corner (6, 6)
    // shows texel (2, 7), the right end of that row (10, 6) shows texel (2, 3), and the lower left
    // (6, 9) shows texel (5, 7).
    for (unsigned j = 0; j < 4; ++j)
        for (unsigned i = 0; i < 5; ++i)
            ASSERT_TRUE(drawing::pixelIs(shot, 6 + i, 6 + j, texel(2 + j, 7 - i))) << i << "," << j;
    EXPECT_EQ(drawing::countLit(shot, 0, 0, 32, 32), 20);
}

// Checks who moves an animation on: the draw itself for a sprite on its own, and frameUpdate for
// one that belongs to a layer.
TEST_F(SpriteTest, AnimationShowsTheFrameReachedAfterNDrawsOfAFrameTime)
{
    const std::vector<sf::Color> colours = {solid(255, 0, 0), solid(0, 255, 0), solid(0, 0, 255)};
    Animation* animation = makeAnimation("blink", colours);
    Sprite sprite(animation);
    sprite.sf::Transformable::setPosition(2.f, 2.f);
    mivom::SFMLManager::getInstance()->setFrameTime(0.12f);

    struct Case
    {
        int draws;
        int frame;
    };
    // A sprite outside any layer steps when drawn: 120 ms per draw over frames of 100 ms.
    int drawn = 0;
    // The draw counts are totals, not draws per case, so they must rise: from 3 to 5 only two more
    // draws are made, and a count already reached would leave the shot empty. Each draw moves on
    // by one frame, so five draws over three frames end at 5 % 3 = 2.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 0}, Case{5, 2}})
    {
        sf::Image shot;
        while (drawn < c.draws)
        {
            shot = drawOnce(sprite, 8);
            ++drawn;
        }
        EXPECT_EQ(sprite.getAnimationState()->getCurrentFrameIndex(), c.frame) << "after " << c.draws << " draws";
        // The step comes before the picture: the very first draw already shows frame 1, so the
        // last shot and the index read after it agree.
        EXPECT_TRUE(drawing::pixelIs(shot, 3, 3, colours[static_cast<std::size_t>(c.frame)])) << c.draws;
    }

    // In a layer the layer steps the sprite: drawing does not.
    mivom::MapLayer layer;
    sprite.setLayer(&layer);
    // After five draws the sprite stands at frame 2. The draw that follows must leave it there,
    // and the explicit frameUpdate takes it round to another frame.
    const int before = sprite.getAnimationState()->getCurrentFrameIndex();
    const sf::Image still = drawOnce(sprite, 8);
    EXPECT_EQ(sprite.getAnimationState()->getCurrentFrameIndex(), before);
    EXPECT_TRUE(drawing::pixelIs(still, 3, 3, colours[static_cast<std::size_t>(before)]));
    sprite.frameUpdate();
    const int after = sprite.getAnimationState()->getCurrentFrameIndex();
    EXPECT_NE(after, before);
    const sf::Image next = drawOnce(sprite, 8);
    EXPECT_TRUE(drawing::pixelIs(next, 3, 3, colours[static_cast<std::size_t>(after)]));
    EXPECT_TRUE(drawing::pixelIs(next, 1, 1, sf::Color::Black));
}

// The sprite keeps one state per animation it has played and returns the same state when it is
// asked for that animation again. The two ways of asking differ in what happens to the position
// reached.
TEST_F(SpriteTest, SwitchingByKeyRearmsAndByPointerResumes)
{
    Animation* walk = makeAnimation("walk", {solid(255, 0, 0), solid(0, 255, 0), solid(0, 0, 255)});
    Animation* idle = makeAnimation("idle", {solid(9, 9, 9), solid(90, 90, 90)});
    Sprite sprite;
    mivom::SFMLManager::getInstance()->setFrameTime(0.12f);

    mivom::AnimationState* state = sprite.setAnimation("walk");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getAnimation(), walk);
    sprite.frameUpdate();
    EXPECT_EQ(state->getCurrentFrameIndex(), 1);
    EXPECT_EQ(sprite.setAnimation("walk"), state);
    EXPECT_EQ(state->getCurrentFrameIndex(), 0) << "the same key again re-arms the state";

    // Moves "walk" from 0 to 1, so that the resume below can be told apart from a reset, which
    // would give 0.
    sprite.frameUpdate();
    sprite.setAnimation(idle);
    EXPECT_FALSE(state->isPlaying()) << "the state left is paused";
    EXPECT_EQ(sprite.setAnimation(walk), state);
    EXPECT_EQ(state->getCurrentFrameIndex(), 1) << "by pointer the state resumes";
    EXPECT_TRUE(state->isPlaying());

    std::ostringstream captured;
    // The stream's buffer is swapped for just this one call and put back before the checks. Left
    // in place, it would make std::cout write into a buffer that is destroyed at the end of the
    // test.
    std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
    mivom::AnimationState* unknown = sprite.setAnimation("fly");
    std::cout.rdbuf(old);
    EXPECT_EQ(captured.str(), "No animation found with name fly\n");
    EXPECT_EQ(unknown, state) << "the current state stays current and plays";

    mivom::AnimationModel model;
    // The model maps the key "run" to the animation "walk". The state is then found under the key,
    // and the sprite's animation name is the key too, while the animation played is still "walk".
    model.setValue("run", "walk");
    EXPECT_NE(sprite.setAnimationModel(&model, "run"), nullptr);
    EXPECT_EQ(sprite.findAnimationState("run")->getAnimation(), walk);
    EXPECT_EQ(sprite.getAnimationName(), "run");
}

// The relative origin is kept as a fraction and worked out again when the image changes: (0.5, 1)
// gives (16, 48) on a 32 x 48 image and (10, 10) on a 20 x 10 one.
TEST_F(SpriteTest, RelativeOriginFollowsTheFrameSize)
{
    sf::Image tall;
    tall.create(32, 48, sf::Color::White);
    Sprite sprite(drawing::makeImage(tall));
    sprite.setRelativeOrigin(0.5f, 1.f);
    EXPECT_EQ(sprite.getOrigin(), sf::Vector2f(16.f, 48.f));
    sf::Image wide;
    wide.create(20, 10, sf::Color::White);
    sprite.setImage(drawing::makeImage(wide), true);
    EXPECT_EQ(sprite.getOrigin(), sf::Vector2f(10.f, 10.f));

    sprite.sf::Transformable::setPosition(100.f, 100.f);
    sprite.sf::Transformable::setScale(2.f, 1.f);
    const sf::FloatRect bounds = sprite.getBounds();
    // The bounds take in origin and scale: left is 100 - 10 * 2 = 80, top is 100 - 10 * 1 = 90,
    // and the width is 20 * 2 = 40.
    EXPECT_EQ(bounds, sf::FloatRect(80.f, 90.f, 40.f, 10.f));
    const mivom::Graphic::BoundingShape box = sprite.getBoundingRectangle();
    ASSERT_NE(box.get(), nullptr);
    EXPECT_EQ(box->getCenter().x, 100.f);
    EXPECT_EQ(box->getWidth(), 20.f) << "scale and origin are not applied";
    // A sprite that shows nothing has no bounding rectangle, so callers must expect a null shape.
    EXPECT_EQ(Sprite().getBoundingRectangle().get(), nullptr);

    // Index 0 reads the anchor in the same coordinates it was set in; index 1 reads it relative to
    // the sprite's position: (103, 104) - (100, 100) = (3, 4).
    sprite.setAnchor(103.f, 104.f, 0);
    EXPECT_EQ(sprite.getAnchor(0), Vector2<float>(103.f, 104.f));
    EXPECT_EQ(sprite.getAnchor(1), Vector2<float>(3.f, 4.f));

    sprite.setImage(Handle(), true);
    EXPECT_EQ(sprite.getTexture(), nullptr) << "what is not an image leaves no texture";
    EXPECT_EQ(sprite.getTextureRect(), sf::IntRect(0, 0, 0, 0));
    EXPECT_EQ(sprite.getFrameWidth(), 0);
}

// The prefixes compared run on to "position", so they also prove that no other line comes before
// it: an unflipped sprite writes no flip line, and an end frame that was not set is not written.
TEST_F(SpriteTest, WriterNamesWhatTheSpriteShows)
{
    sf::Image pixels;
    pixels.create(2, 2, sf::Color::White);
    registerImage("same/path.png", "same/path.png", pixels);
    registerImage("hero", "img/hero.png", pixels);
    Animation* walk = makeAnimation("walk", {solid(1, 1, 1), solid(2, 2, 2)});

    Sprite byPath(DataManager::getInstance()->getImage("same/path.png", "General"));
    byPath.setId(555, false);
    EXPECT_TRUE(startsWith(writtenBody(byPath), "id 555\n\t\t\t\tfilename same/path.png\nposition { x 0"));

    Sprite byName(DataManager::getInstance()->getImage("hero", "General"));
    byName.setFlipX(true);
    const std::string named = writtenBody(byName);
    EXPECT_TRUE(startsWith(named, "\t\t\t\timageName hero\n\t\t\t\tflipX 1\nposition"));
    EXPECT_EQ(named.find("id "), std::string::npos) << "no id line without a file";

    Sprite animated(walk);
    animated.getAnimationState()->setStartFrame(1);
    EXPECT_TRUE(startsWith(writtenBody(animated), "\t\t\t\tanimationName walk\n\t\t\t\tanimStartFrame 1\nposition"));
}

// Writes a sprite, reads the block into a new one and writes that again. Equal texts show that the
// reader understands each key written here, and the getters then compare the values themselves.
TEST_F(SpriteTest, BlockReadsBackWhatItsWriterWrote)
{
    testing_support::TempDir dir;
    const std::string path = dir.path() + "ship.png";
    ASSERT_TRUE(drawing::makePattern(6, 4).saveToFile(path));
    Animation* walk = makeAnimation("walk", {solid(1, 1, 1), solid(2, 2, 2), solid(3, 3, 3)});
    // The reader makes objects from the prototype registered under a block's type word, so
    // "Sprite" has to be registered before the block is read.
    tools::ScriptFactory::getInstance()->getTypePrototypes().registerPrototype("Sprite", new Sprite(), true);

    Sprite fromFile;
    fromFile.setValue("filename", path);
    ASSERT_NE(fromFile.getTexture(), nullptr);
    fromFile.setFlipY(true);
    fromFile.setRelativeOrigin(0.5f, 0.5f);
    fromFile.setPositionProperty(Vector2<float>(3.f, 4.f));
    fromFile.setBlendMode(mivom::BlendAdd);

    Sprite playing(walk);
    playing.getAnimationState()->setEndFrame(1);
    playing.sf::Transformable::setScale(2.f, 3.f);

    for (Sprite* sprite : {&fromFile, &playing})
    {
        std::ostringstream written;
        sprite->writeBody(written);
        std::istringstream input(written.str());
        tools::Scriptable* object = testing_support::readObject(input);
        Sprite* read = dynamic_cast<Sprite*>(object);
        ASSERT_NE(read, nullptr) << written.str();
        std::ostringstream again;
        read->writeBody(again);
        EXPECT_EQ(again.str(), written.str());
        EXPECT_EQ(read->isFlipY(), sprite->isFlipY());
        EXPECT_EQ(read->getRelativeOrigin(), sprite->getRelativeOrigin());
        EXPECT_EQ(read->getBlendMode(), sprite->getBlendMode());
        EXPECT_EQ(read->getScale(), sprite->getScale());
        EXPECT_EQ(read->getAnimation(), sprite->getAnimation());
        // Only the presence of a texture is compared, since the sprite read back need not share
        // the texture object of the one written.
        EXPECT_EQ(read->getTexture() != nullptr, sprite->getTexture() != nullptr);
        delete read;
    }
}

TEST_F(SpriteTest, HandTypedBlocksFollowTheKeyRules)
{
    makeAnimation("walk", {solid(1, 1, 1), solid(2, 2, 2), solid(3, 3, 3)});

    // A first "filename" whose file is missing keeps its path and writes it back.
    std::istringstream missing = bodyOf("Sprite\n{\n  filename nowhere/ghost.png\n}\n");
    Sprite ghost;
    mivom::readSpriteBody(missing, ghost);
    EXPECT_EQ(ghost.getFileName(), "nowhere/ghost.png");
    EXPECT_EQ(ghost.getTexture(), nullptr);
    EXPECT_NE(writtenBody(ghost).find("\t\t\t\tfilename nowhere/ghost.png\n"), std::string::npos);

    // Range keys apply only once an animation key made a state current.
    std::istringstream ranged = bodyOf("Sprite\n{\n  animEndFrame 1\n  animationName walk\n  animStartFrame 2\n"
                                       "  flipX 1\n  color 10 20 30 40\n}\n");
    Sprite walker;
    mivom::readSpriteBody(ranged, walker);
    ASSERT_NE(walker.getAnimationState(), nullptr);
    // "animEndFrame 1" comes before "animationName walk" in the block, when there is no state to
    // take it, so the end stays at -1. "animStartFrame 2" comes after it and is kept.
    EXPECT_EQ(walker.getAnimationState()->getEndFrame(), -1);
    EXPECT_EQ(walker.getAnimationState()->getStartFrame(), 2);
    EXPECT_TRUE(walker.isFlipX());
    EXPECT_EQ(walker.getColor(), sf::Color(10, 20, 30, 40));
    walker.init();
    EXPECT_EQ(walker.getAnimationState()->getCurrentFrameIndex(), 2) << "the new start applies on the next reset";
}

// A copy shows the same region, colour and position, but its animation state is its own.
TEST_F(SpriteTest, CopiesReplayTheStateAndShowRegionsAgain)
{
    const Handle page = drawing::makeImage(drawing::makePattern(16, 16));
    const Handle region = makeRegion(page, "copied", sf::IntRect(0, 0, 4, 4), Vector2<int>(4, 4), Vector2<int>(0, 0), 0.f);
    DataManager::getInstance()->registerImage("copied", region);
    DataManager::getInstance()->addGroupMapping("General", "copied", true);

    Sprite original(region);
    original.setColor(sf::Color(1, 2, 3, 4));
    original.sf::Transformable::setPosition(5.f, 6.f);
    Sprite copy(original);
    EXPECT_EQ(copy.getImageOverride(), region.getImage());
    EXPECT_EQ(copy.getColor(), sf::Color(1, 2, 3, 4));
    EXPECT_EQ(copy.getPosition(1), Vector2<float>(5.f, 6.f));

    Sprite plain(drawing::makeImage(drawing::makePattern(4, 4)));
    EXPECT_EQ(Sprite(plain).getTexture(), nullptr) << "a plain image is not copied";

    Animation* walk = makeAnimation("walk", {solid(1, 1, 1), solid(2, 2, 2)});
    Sprite animated(walk);
    animated.setCurrentFrame(1);
    Sprite* clone = animated.clone();
    ASSERT_NE(clone->getAnimationState(), nullptr);
    // The clone has a separate state standing at the same frame 1, so stepping one sprite does not
    // move the other. The caller owns the clone and deletes it.
    EXPECT_NE(clone->getAnimationState(), animated.getAnimationState());
    EXPECT_EQ(clone->getAnimationState()->getCurrentFrameIndex(), 1);
    EXPECT_NE(clone->getTexture(), nullptr);
    delete clone;
}

TEST_F(SpriteTest, GridLinesFrameTheTextureRectangle)
{
    Sprite sprite(drawing::makeImage(drawing::makePattern(10, 6)));
    sprite.sf::Transformable::setPosition(0.f, 4.f);
    EXPECT_FALSE(sprite.fitToGrid()) << "no grid: (1, 1) cells";
    sprite.showGridLines(true);
    ASSERT_EQ(sprite.getGridLines().size(), 4u);
    EXPECT_NEAR(sprite.getGridLines()[0]->getPoint(0).x, 1.f, 1e-4f) << "coordinates at or below 0 become 1";
    // The sprite's top edge is at 4, and the line runs half a unit above it.
    EXPECT_NEAR(sprite.getGridLines()[0]->getPoint(0).y, 3.5f, 1e-4f);
    // Asking again while the lines are shown must not add a second set of four.
    sprite.showGridLines(true);
    EXPECT_EQ(sprite.getGridLines().size(), 4u);

    DataManager::getInstance()->setGridCellSize(4.f, 4.f);
    EXPECT_TRUE(sprite.fitToGrid());
    // The size is fitted to whole cells of 4 x 4: a width of 10 becomes two cells, 8 / 10 = 0.8,
    // and a height of 6 becomes one cell, 4 / 6. Fitting also removes the grid lines.
    EXPECT_EQ(sprite.getScale(), sf::Vector2f(0.8f, 4.f / 6.f));
    EXPECT_TRUE(sprite.getGridLines().empty());
}

TEST_F(SpriteTest, NestedImagesOfOneNameShowTheRegisteredImage)
{
    // The second image block names an image the first one registered: the sprite shows the
    // registered image, never one that nothing holds.
    testing_support::TempDir dir;
    // The two pictures differ in size, so the texture size at the end tells which of them the
    // sprite shows.
    sf::Image pixels;
    pixels.create(3, 2, sf::Color::Red);
    ASSERT_TRUE(pixels.saveToFile(dir.path() + "a.png"));
    pixels.create(5, 4, sf::Color::Blue);
    ASSERT_TRUE(pixels.saveToFile(dir.path() + "b.png"));
    tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
    factory->getTypePrototypes().registerPrototype("Sprite", new Sprite(), true);
    factory->getTypePrototypes().registerPrototype("Image", new mivom::Image(), true);
    const std::string file = dir.write("s.txt", "Sprite s\n{\nImage\n{\npic " + dir.path() + "a.png }\nImage\n{\npic " +
                                                    dir.path() + "b.png }\n}\n");
    // The loaded object belongs to the caller; the unique_ptr deletes it through its base type,
    // and the cast pointer below only borrows it.
    std::unique_ptr<tools::Scriptable> loaded(factory->loadScriptFile(file));
    Sprite* sprite = dynamic_cast<Sprite*>(loaded.get());
    ASSERT_NE(sprite, nullptr);
    const Handle registered = DataManager::getInstance()->getImages().at("pic");
    EXPECT_EQ(sprite->getImage().get(), registered.get());
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->getSize(), sf::Vector2u(3, 2)) << "the first image keeps the name";
}

TEST_F(SpriteTest, AnimationFromAFileThatDefinesATemplateIsACopyOfIt)
{
    // The template stays the factory's; the data manager owns a copy of its own.
    testing_support::TempDir dir;
    tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
    factory->getTypePrototypes().registerPrototype("Sprite", new Sprite(), true);
    factory->getTypePrototypes().registerPrototype("Animation", new Animation(), true);
    const std::string animation = dir.write("walk.anim", "template Animation walk\n{\nloops 2\n}\n");
    const std::string file = dir.write("s.txt", "Sprite s\n{\nAnimationFromFile " + animation + "\n}\n");
    std::unique_ptr<tools::Scriptable> loaded(factory->loadScriptFile(file));
    ASSERT_NE(dynamic_cast<Sprite*>(loaded.get()), nullptr);
    Animation* kept = DataManager::getInstance()->getAnimation("walk");
    ASSERT_NE(kept, nullptr);
    // The pointers are compared as the common base type. A different address shows that the
    // manager holds a separate object and not the factory's template.
    EXPECT_NE(static_cast<tools::Scriptable*>(kept), factory->getTemplatePrototypes().find("walk"));
    EXPECT_EQ(static_cast<Sprite*>(loaded.get())->getAnimation(), kept);
}

// Because the region is stored turned, a horizontal flip on the screen reverses rows of the page,
// not columns. Mirroring the page axes instead would pass for an upright region and fail here.
TEST_F(SpriteTest, RotatedRegionIsMirroredOnTheScreenByItsFlips)
{
    // The region of RotatedRegionSamplesATurnedBoxOfItsPage: unflipped, screen pixel (i, j)
    // shows the page's texel (2 + j, 7 - i). A flip mirrors the picture as it is shown.
    const Handle page = drawing::makeImage(drawing::makePattern(16, 16));
    const Handle region = makeRegion(page, "turned", sf::IntRect(2, 3, 5, 4), Vector2<int>(5, 4), Vector2<int>(0, 0), -90.f);
    Sprite sprite(region);
    sprite.sf::Transformable::setPosition(6.f, 6.f);
    struct Case
    {
        bool flipX, flipY;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}})
    {
        sprite.setFlipX(c.flipX);
        sprite.setFlipY(c.flipY);
        const sf::Image shot = drawOnce(sprite);
        for (unsigned j = 0; j < 4; ++j)
            for (unsigned i = 0; i < 5; ++i)
            {
                // The screen coordinates are mirrored first and then put through the unflipped
                // mapping. For screen pixel (0, 0) of the picture, flipX gives shownI = 4 and
                // texel (2, 3), while flipY gives shownJ = 3 and texel (5, 7).
                const unsigned shownI = c.flipX ? 4 - i : i;
                const unsigned shownJ = c.flipY ? 3 - j : j;
                ASSERT_TRUE(drawing::pixelIs(shot, 6 + i, 6 + j, texel(2 + shownJ, 7 - shownI)))
                    << c.flipX << c.flipY << " " << i << "," << j;
            }
        EXPECT_EQ(drawing::countLit(shot, 0, 0, 32, 32), 20);
    }
}

namespace
{
    /// Writes two 3 x 2 pictures, red and blue; their paths.
    std::pair<std::string, std::string> writeRedAndBlue(testing_support::TempDir& dir, const std::string& folder)
    {
        sf::Image pixels;
        // Writing an empty file first yields the full path under the test's directory; the picture
        // is then saved over it.
        const std::string red = dir.write(folder + "red.png", "");
        const std::string blue = dir.write(folder + "blue.png", "");
        pixels.create(3, 2, sf::Color::Red);
        // EXPECT is needed here because the function returns a value, and a failed ASSERT leaves
        // with a plain return.
        EXPECT_TRUE(pixels.saveToFile(red));
        pixels.create(3, 2, sf::Color::Blue);
        EXPECT_TRUE(pixels.saveToFile(blue));
        return {red, blue};
    }

    /// An animation block of two frames of 100 ms, showing the two pictures.
    std::string redThenBlue(const std::string& name, const std::pair<std::string, std::string>& pictures)
    {
        // The frame count after "Frame" must match the picture lines that follow, and the last
        // number on each line is the duration in milliseconds.
        return "Animation " + name + "\n{\nisSpriteSheet 0\nloops -1\nFrame 2\n{\n" + pictures.first +
               " -1 -1 -1 100\n" + pictures.second + " -1 -1 -1 100\n}\n}\n";
    }

    /// Whether the sprite, stepped by the frame time of 120 ms at each draw, shows blue, then
    /// red again after the second draw.
    ::testing::AssertionResult playsRedThenBlue(Sprite& sprite)
    {
        // The frame time is shared by all sprites and stays set after this returns. At 120 ms a
        // draw outlasts a frame of 100 ms, so each draw changes the picture.
        mivom::SFMLManager::getInstance()->setFrameTime(0.12f);
        // Blue comes first although red is frame 0, because a draw steps before it shows. This
        // holds only for a sprite that is still at frame 0 and in no layer.
        const sf::Color expected[] = {sf::Color::Blue, sf::Color::Red};
        for (const sf::Color& colour : expected)
        {
            const sf::Image shot = drawing::render(8, 8, [&](sf::RenderTexture& target) { target.draw(sprite); });
            // Pixel (1, 1) lies inside the 3 x 2 picture of a sprite left at the origin. The
            // channels are cast to int for the message, as a Uint8 would print as a character.
            if (!drawing::pixelIs(shot, 1, 1, colour))
                return ::testing::AssertionFailure() << "pixel " << int(shot.getPixel(1, 1).r) << ","
                                                     << int(shot.getPixel(1, 1).g) << "," << int(shot.getPixel(1, 1).b);
        }
        return ::testing::AssertionSuccess();
    }
}

TEST_F(SpriteTest, NestedAnimationAndAnimationModelBlocksArePlayedAndKept)
{
    testing_support::TempDir dir;
    const auto pictures = writeRedAndBlue(dir, "");
    tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
    factory->getTypePrototypes().registerPrototype("Sprite", new Sprite(), true);
    factory->getTypePrototypes().registerPrototype("Animation", new Animation(), true);
    factory->getTypePrototypes().registerPrototype("AnimationModel", new mivom::AnimationModel(), true);
    // The animation block stands before the model, whose line "idle blink" refers to it by name.
    const std::string file = dir.write("s.txt", "Sprite s\n{\n" + redThenBlue("blink", pictures) +
                                                    "AnimationModel hero\n{\nidle blink\n}\n}\n");
    testing_support::CaptureReports quiet;
    std::unique_ptr<tools::Scriptable> loaded(factory->loadScriptFile(file));
    Sprite* sprite = dynamic_cast<Sprite*>(loaded.get());
    ASSERT_NE(sprite, nullptr);

    // The data manager owns what the blocks made; the sprite plays and keeps them.
    DataManager* data = DataManager::getInstance();
    // The count is asserted before at() is called, so a missing name fails the test with a clear
    // message instead of an exception.
    ASSERT_EQ(data->getAnimations().count("blink"), 1u);
    EXPECT_EQ(sprite->getAnimation(), data->getAnimations().at("blink"));
    ASSERT_NE(sprite->getAnimationState(), nullptr);
    EXPECT_TRUE(playsRedThenBlue(*sprite));
    ASSERT_EQ(data->getAnimationModels().count("hero"), 1u);
    EXPECT_EQ(sprite->getAnimationModel(), data->getAnimationModels().at("hero"));
}

TEST_F(SpriteTest, AnimationWrittenAsItsFileReadsBackIntoASpriteThatPlaysIt)
{
    // An animation loaded from its file writes "AnimationFromFile" and the path: a sprite
    // block holding that line plays the animation of the file.
    testing_support::TempDir dir;
    const auto pictures = writeRedAndBlue(dir, "anims/blink/");
    const std::string path = dir.write("anims/blink/infoAnim", redThenBlue("blink", pictures));
    Animation original(path);
    std::ostringstream written;
    original.writeBody(written);
    ASSERT_EQ(written.str(), "AnimationFromFile " + path + "\n");

    tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
    factory->getTypePrototypes().registerPrototype("Sprite", new Sprite(), true);
    factory->getTypePrototypes().registerPrototype("Animation", new Animation(), true);
    // The text the animation wrote becomes the whole body of the sprite block, so the reader is
    // tested on the writer's real output and not on a hand-typed line.
    const std::string file = dir.write("s.txt", "Sprite s\n{\n" + written.str() + "}\n");
    std::unique_ptr<tools::Scriptable> loaded(factory->loadScriptFile(file));
    Sprite* sprite = dynamic_cast<Sprite*>(loaded.get());
    ASSERT_NE(sprite, nullptr);
    Animation* played = sprite->getAnimation();
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->getName(), "blink");
    EXPECT_EQ(played->getFrameCount(), 2);
    // The sprite plays the very object the data manager holds under the name given in the file,
    // not a private one.
    EXPECT_EQ(played, DataManager::getInstance()->getAnimation("blink", ""));
    EXPECT_TRUE(playsRedThenBlue(*sprite));
}
