/*
 * Checks how an image gets its pixels, both in a foreground load and in the throttled one, by
 * comparing them with what SFML decodes from the same file. Broken, unreadable and oversized files
 * must make a load return false instead of ending the program. The remaining tests cover the text
 * block of an image and the life of an atlas, where a page, the region images cut from it and the
 * handles on them depend on each other. The fixture opens a graphics context before each test and
 * closes it after the singletons are gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <SFML/Graphics/Image.hpp>

#include "Resources/DataManager.h"
#include "Resources/Image.h"
#include "Resources/PngTestWriter.h"
#include "Resources/ResourceTestSupport.h"
#include "Resources/SpriteSheetFrame.h"
#include "support/Display.h"
#include "support/TempDir.h"

using mivom::DataManager;
using mivom::Image;

namespace
{
    class ImageTest : public ::testing::Test
    {
    protected:
        void SetUp() override { REQUIRE_GL(gl); }
        void TearDown() override
        {
            testing_support::killResourceSingletons();
            gl.reset();
        }

        // It returns nothing because the ASSERT macros leave the function with a plain return,
        // which ends this helper but not the calling test. The size is checked before the loops,
        // so that no pixel is read outside a smaller image.
        static void expectSamePixels(const Image& image, const std::string& file)
        {
            sf::Image expected;
            ASSERT_TRUE(expected.loadFromFile(file));
            const sf::Image actual = image.copyToImage();
            ASSERT_EQ(actual.getSize(), expected.getSize()) << file;
            for (unsigned y = 0; y < expected.getSize().y; ++y)
                for (unsigned x = 0; x < expected.getSize().x; ++x)
                    ASSERT_EQ(actual.getPixel(x, y), expected.getPixel(x, y)) << file << " at " << x << "," << y;
        }

        std::unique_ptr<sf::Context> gl;
        testing_support::TempDir dir;
    };

    const float budget = 0.0167f;
    const float slot = 0.033f;

    /// A texture-packer atlas of one 64 x 32 page: walk (indexes 0 and 1) and idle (-1).
    const char* const sheetAtlas = "\nsheet.png\nsize: 64, 32\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
                                   "walk\n  rotate: false\n  xy: 0, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: 0\n"
                                   "walk\n  rotate: false\n  xy: 16, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: 1\n"
                                   "idle\n  rotate: true\n  xy: 32, 0\n  size: 16, 32\n  orig: 16, 32\n  offset: 0, 0\n  index: -1\n";
}

TEST_F(ImageTest, ThrottledLoadGivesThePixelsOfTheFile)
{
    const std::string file = dir.path() + "picture.png";
    testing_support::writeImage(file, 37, 23);
    Image image("picture", "picture.png");
    ASSERT_TRUE(image.loadFromFileThrottled(file, budget, slot));
    // A successful load also stores the path it was given, replacing the one from the constructor.
    EXPECT_EQ(image.getPath(), file);
    expectSamePixels(image, file);
}

TEST_F(ImageTest, FilesThatAreNotPngFallBackToTheForegroundDecoder)
{
    for (const char* name : {"picture.bmp", "picture.tga", "picture.jpg"})
    {
        const std::string file = dir.path() + name;
        testing_support::writeImage(file, 12, 9);
        Image image;
        ASSERT_TRUE(image.loadFromFileThrottled(file, budget, slot)) << name;
        // The reference is decoded from the written file, not taken from the source pixels, so
        // what JPEG compression loses does not count as a difference.
        expectSamePixels(image, file);
    }
}

TEST_F(ImageTest, FileThatGivesNoPixelsFailsAndLeavesTheTextureEmpty)
{
    using namespace testing_support;
    std::filesystem::create_directories(dir.path() + "folder.png");
    writeImage(dir.path() + "whole.png", 8, 8);
    // Half of a valid file keeps its correct beginning, so the failure has to be noticed while
    // reading on, not at the signature.
    const std::string whole = TempDir::read(dir.path() + "whole.png");
    // The chunks have correct lengths and checksums, so the zero width in the header (0 x 4, eight
    // bits, colour type 6) must itself be refused.
    const std::string noWidth = pngSignature() + pngChunk("IHDR", ihdrData(0, 4, 8, 6, false)) +
                                pngChunk("IDAT", deflatedZlibStream("")) + pngChunk("IEND", "");
    const std::string files[] = {
        dir.path() + "missing.png",
        dir.path() + "folder.png",
        dir.write("truncated.png", whole.substr(0, whole.size() / 2)),
        dir.write("nowidth.png", noWidth),
        dir.write("text.png", "not a picture at all"),
    };
    for (const std::string& file : files)
    {
        // Each load gets a new image, so neither result can come from the other load.
        Image throttled;
        EXPECT_FALSE(throttled.loadFromFileThrottled(file, budget, slot)) << file;
        EXPECT_EQ(throttled.getSize(), sf::Vector2u(0, 0)) << file;
        Image foreground;
        EXPECT_FALSE(foreground.loadFromFile(file)) << file;
        EXPECT_EQ(foreground.getSize(), sf::Vector2u(0, 0)) << file;
    }
}

TEST_F(ImageTest, PngOfADepthItsColourTypeDoesNotAllowFailsWithoutEndingTheProgram)
{
    // Four-bit colour with alpha is not a PNG: the graphics library's own loader asserts on
    // it; the foreground load refuses it like any broken file, and still reads good ones.
    using namespace testing_support;
    // The data is 8 * 33 = 264 zero bytes. At four bits and four channels a row of eight pixels
    // needs one filter byte and 16 data bytes, 17 in all, so the file has more data than it needs
    // and only the depth is wrong.
    const std::string bad = dir.write("fourbitrgba.png", pngSignature() + pngChunk("IHDR", ihdrData(8, 8, 4, 6, false)) +
                                                             pngChunk("IDAT", deflatedZlibStream(std::string(8 * 33, '\0'))) +
                                                             pngChunk("IEND", ""));
    Image refused;
    EXPECT_FALSE(refused.loadFromFile(bad));
    EXPECT_EQ(refused.getSize(), sf::Vector2u(0, 0));

    // The good file is read after the refused one, which shows that the refusal leaves the loader
    // usable.
    const std::string good = dir.path() + "picture.png";
    writeImage(good, 13, 7);
    Image image;
    ASSERT_TRUE(image.loadFromFile(good));
    EXPECT_EQ(image.getPath(), good);
    expectSamePixels(image, good);
}

TEST_F(ImageTest, PictureTooWideForATextureIsAFailure)
{
    const std::string file = dir.path() + "wide.png";
    // One pixel more than the graphics card allows, and a single row to keep the file small. The
    // picture itself is valid, so the failure comes from the texture limit.
    testing_support::writeImage(file, sf::Texture::getMaximumSize() + 1, 1);
    Image throttled;
    EXPECT_FALSE(throttled.loadFromFileThrottled(file, budget, slot));
    Image foreground;
    EXPECT_FALSE(foreground.loadFromFile(file));
}

TEST_F(ImageTest, ImageBlockHoldsTheNameAndThePath)
{
    Image image;
    // The closing brace marks the end of the block and becomes part of neither field; writeBody
    // does not write it either.
    std::istringstream block("hero img/hero.png\n}\n");
    image.readBody(block);
    EXPECT_EQ(image.getName(), "hero");
    EXPECT_EQ(image.getPath(), "img/hero.png");
    std::ostringstream written;
    image.writeBody(written);
    EXPECT_EQ(written.str(), "hero img/hero.png\n");
}

TEST_F(ImageTest, UnloadingAPageUnloadsItsRegionImagesWhileAHeldRegionKeepsThePage)
{
    DataManager* data = DataManager::getInstance();
    testing_support::writeImage(dir.path() + "sheet.png", 64, 32);
    const std::string atlas = dir.write("sheet.txt", sheetAtlas);
    ASSERT_NE(data->loadImage("sheet", atlas, nullptr, false, "Level"), 0);
    // Read twice: the second reading's regions find their names taken and leave no trace.
    ASSERT_NE(data->loadImage("sheet", atlas, nullptr, false, "Level"), 0);

    // Loading the atlas stores the page under the name of its picture, sheet.png, not under the
    // name "sheet" passed to loadImage.
    DataManager::ImageHandle pageHandle = data->getImage("sheet.png");
    Image* page = pageHandle.getImage();
    ASSERT_NE(page, nullptr);
    // Still three after two readings, so the refused regions of the second one were not left in
    // the page's list.
    EXPECT_EQ(page->getRegionImages().size(), 3u);
    // An index of 0 or more is appended to the region's name, so walk becomes walk0 and walk1,
    // while -1 leaves idle as it is.
    for (const char* name : {"walk0", "walk1", "idle"})
    {
        Image* region = data->getImage(name).getImage();
        ASSERT_NE(region, nullptr) << name;
        EXPECT_EQ(region->getPage(), page);
        // The regions are recorded for the group given to the load of their atlas.
        EXPECT_EQ(data->getInvGroupMapping().at(name), "Level");
    }
    EXPECT_EQ(data->getImage("walk1").getImage()->getRegion()->getTextureRect(), sf::IntRect(16, 0, 16, 16));

    DataManager::ImageHandle held = data->getImage("walk1");
    // The page's own handle is dropped, so that after the unload only the held region can keep the
    // page alive.
    pageHandle = DataManager::ImageHandle();
    EXPECT_NE(data->unloadImage("sheet.txt"), 0);
    for (const char* name : {"sheet.png", "walk0", "walk1", "idle"})
    {
        EXPECT_EQ(data->getImages().count(name), 0u) << name;
        EXPECT_EQ(data->getInvGroupMapping().count(name), 0u) << name;
    }
    // The held region still shows its page.
    ASSERT_NE(held.getImage()->getPage(), nullptr);
    EXPECT_EQ(held.getImage()->getPage()->getSize(), sf::Vector2u(64, 32));
}
