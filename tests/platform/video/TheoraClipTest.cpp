/*
 * Encodes small clips in memory, decodes them with TheoraClip and compares frames, counts and
 * sound with what went in. The clips come from test_clips, whose colours are a formula of frame
 * and position, so no reference files are needed. For the refusal tests one good clip is encoded
 * once, and a table of functions makes a damaged copy of it through ogg_pages. The helpers rely on
 * the writer's page layout: the video's beginning page first, the sound's second, and the headers
 * within the first four. The last test damages the frame data itself but mends the checksums, so
 * that the damage gets past the container and reaches the codecs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/video/OggPageEditing.h"
#include "platform/video/TestClips.h"
#include "platform/video/TheoraClip.h"

using datagen::ChromaFormat;
using platform::TheoraClip;

namespace
{
    // The spec built here names no rate, so this must equal the one the clip writer uses for its
    // tone.
    const unsigned sampleRate = 44100;

    // One clip to write and read back. The table mixes chroma formats with even and odd picture
    // offsets, because an odd offset makes the picture begin in the middle of a shared chroma
    // sample.
    struct RoundTrip
    {
        const char* name;
        int width, height, pictureX, pictureY;
        ChromaFormat chroma;
        int frames;
        bool tone;
        // Compared with the decoded track only when the clip has a tone; silent rows leave the
        // test before that.
        int channels;
        float toneSeconds; ///< below 0: the clip's length
    };

    const RoundTrip roundTrips[] = {
        {"320x180, 4:2:0, tone", 320, 180, 0, 0, ChromaFormat::Yuv420, 25, true, 1, -1.f},
        {"320x180, 4:4:4, silent", 320, 180, 0, 0, ChromaFormat::Yuv444, 10, false, 1, -1.f},
        {"75x43 at (10, 12), 4:4:4, tone", 75, 43, 10, 12, ChromaFormat::Yuv444, 7, true, 1, -1.f},
        {"75x43 at (11, 13), 4:2:0, half a second of stereo", 75, 43, 11, 13, ChromaFormat::Yuv420, 25, true, 2, 0.5f},
        {"75x43 at (9, 4), 4:2:2, silent", 75, 43, 9, 4, ChromaFormat::Yuv422, 5, false, 1, -1.f},
    };

    /// Sign changes of one channel of interleaved samples.
    int crossingsOf(const std::vector<std::int16_t>& samples, unsigned channels, unsigned channel)
    {
        // Zero counts as positive, so a sample that lands exactly on zero does not add a crossing
        // of its own. The loop starts at the channel's second sample and looks back one frame: for
        // channel 1 of stereo it compares samples 3 and 1, then 5 and 3. A track of fewer than two
        // frames gives 0.
        int crossings = 0;
        for (std::size_t i = channel + channels; i < samples.size(); i += channels)
            crossings += (samples[i - channels] < 0) != (samples[i] < 0);
        return crossings;
    }

    /// The whole sound of the clip, read in pieces.
    std::vector<std::int16_t> readAll(platform::VorbisTrack& sound)
    {
        // read() counts in frames, not in single values, so the buffer and the inserted range are
        // both scaled by the channel count. A return of 0 ends the loop. Reading starts wherever
        // the track stands, so a second full read needs a rewind first.
        std::vector<std::int16_t> all, piece(1000 * sound.getChannelCount());
        while (std::size_t frames = sound.read(piece.data(), 1000))
            all.insert(all.end(), piece.begin(), piece.begin() + long(frames * sound.getChannelCount()));
        return all;
    }
}

TEST(TheoraClipTest, DecodesBackWhatTheEncoderWrote)
{
    for (const RoundTrip& c : roundTrips)
    {
        SCOPED_TRACE(c.name);
        datagen::TheoraClipSpec spec = test_clips::makeSpec(c.width, c.height, c.pictureX, c.pictureY, c.chroma,
                                                            c.frames, c.tone);
        spec.channels = c.channels;
        spec.toneSeconds = c.toneSeconds;
        // A fresh clip for each row, so nothing carries over from the one before.
        TheoraClip clip;
        ASSERT_TRUE(clip.open(test_clips::encode(spec))) << clip.getError();
        EXPECT_EQ(clip.getWidth(), unsigned(c.width));
        EXPECT_EQ(clip.getHeight(), unsigned(c.height));
        EXPECT_EQ(clip.getFrameCount(), c.frames);
        EXPECT_DOUBLE_EQ(clip.getFramesPerSecond(), 25.0);
        EXPECT_DOUBLE_EQ(clip.getDuration(), c.frames / 25.0);

        // Sized by the picture, not by the larger coded frame that holds it at an offset.
        std::vector<std::uint8_t> rgba(std::size_t(c.width) * c.height * 4);
        for (int k = 0; k < c.frames; ++k)
        {
            // An assertion, because converting and comparing after a failed decode would only
            // repeat the same failure.
            ASSERT_TRUE(clip.decodeNextFrame());
            EXPECT_EQ(clip.getFrameIndex(), k);
            clip.convertFrame(rgba.data());
            // Neighbouring frames differ by at least 45 in red, far more than the tolerance of 8,
            // so a frame shown one too early or too late fails here.
            EXPECT_TRUE(test_clips::holdsFrame(rgba.data(), c.width, c.height, k));
        }
        EXPECT_FALSE(clip.decodeNextFrame());

        // The clip has been read to its end, so this also shows that rewinding works from there.
        // Index -1 means that no frame is decoded yet; the next decode must give frame 0 again.
        clip.rewind();
        EXPECT_EQ(clip.getFrameIndex(), -1);
        ASSERT_TRUE(clip.decodeNextFrame());
        clip.convertFrame(rgba.data());
        EXPECT_TRUE(test_clips::holdsFrame(rgba.data(), c.width, c.height, 0));

        // A silent clip has to give a null track, not an empty one. The row ends there, since the
        // checks below go through the pointer.
        ASSERT_EQ(clip.getSound() != nullptr, c.tone);
        if (!c.tone)
            continue;
        platform::VorbisTrack& sound = *clip.getSound();
        EXPECT_EQ(sound.getSampleRate(), sampleRate);
        ASSERT_EQ(sound.getChannelCount(), unsigned(c.channels));
        // A negative length stands for the clip's own: 7 frames give 7 / 25 = 0.28 s, hence 12348
        // samples. Rounding with lround keeps a product just below a whole number from losing a
        // sample. The stereo row has 0.5 s, so 22050 frames and 44100 values.
        const double seconds = c.toneSeconds >= 0.f ? c.toneSeconds : c.frames / 25.0;
        const std::vector<std::int16_t> samples = readAll(sound);
        EXPECT_EQ(samples.size(), std::size_t(std::lround(seconds * sampleRate)) * unsigned(c.channels));
        // A 440 Hz tone changes sign 880 times a second, in every channel.
        for (int channel = 0; channel < c.channels; ++channel)
            EXPECT_NEAR(crossingsOf(samples, unsigned(c.channels), unsigned(channel)), 880.0 * seconds, 4.0);
        // The first read used the track up; without the rewind the second would find nothing.
        sound.rewind();
        EXPECT_EQ(readAll(sound).size(), samples.size());
    }
}

TEST(TheoraClipTest, ClipOfNoFramesOpensEmpty)
{
    TheoraClip clip;
    ASSERT_TRUE(clip.open(test_clips::encode(test_clips::makeSpec(32, 16, 0, 0, ChromaFormat::Yuv420, 0, false))))
        << clip.getError();
    EXPECT_EQ(clip.getFrameCount(), 0);
    EXPECT_EQ(clip.getDuration(), 0.0);
    EXPECT_FALSE(clip.decodeNextFrame());
    // Filled with 7 beforehand, so the values checked below can only come from convertFrame. With
    // no frame decoded it must still write opaque black.
    std::vector<std::uint8_t> rgba(32 * 16 * 4, 7);
    clip.convertFrame(rgba.data());
    EXPECT_EQ(rgba[0], 0);
    EXPECT_EQ(rgba[3], 255);
}

namespace
{
    /// A clip of noisy frames, large enough for a page or so per frame, with a tone.
    std::vector<std::uint8_t> noisyClip()
    {
        // The spec's own drawing is replaced before encoding; size, length and tone stay. Noise
        // compresses badly, which spreads the frames over enough pages to damage one in the
        // middle.
        datagen::TheoraClipSpec spec = test_clips::makeSpec(96, 64, 0, 0, ChromaFormat::Yuv420, 12, true);
        spec.drawFrame = [](int index, std::vector<std::uint8_t>& rgba) {
            // Seeded by the frame's index, so frames differ from each other while each run yields
            // the same bytes. The top byte is used because the low bits of such a generator repeat
            // after a short cycle.
            unsigned seed = 77u + unsigned(index);
            for (std::uint8_t& byte : rgba)
            {
                seed = seed * 1103515245u + 12345u;
                byte = std::uint8_t(seed >> 24);
            }
        };
        return test_clips::encode(spec);
    }

    // Holds because the writer puts the video's beginning page first. The bytes must start with a
    // whole page, as front() needs one.
    int videoSerial(const std::vector<std::uint8_t>& bytes) { return ogg_pages::pagesOf(bytes).front().serial; }

    // The clip's first four pages hold the two streams' headers.
    const std::size_t headerPages = 4;

    /// Pages of frames, before the video's last.
    std::vector<ogg_pages::Page> middleVideoPages(const std::vector<std::uint8_t>& bytes)
    {
        // The end page is left out so that damage to one of these pages is told apart from a file
        // cut short.
        const std::vector<ogg_pages::Page> all = ogg_pages::pagesOf(bytes);
        std::vector<ogg_pages::Page> pages;
        for (std::size_t i = headerPages; i < all.size(); ++i)
            if (all[i].serial == videoSerial(bytes) && !all[i].last)
                pages.push_back(all[i]);
        return pages;
    }

    // Returns a reference into `pages`, which the caller owns and must keep alive and unchanged
    // while using it.
    const ogg_pages::Page& lastVideoPage(const std::vector<std::uint8_t>& bytes, std::vector<ogg_pages::Page>& pages)
    {
        pages = ogg_pages::pagesOf(bytes);
        // The decrement inside the condition lets an unsigned index run down to 0 and stop without
        // wrapping.
        for (std::size_t i = pages.size(); i-- > 0;)
            if (pages[i].serial == videoSerial(bytes))
                return pages[i];
        return pages.back();
    }

    // The length must not exceed the size of the file.
    std::vector<std::uint8_t> cutAt(const std::vector<std::uint8_t>& bytes, std::size_t length)
    {
        return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + long(length));
    }

    /// The file with one byte of the beginning page of stream `streamIndex` changed, its
    /// checksum mended.
    std::vector<std::uint8_t> withHeaderByte(std::vector<std::uint8_t> bytes, int streamIndex, std::size_t at,
                                             std::uint8_t value)
    {
        // Each stream's beginning page comes before the other pages, so the stream's index is also
        // the page's. `at` counts from the start of the page's body. Without the mended checksum
        // the file would be refused as damaged before the changed field is read.
        const ogg_pages::Page page = ogg_pages::pagesOf(bytes)[std::size_t(streamIndex)];
        bytes[ogg_pages::bodyOf(bytes, page) + at] = value;
        ogg_pages::fixChecksums(bytes);
        return bytes;
    }

    // A way to spoil a good clip and a piece of the message that must follow. `make` gets the good
    // clip by const reference and returns its own copy, so rows cannot affect each other.
    struct BadFile
    {
        const char* name;
        std::function<std::vector<std::uint8_t>(const std::vector<std::uint8_t>&)> make;
        const char* reason;
    };

    // The rows go from no container at all, through cuts and lost pages, to wrong header fields.
    // For the wide frames, Theora stores the width in blocks of 16 pixels, high byte first, so
    // 0x04 in the high byte means at least 4 * 256 * 16 = 16384 pixels.
    const BadFile badFiles[] = {
        {"an empty file", [](const auto&) { return std::vector<std::uint8_t>(); }, "not an Ogg file"},
        {"a text file",
         [](const auto&) {
             const std::string text = "this is not a video\n";
             return std::vector<std::uint8_t>(text.begin(), text.end());
         },
         "not an Ogg file"},
        {"sound alone",
         [](const auto& good) {
             const int video = videoSerial(good);
             return ogg_pages::withoutPages(good, [video](const ogg_pages::Page& p, std::size_t) {
                 return p.serial == video;
             });
         },
         "no Theora video stream"},
        {"cut inside the first page", [](const auto& good) { return cutAt(good, 40); }, "not an Ogg file"},
        {"cut inside the headers",
         [](const auto& good) {
             const ogg_pages::Page headers = ogg_pages::pagesOf(good)[2];
             return cutAt(good, headers.offset + headers.length / 2);
         },
         "ends inside its headers"},
        {"cut inside the last video page",
         [](const auto& good) {
             std::vector<ogg_pages::Page> pages;
             const ogg_pages::Page& last = lastVideoPage(good, pages);
             return cutAt(good, last.offset + last.length / 2);
         },
         "cut short"},
        {"cut before the last video page",
         [](const auto& good) {
             std::vector<ogg_pages::Page> pages;
             // Cuts on a page boundary: the pages that stay are whole, so the file can be known as
             // short only by what is absent.
             return cutAt(good, lastVideoPage(good, pages).offset);
         },
         "cut short"},
        {"a flipped byte in a frame",
         [](const auto& good) {
             std::vector<std::uint8_t> bytes = good;
             const ogg_pages::Page page = middleVideoPages(good).at(1);
             // The checksum is left as it was on purpose, so that it no longer matches. Flipping
             // all bits guarantees that the byte changes.
             bytes[ogg_pages::bodyOf(bytes, page) + 10] ^= 0xff;
             return bytes;
         },
         "damaged page"},
        {"a frame's page missing",
         [](const auto& good) {
             // The pages that stay keep their sequence numbers and valid checksums, so the gap in
             // the numbering is what gives the loss away.
             const std::size_t dropped = middleVideoPages(good).at(1).offset;
             return ogg_pages::withoutPages(good, [dropped](const ogg_pages::Page& p, std::size_t) {
                 return p.offset == dropped;
             });
         },
         "misses pages"},
        {"an unknown Theora version", [](const auto& good) { return withHeaderByte(good, 0, 7, 9); },
         "damaged header"},
        {"frames 16384 pixels wide", [](const auto& good) { return withHeaderByte(good, 0, 10, 0x04); },
         "too large"},
        {"a Vorbis stream of no channels", [](const auto& good) { return withHeaderByte(good, 1, 11, 0); },
         "Vorbis stream has a damaged header"},
    };
}

TEST(TheoraClipTest, RefusesBadFilesWithTheReason)
{
    const std::vector<std::uint8_t> good = noisyClip();
    // Two rows take the second of these pages with at(1), which would throw on a shorter list.
    ASSERT_GE(middleVideoPages(good).size(), 2u) << "the clip needs several pages of frames";
    {
        TheoraClip clip;
        // The untouched clip must open, or the refusals below would prove nothing about the
        // damage.
        ASSERT_TRUE(clip.open(good)) << clip.getError();
    }
    for (const BadFile& c : badFiles)
    {
        SCOPED_TRACE(c.name);
        TheoraClip clip;
        EXPECT_FALSE(clip.open(c.make(good)));
        EXPECT_NE(clip.getError().find(c.reason), std::string::npos) << clip.getError();
        // The message has to fit on one line.
        EXPECT_EQ(clip.getError().find('\n'), std::string::npos);
        EXPECT_FALSE(clip.isOpen());
        EXPECT_EQ(clip.getFrameCount(), 0);
        EXPECT_EQ(clip.getSound(), nullptr);
        EXPECT_FALSE(clip.decodeNextFrame());
    }
}

TEST(TheoraClipTest, DamagedFramesInSoundPagesDecodeWithoutFault)
{
    // Every data byte changed behind mended checksums: the container is sound, the codecs
    // see garbage, and the clip still plays its length.
    std::vector<std::uint8_t> bytes = noisyClip();
    const std::vector<ogg_pages::Page> pages = ogg_pages::pagesOf(bytes);
    // Starts after the header pages, so the streams still open. Page headers stay as they are,
    // which keeps the offsets gathered above valid. The formula changes each byte it meets: the
    // difference, 30 * b + 7, is odd and so never 0 modulo 256; for example 0 becomes 7 and 1
    // becomes 38.
    for (std::size_t i = headerPages; i < pages.size(); ++i)
        for (std::size_t at = ogg_pages::bodyOf(bytes, pages[i]); at < pages[i].offset + pages[i].length; ++at)
            bytes[at] = std::uint8_t(bytes[at] * 31u + 7u);
    ogg_pages::fixChecksums(bytes);

    TheoraClip clip;
    ASSERT_TRUE(clip.open(bytes)) << clip.getError();
    EXPECT_EQ(clip.getFrameCount(), 12);
    std::vector<std::uint8_t> rgba(96 * 64 * 4);
    while (clip.decodeNextFrame())
        clip.convertFrame(rgba.data());
    // All 12 frames were stepped through, although their data is garbage.
    EXPECT_EQ(clip.getFrameIndex(), 11);
    ASSERT_NE(clip.getSound(), nullptr);
    // The samples themselves do not matter, only that reading comes to an end.
    readAll(*clip.getSound());
}
