// One turn of the game's video loops on a 1600 x 900 window, without the sleep: the clip moved
// on by a frame (decoded, converted, copied into its texture), stretched over the window and
// shown. Per clip size (320 x 180 like the placeholder tree's videos, and 1280 x 720):
// - PlainSpriteTurn: the baseline, plain SFML: a texture updated from RGBA frames made
//   beforehand, drawn stretched as a sprite, the window shown;
// - GameVideoTurn: the game's video player opened by gameOpenVideo and stepped as the loops
//   step it.
// What a turn costs is what the loops' pacer must make room for within each frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/OpenGL.hpp>

#include "Core/SFMLManager.h"
#include "game/GameVideo.h"
#include "platform/video/Video.h"
#include "tools/datagen/TheoraClipWriter.h"

#include "BenchSupport.h"

namespace
{
    const int frames = 25;
    const int framesPerSecond = 25;

    /// A frame that moves: a gradient with a disc crossing it.
    void drawFrame(int width, int height, int index, std::vector<std::uint8_t>& rgba)
    {
        const float discX = width * (0.1f + 0.03f * index), discY = height * 0.5f, radius = height * 0.2f;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const float dx = x - discX, dy = y - discY;
                const bool inDisc = dx * dx + dy * dy < radius * radius;
                std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
                p[0] = std::uint8_t(inDisc ? 230 : x * 200 / width);
                p[1] = std::uint8_t(y * 200 / height);
                p[2] = std::uint8_t(inDisc ? 60 : 120);
                p[3] = 255;
            }
    }

    /// The game's window, once for the whole run.
    sf::RenderWindow* gameWindow()
    {
        mivom::SFMLManager* sfml = mivom::SFMLManager::getInstance();
        if (!sfml->getWindow())
        {
            sfml->setVideoMode(1600, 900, false, 32);
            sfml->createWindow();
            // Timed as fast as it goes: the game's limit would hold every turn to 20 ms.
            sfml->setFramerateLimit(0);
        }
        return sfml->getWindow();
    }

    /// A data tree in a temporary folder holding only the loading video, with the working
    /// directory where the game's "../../../Data/" paths start.
    bool writeLoadingVideo(int width, int height, std::string& error)
    {
        static std::string root;
        if (root.empty())
        {
            std::string pattern = (std::filesystem::temp_directory_path() / "mivo_bench_XXXXXX").string();
            if (!mkdtemp(pattern.data()))
                return false;
            root = pattern;
            std::atexit([] { std::filesystem::remove_all(root); });
        }
        std::filesystem::create_directories(root + "/Data/Menu");
        std::filesystem::create_directories(root + "/run/game/bench");
        std::filesystem::current_path(root + "/run/game/bench");
        datagen::TheoraClipSpec spec;
        spec.width = width;
        spec.height = height;
        spec.framesPerSecond = framesPerSecond;
        spec.frameCount = frames;
        spec.toneHz = 0.f;
        spec.drawFrame = [width, height](int index, std::vector<std::uint8_t>& rgba) {
            drawFrame(width, height, index, rgba);
        };
        return datagen::writeTheoraClip(spec, gameVideoFile(GameVideoLoading), error);
    }

    void countTurns(benchmark::State& state)
    {
        state.counters["turns/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    }

    void show(sf::RenderWindow& window, const sf::Sprite& sprite)
    {
        window.draw(sprite);
        window.display();
        glFinish();
    }

    void PlainSpriteTurn(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        const int width = int(state.range(0)), height = int(state.range(1));
        sf::RenderWindow& window = *gameWindow();
        std::vector<std::vector<std::uint8_t>> pictures(frames, std::vector<std::uint8_t>(std::size_t(width) * height * 4));
        for (int k = 0; k < frames; ++k)
            drawFrame(width, height, k, pictures[k]);
        sf::Texture texture;
        texture.create(unsigned(width), unsigned(height));
        texture.setSmooth(true);
        sf::Sprite sprite(texture);
        sprite.setScale(1600.f / width, 900.f / height);
        int frame = 0;
        for (auto _ : state)
        {
            texture.update(pictures[frame].data());
            frame = (frame + 1) % frames;
            show(window, sprite);
        }
        countTurns(state);
    }
    BENCHMARK(PlainSpriteTurn)->Args({320, 180})->Args({1280, 720})->Unit(benchmark::kMillisecond)->UseRealTime();

    void GameVideoTurn(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        sf::RenderWindow& window = *gameWindow();
        std::string error;
        if (!writeLoadingVideo(int(state.range(0)), int(state.range(1)), error))
        {
            state.SkipWithError(error.c_str());
            return;
        }
        gameDeleteVideoPlayer();
        gameOpenVideo(GameVideoLoading);
        platform::Video& video = *gameGetVideoPlayer();
        for (auto _ : state)
        {
            if (video.isDone())
                video.restart();
            video.update(1.f / framesPerSecond);
            show(window, video);
        }
        countTurns(state);
        gameDeleteVideoPlayer();
    }
    BENCHMARK(GameVideoTurn)->Args({320, 180})->Args({1280, 720})->Unit(benchmark::kMillisecond)->UseRealTime();
}

int main(int argc, char** argv)
{
    bench::keepGLDriverLoaded();
    const int status = bench::runAll(argc, argv);
    mivom::SFMLManager::kill();
    return status;
}
