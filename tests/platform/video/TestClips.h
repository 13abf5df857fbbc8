#ifndef TESTS_PLATFORM_VIDEO_TESTCLIPS_H
#define TESTS_PLATFORM_VIDEO_TESTCLIPS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tools/datagen/TheoraClipWriter.h"

// Clips written by our encoder whose every pixel is known, for the video layer to decode back.
namespace test_clips
{
    struct Rgb
    {
        int r, g, b;
    };

    /// What frame `frame` of a width x height picture holds at (x, y): red tells the frame,
    /// green ramps across and blue down, so that a picture read from the wrong place shows.
    inline Rgb colourAt(int frame, int x, int y, int width, int height)
    {
        return {30 + 45 * (frame % 5), 40 + 150 * x / (width > 1 ? width - 1 : 1),
                40 + 150 * y / (height > 1 ? height - 1 : 1)};
    }

    /// A clip of that picture whose frames follow colourAt, with a 440 Hz tone when asked.
    inline datagen::TheoraClipSpec makeSpec(int width, int height, int pictureX, int pictureY,
                                            datagen::ChromaFormat chroma, int frames, bool tone)
    {
        datagen::TheoraClipSpec spec;
        spec.width = width;
        spec.height = height;
        spec.pictureX = pictureX;
        spec.pictureY = pictureY;
        spec.chroma = chroma;
        spec.frameCount = frames;
        spec.framesPerSecond = 25;
        spec.toneHz = tone ? 440.f : 0.f;
        spec.drawFrame = [width, height](int index, std::vector<std::uint8_t>& rgba) {
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                {
                    const Rgb c = colourAt(index, x, y, width, height);
                    std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
                    p[0] = std::uint8_t(c.r);
                    p[1] = std::uint8_t(c.g);
                    p[2] = std::uint8_t(c.b);
                    p[3] = 255;
                }
        };
        return spec;
    }

    /// The clip's bytes; an empty file (and a test failure) when the encoder refuses.
    inline std::vector<std::uint8_t> encode(const datagen::TheoraClipSpec& spec)
    {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!datagen::encodeTheoraClip(spec, bytes, error))
            ADD_FAILURE() << "the clip writer refuses the clip: " << error;
        return bytes;
    }

    /// Largest difference a round trip through the encoder may leave in a channel.
    const int colourTolerance = 8;

    /// Whether an RGBA picture holds frame `frame` of colourAt, checked on a grid of points
    /// that reaches every edge.
    inline ::testing::AssertionResult holdsFrame(const std::uint8_t* rgba, int width, int height, int frame)
    {
        const int steps = 6;
        for (int j = 0; j <= steps; ++j)
            for (int i = 0; i <= steps; ++i)
            {
                const int x = (width - 1) * i / steps, y = (height - 1) * j / steps;
                const Rgb expected = colourAt(frame, x, y, width, height);
                const std::uint8_t* p = rgba + (std::size_t(y) * width + x) * 4;
                if (std::abs(p[0] - expected.r) > colourTolerance || std::abs(p[1] - expected.g) > colourTolerance ||
                    std::abs(p[2] - expected.b) > colourTolerance || p[3] != 255)
                {
                    std::ostringstream text;
                    text << "frame " << frame << " at (" << x << ", " << y << "): got (" << int(p[0]) << ", "
                         << int(p[1]) << ", " << int(p[2]) << ", " << int(p[3]) << ") expected (" << expected.r
                         << ", " << expected.g << ", " << expected.b << ", 255)";
                    return ::testing::AssertionFailure() << text.str();
                }
            }
        return ::testing::AssertionSuccess();
    }
}

#endif
