// Decoding PNG files to RGBA: the engine's throttled decoder with a budget that never runs
// out, beside libpng and the graphics library's own image loader, on the same large files.
// Rates are bytes of decoded RGBA pixels per second, and megapixels per second.

#include <benchmark/benchmark.h>

#include <png.h>

#include <SFML/Graphics/Image.hpp>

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

    /// A picture that compresses like artwork: smooth gradients with some noise and hard edges.
    std::vector<unsigned char> makePixels()
    {
        std::vector<unsigned char> pixels(std::size_t(side) * side * 4);
        unsigned seed = 2024;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
            {
                seed = seed * 1103515245u + 12345u;
                const unsigned noise = (seed >> 16) & 15;
                unsigned char* p = &pixels[(std::size_t(y) * side + x) * 4];
                p[0] = static_cast<unsigned char>(x / 4 + noise);
                p[1] = static_cast<unsigned char>(y / 4);
                p[2] = static_cast<unsigned char>(((x / 64 + y / 64) % 2) ? 200 : 40 + noise);
                p[3] = static_cast<unsigned char>((x * y) >> 12);
            }
        return pixels;
    }

    /// Writes the picture as an 8-bit RGBA PNG with libpng, interlaced or not.
    bool writePng(const std::string& path, bool interlaced)
    {
        const std::vector<unsigned char> pixels = makePixels();
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file)
            return false;
        std::vector<png_bytep> rows(side);
        for (int y = 0; y < side; ++y)
            rows[y] = const_cast<png_bytep>(&pixels[std::size_t(y) * side * 4]);
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (setjmp(png_jmpbuf(png)))
        {
            png_destroy_write_struct(&png, &info);
            std::fclose(file);
            return false;
        }
        png_init_io(png, file);
        png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGB_ALPHA,
                     interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_rows(png, info, rows.data());
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        png_destroy_write_struct(&png, &info);
        return std::fclose(file) == 0;
    }

    /// The two benchmark files, written once and removed at exit.
    struct BenchFiles
    {
        BenchFiles()
        {
            const std::string base = (std::filesystem::temp_directory_path() /
                                      ("mivo_bench_png_" + std::to_string(::getpid()))).string();
            paths[0] = base + "_plain.png";
            paths[1] = base + "_interlaced.png";
            ready = writePng(paths[0], false) && writePng(paths[1], true);
        }
        ~BenchFiles()
        {
            std::remove(paths[0].c_str());
            std::remove(paths[1].c_str());
        }
        std::string paths[2];
        bool ready = false;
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

    const char* labelOf(benchmark::State& state)
    {
        return state.range(0) ? "1024x1024 RGBA, interlaced" : "1024x1024 RGBA";
    }

    /// The pixels the benchmark files hold.
    const std::vector<unsigned char>& writtenPixels()
    {
        static const std::vector<unsigned char> pixels = makePixels();
        return pixels;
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
        const std::string& path = files().paths[state.range(0)];
        std::vector<unsigned char> decoded;
        const std::string firstError = decode(path, &decoded);
        if (!bench::check(state, firstError.empty(), firstError.c_str()) ||
            !bench::check(state, decoded == writtenPixels(), "the decoded pixels differ from those written"))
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
        runDecodes(state, [&decoder](const std::string& path, std::vector<unsigned char>* copy) {
            mivom::PngImage image;
            if (!decoder.decodeFile(path, 4, image))
                return decoder.getErrorMessage().empty() ? std::string("the decoder failed") : decoder.getErrorMessage();
            benchmark::DoNotOptimize(image.pixels.data());
            copyPixels(image.pixels.data(), image.pixels.size(), copy);
            return std::string();
        });
    }
    BENCHMARK(BM_ThrottledPngDecoder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

    void BM_Libpng(benchmark::State& state)
    {
        runDecodes(state, [](const std::string& path, std::vector<unsigned char>* copy) {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            if (!png_image_begin_read_from_file(&image, path.c_str()))
                return std::string("libpng cannot read the file");
            image.format = PNG_FORMAT_RGBA;
            std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
            if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
                return std::string("libpng cannot decode the file");
            benchmark::DoNotOptimize(pixels.data());
            copyPixels(pixels.data(), pixels.size(), copy);
            return std::string();
        });
    }
    BENCHMARK(BM_Libpng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
    BENCHMARK(BM_SfmlImageLoadFromFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    return bench::runAll(argc, argv);
}
