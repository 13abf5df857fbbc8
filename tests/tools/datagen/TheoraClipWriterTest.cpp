/*
 * Exercises the Theora clip writer through its two entry points, encoding to memory and writing to
 * disk, with GoogleTest. Each test starts from the same tiny valid spec, whose frames are computed
 * from the frame index alone, so output can be compared byte for byte. The failure tests break one
 * thing at a time and check the error text as well as what is left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "tools/datagen/TheoraClipWriter.h"

using datagen::TheoraClipSpec;

namespace
{
    TheoraClipSpec smallClip()
    {
        TheoraClipSpec spec;
        spec.width = 48;
        spec.height = 32;
        spec.frameCount = 6;
        // Fills whatever buffer it is handed, and the cast wraps modulo 256: in frame 2, byte 100
        // is 300 + 80 = 380, stored as 124.
        spec.drawFrame = [](int index, std::vector<std::uint8_t>& rgba) {
            for (std::size_t i = 0; i < rgba.size(); ++i)
                rgba[i] = std::uint8_t(i * 3 + std::size_t(index) * 40);
        };
        return spec;
    }
}

TEST(TheoraClipWriterTest, WritesTheSameBytesEveryRun)
{
    std::vector<std::uint8_t> first, second;
    std::string error;
    ASSERT_TRUE(datagen::encodeTheoraClip(smallClip(), first, error)) << error;
    ASSERT_TRUE(datagen::encodeTheoraClip(smallClip(), second, error)) << error;
    EXPECT_EQ(first, second);

    testing_support::TempDir folder;
    // The existing file forces the write to replace it, so leftover old content would break the
    // comparison with the in-memory bytes.
    const std::string path = folder.write("clip.ogv", "an older file in the way");
    ASSERT_TRUE(datagen::writeTheoraClip(smallClip(), path, error)) << error;
    const std::string written = testing_support::TempDir::read(path);
    EXPECT_EQ(std::vector<std::uint8_t>(written.begin(), written.end()), first);
    // Only the clip is left: the temporary file was renamed over it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST(TheoraClipWriterTest, RefusesWhatTheFormatCannotHold)
{
    struct Case
    {
        const char* name;
        std::function<void(TheoraClipSpec&)> change;
    };
    const Case cases[] = {
        {"no width", [](TheoraClipSpec& s) { s.width = 0; }},
        {"a left offset beyond a byte", [](TheoraClipSpec& s) { s.pictureX = 256; }},
        {"a negative top offset", [](TheoraClipSpec& s) { s.pictureY = -1; }},
        {"no frame rate", [](TheoraClipSpec& s) { s.framesPerSecond = 0; }},
        {"a negative frame count", [](TheoraClipSpec& s) { s.frameCount = -1; }},
        {"quality above 63", [](TheoraClipSpec& s) { s.quality = 64; }},
        {"a tone of no channels", [](TheoraClipSpec& s) { s.channels = 0; }},
        {"a tone of no sample rate", [](TheoraClipSpec& s) { s.sampleRate = 0; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh spec per case keeps the changed field the only difference from a clip that
        // encodes.
        TheoraClipSpec spec = smallClip();
        c.change(spec);
        std::vector<std::uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(datagen::encodeTheoraClip(spec, bytes, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(bytes.empty());
    }
}

TEST(TheoraClipWriterTest, FailedWriteLeavesNothingBehind)
{
    testing_support::TempDir folder;
    std::string error;
    // The name is appended without a separator, so this relies on folder.path() ending in one.
    EXPECT_FALSE(datagen::writeTheoraClip(smallClip(), folder.path() + "missing/clip.ogv", error));
    EXPECT_NE(error.find("missing/clip.ogv"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}
