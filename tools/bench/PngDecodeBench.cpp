// Decoding PNG files to RGBA: the engine's throttled decoder with a budget that never runs
// out, beside libpng, the graphics library's own image loader and zlib's inflate of the same
// image data alone, on the same large files (artwork, photo-like and flat pictures, plain
// and interlaced). Rates are bytes of decoded RGBA pixels per second, and megapixels per second.

#include <benchmark/benchmark.h>

#include <png.h>
#include <zlib.h>

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "Resources/ThrottledPngDecoder.h"
#include "utils/Timer.h"

#include "BenchSupport.h"

namespace
{
    const int side = 1024;

    /// The pictures the benchmark decodes, each written plain and interlaced.
    enum Picture
    {
        Artwork, ///< RGBA: smooth gradients with some noise and hard edges
        Photo,   ///< RGB: soft shapes and fine grain everywhere, as a photograph has
        Flat,    ///< RGBA: a few large areas of one colour, as flat-shaded art has
        pictureCount
    };

    const char* const pictureLabels[pictureCount][2] = {
        {"1024x1024 RGBA artwork", "1024x1024 RGBA artwork, interlaced"},
        {"1024x1024 RGB photo-like", "1024x1024 RGB photo-like, interlaced"},
        {"1024x1024 RGBA flat", "1024x1024 RGBA flat, interlaced"}};

    int channelsOf(Picture picture)
    {
        return picture == Photo ? 3 : 4;
    }

    /// A small generator of noise, the same on every run.
    struct Noise
    {
        unsigned next()
        {
            seed = seed * 1103515245u + 12345u;
            return seed >> 16;
        }
        unsigned seed;
    };

    /// The pixels of a picture as its file holds them (channelsOf channels a pixel).
    std::vector<unsigned char> makePixels(Picture picture)
    {
        const int channels = channelsOf(picture);
        std::vector<unsigned char> pixels(std::size_t(side) * side * channels);
        Noise noise{2024};
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
            {
                unsigned char* p = &pixels[(std::size_t(y) * side + x) * channels];
                const unsigned grain = noise.next() & 15;
                switch (picture)
                {
                case Artwork:
                    p[0] = static_cast<unsigned char>(x / 4 + grain);
                    p[1] = static_cast<unsigned char>(y / 4);
                    p[2] = static_cast<unsigned char>(((x / 64 + y / 64) % 2) ? 200 : 40 + grain);
                    p[3] = static_cast<unsigned char>((x * y) >> 12);
                    break;
                case Photo:
                {
                    const double light = 0.5 + 0.25 * std::sin(x * 0.011) * std::cos(y * 0.007) +
                                         0.2 * std::sin((x + 2 * y) * 0.003);
                    const int base = static_cast<int>(light * 200.0);
                    const int scatter = static_cast<int>(noise.next() % 13) - 6;
                    for (int c = 0; c < 3; ++c)
                        p[c] = static_cast<unsigned char>(
                            std::clamp(base + scatter + c * 18 - int(grain) / 2, 0, 255));
                    break;
                }
                case Flat:
                {
                    const int area = (x / 256) + 4 * (y / 320);
                    const bool disc = (x - 600) * (x - 600) + (y - 500) * (y - 500) < 200 * 200;
                    p[0] = static_cast<unsigned char>(disc ? 250 : area * 15);
                    p[1] = static_cast<unsigned char>(disc ? 210 : 255 - area * 13);
                    p[2] = static_cast<unsigned char>(disc ? 30 : 90);
                    p[3] = static_cast<unsigned char>(area == 5 ? 128 : 255);
                    break;
                }
                default:
                    break;
                }
            }
        return pixels;
    }

    /// The RGBA pixels a decoder must give for a picture.
    std::vector<unsigned char> rgbaPixels(Picture picture)
    {
        const std::vector<unsigned char> pixels = makePixels(picture);
        if (channelsOf(picture) == 4)
            return pixels;
        std::vector<unsigned char> rgba(std::size_t(side) * side * 4);
        for (std::size_t i = 0; i < std::size_t(side) * side; ++i)
        {
            std::copy(&pixels[i * 3], &pixels[i * 3] + 3, &rgba[i * 4]);
            rgba[i * 4 + 3] = 255;
        }
        return rgba;
    }

    /// Writes a picture as an 8-bit PNG with libpng, interlaced or not.
    bool writePng(const std::string& path, Picture picture, bool interlaced)
    {
        const std::vector<unsigned char> pixels = makePixels(picture);
        const int channels = channelsOf(picture);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file)
            return false;
        std::vector<png_bytep> rows(side);
        for (int y = 0; y < side; ++y)
            rows[y] = const_cast<png_bytep>(&pixels[std::size_t(y) * side * channels]);
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (setjmp(png_jmpbuf(png)))
        {
            png_destroy_write_struct(&png, &info);
            std::fclose(file);
            return false;
        }
        png_init_io(png, file);
        png_set_IHDR(png, info, side, side, 8, channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA,
                     interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_rows(png, info, rows.data());
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        png_destroy_write_struct(&png, &info);
        return std::fclose(file) == 0;
    }

    /// The benchmark files, written once and removed at exit.
    struct BenchFiles
    {
        BenchFiles()
        {
            const std::string base = (std::filesystem::temp_directory_path() /
                                      ("mivo_bench_png_" + std::to_string(::getpid()))).string();
            for (int picture = 0; picture < pictureCount; ++picture)
                for (int interlaced = 0; interlaced < 2; ++interlaced)
                {
                    std::string& path = paths[picture][interlaced];
                    path = base + "_" + std::to_string(picture) + (interlaced ? "_interlaced.png" : "_plain.png");
                    ready = writePng(path, Picture(picture), interlaced != 0) && ready;
                }
        }
        ~BenchFiles()
        {
            for (auto& pair : paths)
                for (const std::string& path : pair)
                    std::remove(path.c_str());
        }
        std::string paths[pictureCount][2];
        bool ready = true;
    };

    const BenchFiles& files()
    {
        static const BenchFiles instance;
        return instance;
    }

    /// Counts decoded bytes and megapixels, or stops the benchmark when the file is missing.
    bool prepare(benchmark::State& state, const char* label)
    {
        state.SetLabel(label);
        if (!files().ready)
        {
            state.SkipWithError("cannot write the benchmark files");
            return false;
        }
        return true;
    }

    void countPixels(benchmark::State& state)
    {
        const double pixels = double(side) * side * static_cast<double>(state.iterations());
        state.SetBytesProcessed(static_cast<std::int64_t>(pixels * 4));
        state.counters["Mpx/s"] = benchmark::Counter(pixels / 1.0e6, benchmark::Counter::kIsRate);
    }

    Picture pictureOf(benchmark::State& state)
    {
        return Picture(state.range(0));
    }

    const char* labelOf(benchmark::State& state)
    {
        return pictureLabels[state.range(0)][state.range(1) ? 1 : 0];
    }

    const std::string& pathOf(benchmark::State& state)
    {
        return files().paths[state.range(0)][state.range(1) ? 1 : 0];
    }

    /// The RGBA pixels of each picture.
    const std::vector<unsigned char>& writtenPixels(Picture picture)
    {
        static const std::vector<unsigned char> pixels[pictureCount] = {rgbaPixels(Artwork), rgbaPixels(Photo),
                                                                        rgbaPixels(Flat)};
        return pixels[picture];
    }

    /// Every picture, plain and interlaced.
    void eachFile(benchmark::internal::Benchmark* benchmark)
    {
        benchmark->ArgsProduct({{Artwork, Photo, Flat}, {0, 1}});
    }

    /// Decodes the file of the benchmark's argument once an iteration, then counts the
    /// pixels. decode(path, copy) gives why a file did not decode, or nothing when it did,
    /// and copies the RGBA pixels into copy when it is given. A failure, or a first decode
    /// whose pixels differ from those written, stops the benchmark with an error.
    template <class Decode>
    void runDecodes(benchmark::State& state, Decode decode)
    {
        if (!prepare(state, labelOf(state)))
            return;
        const std::string& path = pathOf(state);
        std::vector<unsigned char> decoded;
        const std::string firstError = decode(path, &decoded);
        if (!bench::check(state, firstError.empty(), firstError.c_str()) ||
            !bench::check(state, decoded == writtenPixels(pictureOf(state)),
                          "the decoded pixels differ from those written"))
            return;
        for (auto _ : state)
        {
            const std::string error = decode(path, nullptr);
            if (!bench::check(state, error.empty(), error.c_str()))
                return;
        }
        countPixels(state);
    }

    void copyPixels(const unsigned char* pixels, std::size_t size, std::vector<unsigned char>* copy)
    {
        if (copy)
            copy->assign(pixels, pixels + size);
    }

    void BM_ThrottledPngDecoder(benchmark::State& state)
    {
        Timer timer;
        timer.start();
        mivom::ThrottledPngDecoder decoder(1.0e9f, 1.0e9f, timer);
        // One image for every decode, as the resource worker keeps one.
        mivom::PngImage image;
        runDecodes(state, [&decoder, &image](const std::string& path, std::vector<unsigned char>* copy) {
            if (!decoder.decodeFile(path, 4, image))
                return decoder.getErrorMessage().empty() ? std::string("the decoder failed") : decoder.getErrorMessage();
            benchmark::DoNotOptimize(image.pixels.data());
            copyPixels(image.pixels.data(), image.pixels.size(), copy);
            return std::string();
        });
    }
    BENCHMARK(BM_ThrottledPngDecoder)->Apply(eachFile)->Unit(benchmark::kMillisecond);

    void BM_Libpng(benchmark::State& state)
    {
        // One pixel buffer for every decode, as the engine's decoder is given.
        std::vector<unsigned char> pixels;
        runDecodes(state, [&pixels](const std::string& path, std::vector<unsigned char>* copy) {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            if (!png_image_begin_read_from_file(&image, path.c_str()))
                return std::string("libpng cannot read the file");
            image.format = PNG_FORMAT_RGBA;
            pixels.resize(PNG_IMAGE_SIZE(image));
            if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
                return std::string("libpng cannot decode the file");
            benchmark::DoNotOptimize(pixels.data());
            copyPixels(pixels.data(), pixels.size(), copy);
            return std::string();
        });
    }
    BENCHMARK(BM_Libpng)->Apply(eachFile)->Unit(benchmark::kMillisecond);

    /// The compressed image data of a PNG file: the data of its IDAT chunks, joined.
    std::vector<unsigned char> imageData(const std::string& path)
    {
        std::vector<unsigned char> file;
        if (std::FILE* input = std::fopen(path.c_str(), "rb"))
        {
            unsigned char block[1 << 16];
            for (std::size_t got; (got = std::fread(block, 1, sizeof block, input)) > 0;)
                file.insert(file.end(), block, block + got);
            std::fclose(input);
        }
        std::vector<unsigned char> data;
        for (std::size_t at = 8; at + 12 <= file.size();)
        {
            const std::size_t length = (std::size_t(file[at]) << 24) | (std::size_t(file[at + 1]) << 16) |
                                       (std::size_t(file[at + 2]) << 8) | file[at + 3];
            if (at + 12 + length > file.size())
                break;
            if (std::equal(&file[at + 4], &file[at + 8], "IDAT"))
                data.insert(data.end(), &file[at + 8], &file[at + 8] + length);
            at += 12 + length;
        }
        return data;
    }

    /// Bytes of filtered scanlines (a filter byte each) behind a picture, plain or interlaced.
    std::size_t scanlineBytes(Picture picture, bool interlaced)
    {
        static const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        static const int whole[1][4] = {{0, 0, 1, 1}};
        const int (*steps)[4] = interlaced ? passes : whole;
        std::size_t bytes = 0;
        for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass)
        {
            const std::size_t columns = (side - steps[pass][0] + steps[pass][2] - 1) / steps[pass][2];
            const std::size_t rows = (side - steps[pass][1] + steps[pass][3] - 1) / steps[pass][3];
            bytes += rows * (columns * channelsOf(picture) + 1);
        }
        return bytes;
    }

    /// zlib's inflate of the same image data alone, read from memory into a buffer made once:
    /// the least work any decoder of these files does.
    void BM_InflateImageData(benchmark::State& state)
    {
        if (!prepare(state, labelOf(state)))
            return;
        std::vector<unsigned char> compressed = imageData(pathOf(state));
        const std::size_t expected = scanlineBytes(pictureOf(state), state.range(1) != 0);
        std::vector<unsigned char> inflated(expected);
        for (auto _ : state)
        {
            z_stream stream{};
            if (!bench::check(state, inflateInit(&stream) == Z_OK, "inflateInit failed"))
                return;
            stream.next_in = compressed.data();
            stream.avail_in = static_cast<uInt>(compressed.size());
            stream.next_out = inflated.data();
            stream.avail_out = static_cast<uInt>(inflated.size());
            const int result = inflate(&stream, Z_FINISH);
            const bool whole = result == Z_STREAM_END && stream.total_out == expected;
            inflateEnd(&stream);
            benchmark::DoNotOptimize(inflated.data());
            if (!bench::check(state, whole, "the image data does not inflate to its scanlines"))
                return;
        }
        countPixels(state);
    }
    BENCHMARK(BM_InflateImageData)->Apply(eachFile)->Unit(benchmark::kMillisecond);

    void BM_SfmlImageLoadFromFile(benchmark::State& state)
    {
        runDecodes(state, [](const std::string& path, std::vector<unsigned char>* copy) {
            sf::Image image;
            if (!image.loadFromFile(path))
                return std::string("sf::Image cannot load the file");
            benchmark::DoNotOptimize(image.getPixelsPtr());
            copyPixels(image.getPixelsPtr(), std::size_t(image.getSize().x) * image.getSize().y * 4, copy);
            return std::string();
        });
    }
    BENCHMARK(BM_SfmlImageLoadFromFile)->Apply(eachFile)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    return bench::runAll(argc, argv);
}
