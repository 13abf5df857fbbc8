/*
 * Checks the conversion of planar Y'CbCr pictures to RGBA in three steps. Known colours are
 * converted first, one pixel at a time, to fix the arithmetic and the clamping. Then larger frames
 * with shifted pictures are compared pixel by pixel with that single-pixel conversion, which tests
 * only which samples are paired. Last comes pictureFitsPlanes, the check made before converting a
 * picture that lies inside its planes. TestFrame owns the samples that the YCbCrFrame points to.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/video/YCbCrToRgba.h"

using platform::YCbCrFrame;

namespace
{
    /// Planes of a frame held by the test, each sample set by a rule.
    struct TestFrame
    {
        TestFrame(int width, int height, int shiftX, int shiftY)
        {
            // The shifts round down, so a subsampled frame needs even sizes for its chroma to
            // cover it: 32 >> 1 = 16.
            const int sizes[3][2] = {{width, height}, {width >> shiftX, height >> shiftY}, {width >> shiftX, height >> shiftY}};
            for (int p = 0; p < 3; ++p)
            {
                // Rows wider than the plane, as decoders lay them out.
                const int stride = sizes[p][0] + 8;
                // The eight extra samples in each row are zero, so a converter that steps by width
                // instead of stride picks up wrong values from the second row on. The vector gets
                // its final size before its address is taken below.
                samples[p].assign(std::size_t(stride) * sizes[p][1], 0);
                frame.planes[p] = {samples[p].data(), stride, sizes[p][0], sizes[p][1]};
            }
            frame.chromaShiftX = shiftX;
            frame.chromaShiftY = shiftY;
            frame.pictureX = frame.pictureY = 0;
            frame.pictureWidth = width;
            frame.pictureHeight = height;
        }

        std::uint8_t& at(int plane, int x, int y)
        {
            // Goes by the stride, like the converter, and checks no bounds.
            return samples[plane][std::size_t(y) * frame.planes[plane].stride + x];
        }

        std::vector<std::uint8_t> convert() const
        {
            // Output rows are packed: four bytes a pixel, with no padding.
            std::vector<std::uint8_t> rgba(std::size_t(frame.pictureWidth) * frame.pictureHeight * 4);
            convertYCbCrToRgba(frame, rgba.data());
            return rgba;
        }

        // The planes in `frame` point into these vectors, so they must not be resized, and a
        // copied TestFrame would still point at the original's samples.
        std::vector<std::uint8_t> samples[3];
        YCbCrFrame frame;
    };

    /// The colour of one Y'CbCr sample.
    std::vector<std::uint8_t> colourOf(std::uint8_t y, std::uint8_t cb, std::uint8_t cr)
    {
        // Without subsampling, a 1x1 frame leaves no choice of chroma sample, so the result
        // depends on the three values alone.
        TestFrame one(1, 1, 0, 0);
        one.at(0, 0, 0) = y;
        one.at(1, 0, 0) = cb;
        one.at(2, 0, 0) = cr;
        return one.convert();
    }
}

TEST(YCbCrToRgbaTest, ConvertsStudioRangeColours)
{
    struct Case
    {
        const char* name;
        std::uint8_t y, cb, cr;
        int r, g, b;
    };
    // Luma runs from 16 to 235, so grey 126 gives (126 - 16) * 255 / 219, about 128. In the last
    // row red comes to about 278 and blue to about -182, which clamp to 255 and 0, while green
    // stays in range at about 23.
    const Case cases[] = {
        {"black", 16, 128, 128, 0, 0, 0},
        {"white", 235, 128, 128, 255, 255, 255},
        {"mid grey", 126, 128, 128, 128, 128, 128},
        {"red", 81, 90, 240, 255, 0, 0},
        {"green", 145, 54, 34, 0, 255, 0},
        {"blue", 41, 240, 110, 0, 0, 255},
        {"below black clamps", 0, 128, 128, 0, 0, 0},
        {"above white clamps", 255, 128, 128, 255, 255, 255},
        {"chroma beyond red clamps", 81, 0, 255, 255, 23, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> rgba = colourOf(c.y, c.cb, c.cr);
        // One step of slack for rounding; alpha is no computed value and must be exact.
        EXPECT_NEAR(rgba[0], c.r, 1);
        EXPECT_NEAR(rgba[1], c.g, 1);
        EXPECT_NEAR(rgba[2], c.b, 1);
        EXPECT_EQ(rgba[3], 255);
    }
}

TEST(YCbCrToRgbaTest, EachPixelTakesTheChromaSampleThatCoversIt)
{
    struct Case
    {
        const char* name;
        int shiftX, shiftY, pictureX, pictureY;
    };
    // At an odd offset the first column has a chroma sample to itself: from x = 3, the pixels 3, 4
    // and 5 take samples 1, 2 and 2. Halving the column within the picture instead would give 0, 0
    // and 1.
    const Case cases[] = {
        {"4:2:0", 1, 1, 0, 0},
        {"4:2:0 at an odd offset", 1, 1, 3, 5},
        {"4:2:2 at an odd offset", 1, 0, 5, 3},
        {"4:4:4 at an offset", 0, 0, 2, 7},
    };
    // An odd picture size leaves a half-used chroma sample at an edge, and the picture stays
    // inside the frame at each offset above: at most 5 + 21 = 26 of 32 across and 7 + 7 = 14 of 16
    // down.
    const int frameWidth = 32, frameHeight = 16, pictureWidth = 21, pictureHeight = 7;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The values filled in below lie between 40 and 219; one step right adds 7 and one step
        // down adds 13, modulo 180, so neighbouring samples differ.
        TestFrame test(frameWidth, frameHeight, c.shiftX, c.shiftY);
        // Every sample of every plane is different, so a wrong pairing shows in the colour.
        for (int p = 0; p < 3; ++p)
            for (int y = 0; y < test.frame.planes[p].height; ++y)
                for (int x = 0; x < test.frame.planes[p].width; ++x)
                    test.at(p, x, y) = std::uint8_t(40 + (x * 7 + y * 13 + p * 50) % 180);
        test.frame.pictureX = c.pictureX;
        test.frame.pictureY = c.pictureY;
        test.frame.pictureWidth = pictureWidth;
        test.frame.pictureHeight = pictureHeight;
        ASSERT_TRUE(platform::pictureFitsPlanes(test.frame));
        const std::vector<std::uint8_t> rgba = test.convert();
        for (int j = 0; j < pictureHeight; ++j)
            for (int i = 0; i < pictureWidth; ++i)
            {
                // Position in the whole frame; the chroma position must be derived from this, not
                // from i and j.
                const int x = c.pictureX + i, y = c.pictureY + j;
                const std::vector<std::uint8_t> expected =
                    colourOf(test.at(0, x, y), test.at(1, x >> c.shiftX, y >> c.shiftY),
                             test.at(2, x >> c.shiftX, y >> c.shiftY));
                const std::uint8_t* pixel = &rgba[(std::size_t(j) * pictureWidth + i) * 4];
                // Exact, since both sides come from the same converter and rounding cannot differ.
                ASSERT_EQ(std::vector<std::uint8_t>(pixel, pixel + 4), expected) << "at " << i << ", " << j;
            }
    }
}

TEST(YCbCrToRgbaTest, PictureMustLieInsideItsPlanes)
{
    struct Case
    {
        const char* name;
        int pictureX, pictureY, pictureWidth, pictureHeight, chromaWidth;
        bool fits;
    };
    // The frame is 32x16 with halved chroma. An offset of 1 with width 31 ends exactly at 32,
    // while width 32 would end at 33. The last column, 31, needs chroma sample 31 >> 1 = 15, so a
    // plane 15 wide is one too narrow.
    const Case cases[] = {
        {"the whole frame", 0, 0, 32, 16, 16, true},
        {"odd width reaching the right edge", 1, 0, 31, 16, 16, true},
        {"wider than the frame", 1, 0, 32, 16, 16, false},
        {"taller than the frame", 0, 1, 32, 16, 16, false},
        {"chroma plane too narrow", 0, 0, 32, 16, 15, false},
        {"an empty picture", 0, 0, 0, 16, 16, false},
        {"a negative offset", -1, 0, 8, 8, 16, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestFrame test(32, 16, 1, 1);
        // Only the stated widths change, not the sample buffers, which is enough because nothing
        // is converted here.
        test.frame.planes[1].width = test.frame.planes[2].width = c.chromaWidth;
        test.frame.pictureX = c.pictureX;
        test.frame.pictureY = c.pictureY;
        test.frame.pictureWidth = c.pictureWidth;
        test.frame.pictureHeight = c.pictureHeight;
        EXPECT_EQ(platform::pictureFitsPlanes(test.frame), c.fits);
    }
}
