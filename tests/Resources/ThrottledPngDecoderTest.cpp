/*
 * Decodes PNG files that the tests build themselves and checks both the pixels and the pauses of
 * ThrottledPngDecoder. A PngSpec holds the samples of a picture; writePng turns it into file
 * bytes, and expectedRgba works out from the same samples what the decoder must return, so the two
 * paths meet only in the comparison. Tests of the pixels give the decoder a budget too large to
 * run out. Tests of the pauses put a clock of their own under the Timer, which the decoder's frame
 * limiter reads, and count or measure what happens between readings. Broken files must give a
 * definite failure and an empty image.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "Resources/PngTestWriter.h"
#include "Resources/ThrottledPngDecoder.h"
#include "support/TempDir.h"
#include "utils/Timer.h"

using mivom::PngFailure;
using mivom::PngImage;
using mivom::ThrottledPngDecoder;
using testing_support::PngSpec;

namespace
{
    /// A clock that never moves: every frame-limiter call reads it exactly once and never
    /// sleeps, so the number of readings counts the limiter calls.
    class FrozenClock : public platform::Clock
    {
    public:
        std::int64_t ticks() const override
        {
            ++readings;
            // The time stands still, so no budget is ever used up and the limiter has no reason to
            // sleep.
            return 0;
        }
        std::int64_t frequency() const override { return 1000; }
        void sleepMilliseconds(unsigned) const override { ++sleeps; }

        // The counters are mutable because the clock's methods they are changed in are const.
        mutable int readings = 0;
        mutable int sleeps = 0;
    };

    /// A clock that moves 1 ms every time it is read, as if each stretch of decoding between
    /// two limiter calls took 1 ms of processor time; sleeping moves it too.
    class BusyClock : public platform::Clock
    {
    public:
        // Returns the time before moving it on: the first reading gives 0, the next 1. With 1000
        // ticks to the second, one tick is 1 ms.
        std::int64_t ticks() const override { return now++; }
        std::int64_t frequency() const override { return 1000; }
        void sleepMilliseconds(unsigned milliseconds) const override
        {
            sleeps.push_back(milliseconds);
            // The time asked for has to pass on this clock too; otherwise the timer would see no
            // pause after a sleep and the limiter would go on as if its budget were still spent.
            now += milliseconds;
        }

        mutable std::int64_t now = 0;
        mutable std::vector<unsigned> sleeps;
    };

    // Budgets are in seconds, so this is far longer than any test runs.
    const float unlimited = 1.0e9f;

    /// Decodes bytes held in memory with a budget that never runs out.
    PngFailure decodeBytes(const std::string& bytes, int channels, PngImage& image)
    {
        Timer timer;
        timer.start();
        ThrottledPngDecoder decoder(unlimited, unlimited, timer);
        // The returned bool is dropped because getFailure tells more: it is None after a success
        // and names the kind of failure otherwise.
        decoder.decodeMemory(bytes.data(), bytes.size(), channels, image);
        return decoder.getFailure();
    }

    /// Deterministic samples for every pixel; in keyed images every fifth pixel takes the key
    /// colour, so that both transparent and opaque pixels occur.
    void fillSamples(PngSpec& spec)
    {
        const int channels = spec.samplesPerPixel();
        // Samples stay below this bound. A palette image draws indexes that have an entry, such as
        // 0 to 199 for 200 colours; the other types use the full range of their depth, 0 to 15 at
        // 4 bits. The palette must therefore be filled before the samples are.
        const unsigned range = spec.colourType == 3 ? static_cast<unsigned>(spec.palette.size() / 3)
                                                    : (1u << spec.bitDepth);
        // The seed depends on the size and depth alone, so a failing case gives the same picture
        // on every run.
        std::uint32_t seed = 12345u + spec.width * 31u + spec.height * 7u + spec.bitDepth;
        spec.samples.clear();
        for (std::uint32_t pixel = 0; pixel < spec.width * spec.height; ++pixel)
            for (int s = 0; s < channels; ++s)
            {
                // A linear congruential generator that relies on unsigned 32-bit wrap-around. Its
                // lowest bits repeat after very few steps, which is why the sample is taken from
                // bit 8 upwards.
                seed = seed * 1103515245u + 12345u;
                // Pixels 0, 5, 10 and so on take the key in all their channels; a key matched in
                // one channel alone would not make a pixel transparent.
                const bool keyed = spec.hasKey && pixel % 5 == 0;
                spec.samples.push_back(keyed ? spec.key[s] : (seed >> 8) % range);
            }
    }

    /// A palette of `entries` colours, with falling alpha values when `withAlpha` is set.
    void makePalette(PngSpec& spec, int entries, bool withAlpha)
    {
        for (int i = 0; i < entries; ++i)
        {
            // The casts keep the low 8 bits, so large indexes wrap round: entry 7 gives 7 * 37 +
            // 11 = 270, stored as 14.
            spec.palette.push_back(static_cast<unsigned char>(i * 37 + 11));
            spec.palette.push_back(static_cast<unsigned char>(255 - i * 13));
            spec.palette.push_back(static_cast<unsigned char>(i * 101));
        }
        // One alpha value fewer than there are colours, so that the last colour has none and must
        // come out opaque. Four entries get 255, 205 and 155, and the fourth is left to the
        // default.
        if (withAlpha)
            for (int i = 0; i < entries - 1; ++i)
                spec.paletteAlpha.push_back(static_cast<unsigned char>(255 - i * 50));
    }

    /// The RGBA pixels a spec describes, worked out from its samples alone.
    std::vector<unsigned char> expectedRgba(const PngSpec& spec)
    {
        const int channels = spec.samplesPerPixel();
        const unsigned maximum = (1u << spec.bitDepth) - 1;
        // 16-bit samples keep their high byte; smaller depths are stretched so that their maximum
        // becomes 255. At 2 bits the values 0, 1, 2 and 3 become 0, 85, 170 and 255, and 8-bit
        // samples stay as they are.
        auto to8 = [&](unsigned v) { return static_cast<unsigned char>(spec.bitDepth == 16 ? v >> 8 : v * 255 / maximum); };
        std::vector<unsigned char> rgba;
        for (std::size_t pixel = 0; pixel < std::size_t(spec.width) * spec.height; ++pixel)
        {
            const unsigned* s = &spec.samples[pixel * channels];
            // Starts as opaque black, which is what remains for a palette index with no entry.
            unsigned char out[4] = {0, 0, 0, 255};
            switch (spec.colourType)
            {
            case 0:
                out[0] = out[1] = out[2] = to8(s[0]);
                // The key is compared with the sample as stored, before it is cut to 8 bits. Two
                // 16-bit greys that share a high byte look the same in the result, yet only the
                // one equal to the key is transparent.
                out[3] = spec.hasKey && s[0] == spec.key[0] ? 0 : 255;
                break;
            case 2:
                for (int i = 0; i < 3; ++i)
                    out[i] = to8(s[i]);
                out[3] = spec.hasKey && s[0] == spec.key[0] && s[1] == spec.key[1] && s[2] == spec.key[2] ? 0 : 255;
                break;
            case 3:
                if (s[0] * 3 < spec.palette.size())
                    for (int i = 0; i < 3; ++i)
                        out[i] = spec.palette[s[0] * 3 + i];
                // The alpha list may be shorter than the palette; colours past its end keep the
                // 255 set above.
                if (s[0] < spec.paletteAlpha.size())
                    out[3] = spec.paletteAlpha[s[0]];
                break;
            case 4:
                out[0] = out[1] = out[2] = to8(s[0]);
                out[3] = to8(s[1]);
                break;
            // Type 6, which stores all four channels in the order of the result.
            default:
                for (int i = 0; i < 4; ++i)
                    out[i] = to8(s[i]);
            }
            rgba.insert(rgba.end(), out, out + 4);
        }
        return rgba;
    }

    /// The RGBA pixels that SFML's own image loader reads from a file.
    std::vector<unsigned char> loadWithSfml(const std::string& path)
    {
        sf::Image image;
        // A file SFML cannot read gives an empty list, so the comparison in the calling test fails
        // instead of passing unnoticed.
        if (!image.loadFromFile(path))
            return {};
        const unsigned char* pixels = image.getPixelsPtr();
        // The pixels belong to the local sf::Image and go with it, so they are copied out. SFML
        // holds four bytes a pixel whatever the file has.
        return std::vector<unsigned char>(pixels, pixels + image.getSize().x * image.getSize().y * 4);
    }

    struct FormatCase
    {
        int colourType;
        int bitDepth;
        bool transparency; ///< a tRNS chunk: a colour key, or palette alpha
        // The channel count the decoder must report for the file, whatever count is asked for.
        // Transparency adds one: grey goes from 1 to 2 and colour from 3 to 4. A palette image
        // counts as the colours it stands for, so it has 3 or 4, not 1.
        int fileChannels;
    };

    // Gives a trace line such as "colour type 2, 8 bits, tRNS, 5x3, interlaced", which tells the
    // failing case apart inside nested loops.
    std::string describe(const FormatCase& format, std::uint32_t width, std::uint32_t height, bool interlaced)
    {
        return "colour type " + std::to_string(format.colourType) + ", " + std::to_string(format.bitDepth) + " bits" +
               (format.transparency ? ", tRNS" : "") + ", " + std::to_string(width) + "x" + std::to_string(height) +
               (interlaced ? ", interlaced" : "");
    }

    // Fills a spec in an order that matters: the palette and the key have to be in place before
    // fillSamples, which takes its range from the one and plants the other among the pixels.
    PngSpec makeSpec(const FormatCase& format, std::uint32_t width, std::uint32_t height, bool interlaced)
    {
        PngSpec spec;
        spec.width = width;
        spec.height = height;
        spec.colourType = format.colourType;
        spec.bitDepth = format.bitDepth;
        spec.interlaced = interlaced;
        if (format.colourType == 3)
            makePalette(spec, std::min(1 << format.bitDepth, 200), format.transparency);
        if (format.transparency && format.colourType != 3)
        {
            const unsigned maximum = (1u << format.bitDepth) - 1;
            spec.hasKey = true;
            // At 8 bits the key is 85, 127, 255, and at 1 bit it is 0, 0, 1. The three channels
            // differ, so a decoder that mixed them up would miss the keyed pixels. Grey images use
            // the first value alone.
            spec.key[0] = maximum / 3;
            spec.key[1] = maximum / 2;
            spec.key[2] = maximum;
        }
        fillSamples(spec);
        return spec;
    }

    // The pairs of colour type and bit depth that the PNG standard allows. Types 0, 2 and 3 come
    // with and without tRNS; types 4 and 6 carry an alpha channel already and may not have that
    // chunk.
    const FormatCase allFormats[] = {
        {0, 1, false, 1},  {0, 2, false, 1},  {0, 4, false, 1}, {0, 8, false, 1}, {0, 16, false, 1},
        {0, 1, true, 2},   {0, 2, true, 2},   {0, 4, true, 2},  {0, 8, true, 2},  {0, 16, true, 2},
        {2, 8, false, 3},  {2, 16, false, 3}, {2, 8, true, 4},  {2, 16, true, 4},
        {3, 1, false, 3},  {3, 2, false, 3},  {3, 4, false, 3}, {3, 8, false, 3},
        {3, 1, true, 4},   {3, 2, true, 4},   {3, 4, true, 4},  {3, 8, true, 4},
        {4, 8, false, 2},  {4, 16, false, 2}, {6, 8, false, 4}, {6, 16, false, 4},
    };
}

TEST(ThrottledPngDecoder, DecodesEveryColourTypeBitDepthAndInterlaceLikeAnIndependentDecoder)
{
    testing_support::TempDir dir;
    // Small odd sizes reach the edges of the format. An interlaced 1x1 image has pixels in its
    // first pass alone, and 5x3 has no third pass because that one starts at row 4. At 1 bit, 13
    // pixels fill one byte and part of a second.
    const std::uint32_t sizes[][2] = {{1, 1}, {5, 3}, {13, 11}, {35, 9}};
    for (const FormatCase& format : allFormats)
        for (const auto& size : sizes)
            for (bool interlaced : {false, true})
            {
                SCOPED_TRACE(describe(format, size[0], size[1], interlaced));
                const PngSpec spec = makeSpec(format, size[0], size[1], interlaced);
                const std::string path = dir.write("image.png", testing_support::writePng(spec));

                Timer timer;
                timer.start();
                ThrottledPngDecoder decoder(unlimited, unlimited, timer);
                PngImage image;
                ASSERT_TRUE(decoder.decodeFile(path, 4, image)) << decoder.getErrorMessage();
                EXPECT_EQ(decoder.getFailure(), PngFailure::None);
                EXPECT_EQ(image.width, static_cast<int>(size[0]));
                EXPECT_EQ(image.height, static_cast<int>(size[1]));
                EXPECT_EQ(image.channels, 4);
                // Four channels were asked for, but the count found in the file must still be
                // reported beside them.
                EXPECT_EQ(image.fileChannels, format.fileChannels);
                EXPECT_EQ(image.pixels, expectedRgba(spec));
                // The second comparison guards against a mistake shared by the test's PNG writer
                // and expectedRgba: SFML reads the same file knowing nothing of the spec.
                EXPECT_EQ(image.pixels, loadWithSfml(path));
            }
}

TEST(ThrottledPngDecoder, EachScanlineFilterIsUndone)
{
    // Pixels of 3 and 4 bytes take loops of their own; the others go byte by byte. Rows one
    // pixel wide start and end those loops at the same pixel.
    const FormatCase formats[] = {FormatCase{6, 16, false, 4}, FormatCase{0, 2, false, 1}, FormatCase{2, 8, false, 3},
                                  FormatCase{6, 8, false, 4}, FormatCase{4, 8, false, 2}};
    const std::uint32_t sizes[][2] = {{67, 7}, {1, 6}};
    // PNG numbers its five filters 0 to 4: none, left, above, average and Paeth.
    for (int filter = 0; filter < 5; ++filter)
        for (const FormatCase& format : formats)
            for (const auto& size : sizes)
                for (bool interlaced : {false, true})
                {
                    SCOPED_TRACE("filter " + std::to_string(filter) + ", " + describe(format, size[0], size[1], interlaced));
                    PngSpec spec = makeSpec(format, size[0], size[1], interlaced);
                    // The filter changes how rows are stored, not what they show, so it can be set
                    // after the samples are made and the expected pixels stay the same.
                    spec.filter = filter;
                    PngImage image;
                    ASSERT_EQ(decodeBytes(testing_support::writePng(spec), 4, image), PngFailure::None);
                    EXPECT_EQ(image.pixels, expectedRgba(spec));
                }
}

TEST(ThrottledPngDecoder, ImageDecodedAgainHoldsOnlyTheNewPixels)
{
    // The image keeps its pixel memory from one decode to the next: nothing of the larger
    // picture before may show through a smaller one, and a failure still empties it.
    struct Case
    {
        FormatCase format;
        std::uint32_t width;
        std::uint32_t height;
        bool interlaced;
    };
    // The sizes shrink from 67x9 to 5x3 and then grow again to 35x9, with the format and
    // interlacing changing on the way, so both cutting down and refilling the kept memory are
    // covered.
    const Case cases[] = {{{6, 8, false, 4}, 67, 9, false},
                          {{2, 8, false, 3}, 13, 11, true},
                          {{0, 2, false, 1}, 5, 3, false},
                          {{6, 16, false, 4}, 35, 9, true}};
    Timer timer;
    timer.start();
    // One decoder serves every case, so state left in it by an earlier file would show as well.
    ThrottledPngDecoder decoder(unlimited, unlimited, timer);
    PngImage image;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(describe(c.format, c.width, c.height, c.interlaced));
        const PngSpec spec = makeSpec(c.format, c.width, c.height, c.interlaced);
        const std::string bytes = testing_support::writePng(spec);
        ASSERT_TRUE(decoder.decodeMemory(bytes.data(), bytes.size(), 4, image)) << decoder.getErrorMessage();
        EXPECT_EQ(image.width, static_cast<int>(c.width));
        EXPECT_EQ(image.fileChannels, c.format.fileChannels);
        EXPECT_EQ(image.pixels, expectedRgba(spec));
    }
    // A failure after several successes must also clear what the last success left in the image.
    EXPECT_FALSE(decoder.decodeMemory("not a png", 9, 4, image));
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_EQ(image.width, 0);
}

TEST(ThrottledPngDecoder, LargeFileAcrossManyReadBuffersAndBlocks)
{
    testing_support::TempDir dir;
    PngSpec spec = makeSpec(FormatCase{6, 8, false, 4}, 300, 211, false);
    // A row takes 1 + 300 * 4 = 1201 bytes, so 211 rows make 253411. That needs seven stored
    // blocks of up to 40000 bytes, and the stream spreads over four IDAT chunks of up to 70000,
    // whose borders do not fall together.
    spec.storedBlockSize = 40000;
    spec.idatSize = 70000;
    const std::string path = dir.write("large.png", testing_support::writePng(spec));
    Timer timer;
    ThrottledPngDecoder decoder(unlimited, unlimited, timer);
    PngImage image;
    ASSERT_TRUE(decoder.decodeFile(path, 4, image)) << decoder.getErrorMessage();
    EXPECT_EQ(image.pixels, expectedRgba(spec));
    EXPECT_EQ(image.pixels, loadWithSfml(path));
}

TEST(ThrottledPngDecoder, StreamSumIsCheckedWhereverItsBytesFall)
{
    // 8 rows of 8191 RGBA pixels in stored blocks: a stream of 256 KiB and 2 bytes, so that the
    // data the decoder inflates at one go ends inside the four bytes of the stream's sum, and
    // IDAT chunks of 8 KiB and of 256 KiB less 2 bytes split the sum as well.
    const PngSpec spec = makeSpec(FormatCase{6, 8, false, 4}, 8191, 8, false);
    const std::string stream = testing_support::storedZlibStream(testing_support::filteredImageData(spec), 65535);
    // Eight rows of 1 + 8191 * 4 bytes make 262120; four stored blocks add 5 bytes each, and the
    // zlib header and sum add 6, giving 262146. If the writer's layout changed, the 256 KiB mark
    // would no longer fall inside the sum and the cases below would lose their point.
    ASSERT_EQ(stream.size(), std::size_t(256 * 1024 + 2));
    struct Case
    {
        const char* rule;
        std::size_t flipped; ///< the byte of the sum changed, counted from the end; 0 for none
    };
    const Case cases[] = {{"the right sum", 0}, {"its first byte wrong", 4}, {"its last byte wrong", 1}};
    // 0 puts the stream into one chunk. 8192 leaves 2 bytes for a last chunk, so the sum is split
    // two and two. The third size, 262142, ends the first chunk just before the sum, which then
    // fills the second chunk alone.
    for (std::size_t chunkSize : {std::size_t(0), std::size_t(8192), stream.size() - 4})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.rule) + ", IDAT chunks of " + std::to_string(chunkSize) + " bytes");
            std::string broken = stream;
            // Counting from the end, 4 is the first byte of the four-byte sum and 1 the last. The
            // exclusive-or always changes the byte, whatever it holds.
            if (c.flipped)
                broken[broken.size() - c.flipped] = static_cast<char>(broken[broken.size() - c.flipped] ^ 0x10);
            // The chunks are built after the stream is changed, so their own checksums agree with
            // it and the zlib sum alone gives the error away.
            const std::string file = testing_support::pngSignature() +
                                     testing_support::pngChunk("IHDR", testing_support::ihdrData(8191, 8, 8, 6, false)) +
                                     testing_support::idatChunks(broken, chunkSize) +
                                     testing_support::pngChunk("IEND", "");
            PngImage image;
            ASSERT_EQ(decodeBytes(file, 4, image), c.flipped ? PngFailure::Corrupt : PngFailure::None);
            if (!c.flipped)
            {
                EXPECT_EQ(image.pixels, expectedRgba(spec));
            }
        }
}

TEST(ThrottledPngDecoder, ConvertsToTheRequestedChannelCount)
{
    struct Case
    {
        const char* rule;
        int colourType;
        std::vector<unsigned> samples;
        int requested;
        std::vector<unsigned char> pixel;
    };
    // Grey from colour uses the luma weights 77, 150 and 29 (of 256).
    const Case cases[] = {
        {"RGBA as it is", 6, {200, 100, 50, 128}, 4, {200, 100, 50, 128}},
        {"0 keeps the file's channels", 6, {200, 100, 50, 128}, 0, {200, 100, 50, 128}},
        {"RGBA to RGB drops alpha", 6, {200, 100, 50, 128}, 3, {200, 100, 50}},
        {"RGBA to grey+alpha", 6, {200, 100, 50, 128}, 2, {124, 128}},
        {"RGBA to grey", 6, {200, 100, 50, 128}, 1, {124}},
        {"RGB to RGBA adds opaque alpha", 2, {10, 20, 30}, 4, {10, 20, 30, 255}},
        {"RGB to grey+alpha", 2, {10, 20, 30}, 2, {18, 255}},
        {"grey+alpha to RGBA", 4, {90, 30}, 4, {90, 90, 90, 30}},
        {"grey+alpha to RGB", 4, {90, 30}, 3, {90, 90, 90}},
        {"grey+alpha to grey", 4, {90, 30}, 1, {90}},
        {"grey to grey+alpha", 0, {77}, 2, {77, 255}},
        {"grey to RGB", 0, {77}, 3, {77, 77, 77}},
        {"white stays white in grey", 2, {255, 255, 255}, 1, {255}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rule);
        PngSpec spec;
        // Size and depth keep the defaults of the spec: one 8-bit pixel, so a case lists the
        // samples of a single pixel.
        spec.colourType = c.colourType;
        spec.samples = c.samples;
        PngImage image;
        ASSERT_EQ(decodeBytes(testing_support::writePng(spec), c.requested, image), PngFailure::None);
        // 0 asks for the channels of the file, and the case that uses it is RGBA.
        EXPECT_EQ(image.channels, c.requested == 0 ? 4 : c.requested);
        // For the first colour, grey is (200 * 77 + 100 * 150 + 50 * 29) / 256 = 31850 / 256, cut
        // to 124. The weights add up to 256, which is why white gives exactly 255.
        EXPECT_EQ(image.pixels, c.pixel);
    }
}

TEST(ThrottledPngDecoder, ReadsWhatTheFormatAllowsBesideTheImage)
{
    struct Case
    {
        const char* rule;
        std::function<void(PngSpec&)> change;
    };
    const Case cases[] = {
        {"an unknown ancillary chunk is skipped",
         [](PngSpec& spec) { spec.extraChunks.push_back(testing_support::pngChunk("teXt", "any text")); }},
        {"a suggested palette in a colour image is ignored",
         [](PngSpec& spec) { spec.extraChunks.push_back(testing_support::pngChunk("PLTE", std::string(30, '\x40'))); }},
        {"image data split into many IDAT chunks", [](PngSpec& spec) { spec.idatSize = 7; }},
        {"stored DEFLATE blocks", [](PngSpec& spec) { spec.storedBlockSize = 10; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rule);
        PngSpec spec = makeSpec(FormatCase{2, 8, false, 3}, 9, 6, true);
        // The change is made after the samples are drawn and touches only the way the file is laid
        // out, so each case must decode to the picture of the unchanged spec.
        c.change(spec);
        PngImage image;
        ASSERT_EQ(decodeBytes(testing_support::writePng(spec), 4, image), PngFailure::None);
        EXPECT_EQ(image.pixels, expectedRgba(spec));
    }
}

TEST(ThrottledPngDecoder, PaletteIndexPastThePaletteReadsAsOpaqueBlack)
{
    PngSpec spec;
    spec.colourType = 3;
    spec.width = 3;
    spec.palette = {10, 20, 30, 40, 50, 60};
    spec.paletteAlpha = {99};
    // The palette has two colours and one alpha value. Index 1 has a colour but no alpha and is
    // opaque, 7 lies past the palette, and 0 has both, so the last pixel carries alpha 99.
    spec.samples = {1, 7, 0};
    PngImage image;
    ASSERT_EQ(decodeBytes(testing_support::writePng(spec), 4, image), PngFailure::None);
    EXPECT_EQ(image.pixels, (std::vector<unsigned char>{40, 50, 60, 255, 0, 0, 0, 255, 10, 20, 30, 99}));
}

TEST(ThrottledPngDecoder, CallsTheLimiterAtEveryChunkBlockPassAndScanline)
{
    for (bool interlaced : {false, true})
    {
        SCOPED_TRACE(interlaced ? "interlaced" : "not interlaced");
        PngSpec spec = makeSpec(FormatCase{6, 8, false, 4}, 16, 12, interlaced);
        spec.storedBlockSize = 100;
        spec.idatSize = 250;
        spec.extraChunks.push_back(testing_support::pngChunk("tEXt", "Comment\0x"));
        const std::string file = testing_support::writePng(spec);

        const std::size_t rawSize = testing_support::filteredImageData(spec).size();
        // Rounded up, as the last block may be part full: 12 plain rows of 65 bytes make 780 bytes
        // and 8 blocks.
        const int blocks = static_cast<int>((rawSize + 99) / 100);
        const std::size_t streamSize = testing_support::storedZlibStream(testing_support::filteredImageData(spec), 100).size();
        const int chunks = 3 + static_cast<int>((streamSize + 249) / 250); // IHDR, tEXt, IDATs, IEND
        int passRows = 0;
        // A pass with no columns has no rows in the stream, so its height must not be counted. At
        // 16x12 the seven passes hold 2, 2, 1, 3, 3, 6 and 6 rows, 23 in all.
        for (const testing_support::Adam7Pass& pass : testing_support::passesOf(spec))
            if (testing_support::passSize(spec.width, pass.x0, pass.dx))
                passRows += testing_support::passSize(spec.height, pass.y0, pass.dy);
        // Every scanline is unfiltered once; an interlaced image also pauses at each of its
        // seven passes and for every row it copies out of a pass.
        const int expected = chunks + blocks + passRows + (interlaced ? 7 + passRows : 0);

        FrozenClock clock;
        Timer timer(clock);
        timer.start();
        // Taken after start(), so that a reading made by the timer itself is left out, and before
        // the decoder exists, so that the count covers its construction too.
        const int readingsBefore = clock.readings;
        ThrottledPngDecoder decoder(0.0167f, 0.033f, timer);
        PngImage image;
        ASSERT_TRUE(decoder.decodeMemory(file.data(), file.size(), 4, image)) << decoder.getErrorMessage();
        // An exact count fails both when a pause point is lost and when one is added, so a change
        // to the decoder's limiter calls needs the formula above to change with it.
        EXPECT_EQ(clock.readings - readingsBefore, expected);
        EXPECT_EQ(clock.sleeps, 0);
        EXPECT_EQ(image.pixels, expectedRgba(spec));
    }
}

TEST(ThrottledPngDecoder, LongDecodeWithASmallBudgetSleepsAtLeastTwice)
{
    // 64 scanlines and a few chunks at 1 ms each: over 40 ms of decoding.
    for (bool interlaced : {false, true})
    {
        SCOPED_TRACE(interlaced ? "interlaced" : "not interlaced");
        const PngSpec spec = makeSpec(FormatCase{6, 8, false, 4}, 64, 64, interlaced);
        const std::string file = testing_support::writePng(spec);
        BusyClock clock;
        Timer timer(clock);
        timer.start();
        ThrottledPngDecoder decoder(0.0167f, 0.033f, timer);
        PngImage image;
        ASSERT_TRUE(decoder.decodeMemory(file.data(), file.size(), 4, image));
        EXPECT_GE(clock.sleeps.size(), 2u);
        // A request for 0 ms would raise the number of sleeps without letting any time pass.
        for (unsigned sleep : clock.sleeps)
            EXPECT_GE(sleep, 1u);
        EXPECT_EQ(image.pixels, expectedRgba(spec));
    }
}

namespace
{
    /// A small valid PNG broken in one place.
    struct BrokenCase
    {
        const char* rule;
        std::string bytes;
        PngFailure failure;
        // Set by the two cases that ask for an impossible channel count; the others keep 4.
        int channels = 4;
    };

    // Puts the signature and an IHDR chunk before the given chunks and checks nothing. Wrong
    // headers, wrong order and the lack of an IEND are up to the caller.
    std::string withChunks(const std::string& ihdr, const std::vector<std::string>& chunks)
    {
        std::string file = testing_support::pngSignature() + testing_support::pngChunk("IHDR", ihdr);
        for (const std::string& chunk : chunks)
            file += chunk;
        return file;
    }

    // Writes the length it is told, whatever the size of the data, and adds no checksum, so the
    // decoder has to stop at the length or at the end of the file.
    std::string chunkWithLength(const std::string& type, std::uint32_t length, const std::string& data)
    {
        std::string chunk;
        testing_support::putBigEndian32(chunk, length);
        return chunk + type + data;
    }

    std::vector<BrokenCase> brokenFiles()
    {
        using testing_support::idatChunks;
        using testing_support::ihdrData;
        using testing_support::pngChunk;
        PngSpec spec = makeSpec(FormatCase{2, 8, false, 3}, 4, 3, false);
        // IHDR data is 13 bytes: width and height of four bytes each, then depth, colour type,
        // compression, filter and interlace method. The cases below keep the first 12 bytes to
        // replace the interlace method, or the first 10 to replace the last three fields.
        const std::string rgb = ihdrData(4, 3, 8, 2, false);
        // Three rows of 1 filter byte and 12 colour bytes, 39 in all. The case with too few
        // scanlines keeps 26 of them, exactly two whole rows, in a stream that is itself complete.
        const std::string raw = testing_support::filteredImageData(spec);
        const std::string stream = testing_support::deflatedZlibStream(raw);
        const std::string idat = idatChunks(stream, 0);
        const std::string iend = pngChunk("IEND", "");
        std::string badAdler = stream;
        // A zlib stream ends with its Adler-32 sum, so the last byte belongs to the sum and the
        // data before it stays right.
        badAdler.back() = static_cast<char>(badAdler.back() ^ 1);
        std::string badFilter = raw;
        // The first byte of a row names its filter, and 5 is one past the last that PNG defines.
        badFilter[0] = 5;
        std::string badCrc = withChunks(rgb, {idat, iend});
        // Byte 20 comes after 8 bytes of signature, 4 of length, 4 of type and 4 of width: it is
        // the top byte of the height, changed while the checksum still fits the old header.
        badCrc[20] = static_cast<char>(badCrc[20] ^ 4);
        // Nothing is wrong with this file, so the cases that use it can fail only through the
        // channel count.
        const std::string validFile = withChunks(rgb, {idat, iend});

        // Data that ends too early is Truncated, while data that is there but breaks a rule is
        // Corrupt. An IDAT chunk with 5 bytes of data takes 4 + 4 + 5 + 4 = 17 bytes, so cutting
        // at 17 puts the tEXt chunk exactly between the first IDAT and the second.
        return {
            {"empty data", "", PngFailure::NotPng},
            {"a JPEG file", std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01", 13), PngFailure::NotPng},
            {"a GIF file", "GIF89a\x01\x00\x01\x00\x80\x00\x00", PngFailure::NotPng},
            {"more than 4 channels requested", validFile, PngFailure::BadChannels, 5},
            {"a negative channel count", validFile, PngFailure::BadChannels, -1},
            {"a bad CRC", badCrc, PngFailure::Corrupt},
            {"compressed data that is not zlib", withChunks(rgb, {pngChunk("IDAT", "not zlib at all"), iend}),
             PngFailure::Corrupt},
            {"a wrong zlib checksum", withChunks(rgb, {idatChunks(badAdler, 0), iend}), PngFailure::Corrupt},
            {"a zlib stream cut short", withChunks(rgb, {idatChunks(stream.substr(0, stream.size() - 6), 0), iend}),
             PngFailure::Truncated},
            {"too few scanlines", withChunks(rgb, {idatChunks(testing_support::deflatedZlibStream(raw.substr(0, 26)), 0), iend}),
             PngFailure::Corrupt},
            {"an unknown scanline filter", withChunks(rgb, {idatChunks(testing_support::deflatedZlibStream(badFilter), 0), iend}),
             PngFailure::Corrupt},
            {"width 0", withChunks(ihdrData(0, 3, 8, 2, false), {idat, iend}), PngFailure::Corrupt},
            {"height 0", withChunks(ihdrData(4, 0, 8, 2, false), {idat, iend}), PngFailure::Corrupt},
            {"a size past 2^31", withChunks(ihdrData(0x80000000u, 1, 8, 2, false), {idat, iend}), PngFailure::Corrupt},
            {"more pixels than accepted", withChunks(ihdrData(100000, 100000, 8, 6, false), {idat, iend}),
             PngFailure::TooLarge},
            {"a huge header over a tiny image", withChunks(ihdrData(8192, 8192, 16, 6, false), {idat, iend}),
             PngFailure::Corrupt},
            {"4-bit colour", withChunks(ihdrData(4, 3, 4, 2, false), {idat, iend}), PngFailure::Corrupt},
            {"colour type 5", withChunks(ihdrData(4, 3, 8, 5, false), {idat, iend}), PngFailure::Corrupt},
            {"interlace method 2", withChunks(ihdrData(4, 3, 8, 2, false).substr(0, 12) + "\x02", {idat, iend}),
             PngFailure::Corrupt},
            {"compression method 1",
             withChunks(ihdrData(4, 3, 8, 2, false).substr(0, 10) + std::string("\x01\x00\x00", 3), {idat, iend}),
             PngFailure::Corrupt},
            {"an IHDR of the wrong length", withChunks(rgb + "x", {idat, iend}), PngFailure::Corrupt},
            {"a first chunk that is not IHDR",
             testing_support::pngSignature() + pngChunk("tEXt", "a") + pngChunk("IHDR", rgb) + idat + iend,
             PngFailure::Corrupt},
            {"an unknown critical chunk", withChunks(rgb, {pngChunk("ABCD", "x"), idat, iend}), PngFailure::Corrupt},
            {"a chunk type that is not letters", withChunks(rgb, {pngChunk("a1b2", "x"), idat, iend}), PngFailure::Corrupt},
            {"a second IHDR", withChunks(rgb, {pngChunk("IHDR", rgb), idat, iend}), PngFailure::Corrupt},
            {"IDAT chunks with another chunk between",
             withChunks(rgb, {idatChunks(stream, 5).substr(0, 17), pngChunk("tEXt", "a"),
                              idatChunks(stream, 5).substr(17), iend}),
             PngFailure::Corrupt},
            {"no IDAT chunk", withChunks(rgb, {iend}), PngFailure::Corrupt},
            {"no IEND chunk", withChunks(rgb, {idat}), PngFailure::Truncated},
            {"a chunk length past 2^31", withChunks(rgb, {chunkWithLength("tEXt", 0x80000000u, "abc"), idat, iend}),
             PngFailure::Corrupt},
            {"a chunk longer than the file", withChunks(rgb, {chunkWithLength("IDAT", 0x7fffffffu, stream)}),
             PngFailure::Truncated},
            {"a palette image without PLTE", withChunks(ihdrData(4, 3, 8, 3, false), {idat, iend}), PngFailure::Corrupt},
            {"PLTE in a grey image", withChunks(ihdrData(4, 3, 8, 0, false), {pngChunk("PLTE", "abc"), idat, iend}),
             PngFailure::Corrupt},
            {"PLTE of a length not a multiple of 3", withChunks(ihdrData(4, 3, 8, 3, false), {pngChunk("PLTE", "abcd"), idat, iend}),
             PngFailure::Corrupt},
            {"tRNS longer than the palette",
             withChunks(ihdrData(4, 3, 8, 3, false), {pngChunk("PLTE", "abc"), pngChunk("tRNS", "xy"), idat, iend}),
             PngFailure::Corrupt},
            {"PLTE after the image data",
             withChunks(ihdrData(4, 3, 8, 3, false), {pngChunk("PLTE", "abc"), idat, pngChunk("PLTE", "abc"), iend}),
             PngFailure::Corrupt},
            {"a grey tRNS of the wrong length", withChunks(ihdrData(4, 3, 8, 0, false), {pngChunk("tRNS", "abc"), idat, iend}),
             PngFailure::Corrupt},
        };
    }
}

TEST(ThrottledPngDecoder, RejectsBrokenFilesCleanly)
{
    for (const BrokenCase& c : brokenFiles())
    {
        SCOPED_TRACE(c.rule);
        PngImage image;
        // Gives the width a value to lose, so that the 0 expected below shows a reset and not just
        // a field that was never set.
        image.width = 7;
        EXPECT_EQ(decodeBytes(c.bytes, c.channels, image), c.failure);
        EXPECT_TRUE(image.pixels.empty());
        EXPECT_EQ(image.width, 0);
        EXPECT_EQ(image.height, 0);
    }
}

TEST(ThrottledPngDecoder, EveryTruncationAndEverySingleByteChangeFails)
{
    for (bool interlaced : {false, true})
    {
        SCOPED_TRACE(interlaced ? "interlaced" : "not interlaced");
        // A 4-bit palette image with alpha keeps the file short enough to try every byte, yet
        // brings in PLTE, tRNS and, at 20 bytes each, several IDAT chunks.
        PngSpec spec = makeSpec(FormatCase{3, 4, true, 4}, 11, 5, interlaced);
        spec.idatSize = 20;
        const std::string file = testing_support::writePng(spec);
        PngImage image;
        for (std::size_t length = 0; length < file.size(); ++length)
        {
            SCOPED_TRACE("first " + std::to_string(length) + " bytes");
            // The signature is 8 bytes long, so a shorter piece is not yet known to be a PNG. From
            // there on each cut is Truncated, even one that takes just the last byte of IEND.
            EXPECT_EQ(decodeBytes(file.substr(0, length), 4, image), length < 8 ? PngFailure::NotPng : PngFailure::Truncated);
        }
        for (std::size_t at = 0; at < file.size(); ++at)
            for (unsigned char flip : {0x01, 0x20, 0x80})
            {
                SCOPED_TRACE("byte " + std::to_string(at) + " ^ " + std::to_string(flip));
                std::string broken = file;
                // One low, one middle and one high bit are tried. 0x20 turns a letter of a chunk
                // type into its other case, and that is how PNG marks a chunk as one that may be
                // skipped.
                broken[at] = static_cast<char>(broken[at] ^ flip);
                // The kind of failure depends on the byte hit, such as NotPng in the signature, so
                // the check asks only that there is one.
                EXPECT_NE(decodeBytes(broken, 4, image), PngFailure::None);
                EXPECT_TRUE(image.pixels.empty());
            }
    }
}

TEST(ThrottledPngDecoder, FileThatCannotBeReadFails)
{
    testing_support::TempDir dir;
    Timer timer;
    ThrottledPngDecoder decoder(unlimited, unlimited, timer);
    PngImage image;
    EXPECT_FALSE(decoder.decodeFile(dir.path() + "missing.png", 4, image));
    EXPECT_EQ(decoder.getFailure(), PngFailure::CannotOpen);
    EXPECT_FALSE(decoder.getErrorMessage().empty());
    // The folder counts as opened but gives no signature, so the failure is NotPng and not
    // CannotOpen.
    EXPECT_FALSE(decoder.decodeFile(dir.path(), 4, image));
    EXPECT_EQ(decoder.getFailure(), PngFailure::NotPng);
}

TEST(ThrottledPngDecoder, TellsPngFilesFromOthersBySignature)
{
    testing_support::TempDir dir;
    const PngSpec spec = makeSpec(FormatCase{6, 8, false, 4}, 2, 2, false);
    EXPECT_TRUE(ThrottledPngDecoder::hasPngSignature(dir.write("a.png", testing_support::writePng(spec))));
    EXPECT_FALSE(ThrottledPngDecoder::hasPngSignature(dir.write("a.gif", "GIF89a and more")));
    // Four bytes that match the start of the signature are not enough; all eight are needed.
    EXPECT_FALSE(ThrottledPngDecoder::hasPngSignature(dir.write("short.png", "\x89PNG")));
    EXPECT_FALSE(ThrottledPngDecoder::hasPngSignature(dir.path() + "missing.png"));
}

namespace
{
    /// The calling thread's processor time, read at every limiter call: it records the longest
    /// stretch of decoding between two calls and between two yields, and never sleeps. Processor
    /// time, not wall time, so that other programs on the machine do not lengthen a stretch.
    class WorkClock : public platform::Clock
    {
    public:
        std::int64_t ticks() const override
        {
            const std::int64_t now = threadNanoseconds();
            // -1 means there was no earlier reading, so the first call starts a step and does not
            // end one.
            if (last >= 0)
                longestStep = std::max(longestStep, now - last);
            // A run is measured from the last yield and goes on over many readings, while a step
            // lies between two neighbouring ones.
            longestRun = std::max(longestRun, now - lastYield);
            last = now;
            return now;
        }
        std::int64_t frequency() const override { return 1000000000; }
        void sleepMilliseconds(unsigned) const override
        {
            ++yields;
            lastYield = threadNanoseconds();
            // The next step starts at the yield, so the limiter's own work before it is not added
            // to the decoding that follows.
            last = lastYield;
        }

        static std::int64_t threadNanoseconds()
        {
            timespec now;
            // This clock counts time the calling thread spends on the processor and stands still
            // while the thread waits.
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
            return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
        }

        mutable std::int64_t last = -1;
        // Starts at construction, so the run before the first yield is measured as well.
        mutable std::int64_t lastYield = threadNanoseconds();
        mutable std::int64_t longestStep = 0;
        mutable std::int64_t longestRun = 0;
        mutable int yields = 0;
    };

    /// A 4096 x 4096 RGBA picture of 64 MiB, in one IDAT chunk and in chunks of 64 KiB, made
    /// without going through a sample list.
    std::string largeRgbaPng(bool oneChunk)
    {
        const std::uint32_t side = 4096;
        const std::size_t rowLength = std::size_t(side) * 4;
        // Each row has one filter byte before its 16384 colour bytes, so the rows lie 16385 bytes
        // apart.
        std::string raw((rowLength + 1) * side, '\0');
        for (std::uint32_t y = 0; y < side; ++y)
        {
            char* row = &raw[(rowLength + 1) * y];
            // Every 64th row uses the Paeth filter and the others none, so both kinds of row are
            // timed. The bytes that follow are taken as already filtered; any values are valid
            // there, as the test checks the amount of pixels and not their colours.
            row[0] = static_cast<char>(y % 64 == 0 ? 4 : 0);
            for (std::size_t i = 0; i < rowLength; ++i)
                row[1 + i] = static_cast<char>((i * 7 + y * 13 + (i >> 9)) & 0xff);
        }
        // compress2 needs room for the worst case and writes the length it really used back into
        // `size`, which is why the string is cut down afterwards.
        uLongf size = compressBound(static_cast<uLong>(raw.size()));
        std::string stream(size, '\0');
        compress2(reinterpret_cast<Bytef*>(&stream[0]), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), 1);
        stream.resize(size);
        return testing_support::pngSignature() +
               testing_support::pngChunk("IHDR", testing_support::ihdrData(side, side, 8, 6, false)) +
               testing_support::idatChunks(stream, oneChunk ? 0 : 65536) + testing_support::pngChunk("IEND", "");
    }
}

TEST(ThrottledPngDecoder, LargeImageNeverRunsMoreThanABudgetAndOneStepWithoutYielding)
{
    const float budget = 0.0167f;
    // The same 0.0167 seconds in the unit of WorkClock; the two constants have to change together.
    const std::int64_t budgetNanoseconds = 16700000;
    for (bool oneChunk : {true, false})
    {
        SCOPED_TRACE(oneChunk ? "one IDAT chunk" : "IDAT chunks of 64 KiB");
        const std::string file = largeRgbaPng(oneChunk);
        // Made after the file, because its first run starts at construction and would otherwise
        // include the time spent on compressing 64 MiB.
        WorkClock clock;
        Timer timer(clock);
        timer.start();
        ThrottledPngDecoder decoder(budget, 0.033f, timer);
        PngImage image;
        ASSERT_TRUE(decoder.decodeMemory(file.data(), file.size(), 4, image)) << decoder.getErrorMessage();
        EXPECT_EQ(image.width, 4096);
        EXPECT_EQ(image.pixels.size(), std::size_t(4096) * 4096 * 4);
        // No single step between two limiter calls takes a budget (a scanline takes well under
        // a millisecond; filling or moving a whole buffer at once takes tens of milliseconds).
        EXPECT_LT(clock.longestStep, budgetNanoseconds) << clock.longestStep / 1000 << " us";
        // The limiter can yield only when it is called. If a call comes just before the budget is
        // used up, decoding goes on for one more step, so a run may pass the budget by that step
        // and no more.
        EXPECT_LE(clock.longestRun, budgetNanoseconds + clock.longestStep);
        // A decode that fitted into one budget would meet the limits above without a yield, so one
        // is asked for outright.
        EXPECT_GE(clock.yields, 1);
    }
}
