#ifndef TESTS_RESOURCES_RESOURCETESTSUPPORT_H
#define TESTS_RESOURCES_RESOURCETESTSUPPORT_H

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Context.hpp>

#include "Core/SFMLManager.h"
#include "GUI/GUIManager.h"
#include "Resources/DataManager.h"
#include "Resources/LoadResult.h"
#include "Resources/ResourceBackgroundQueue.h"
#include "Resources/ResourceListener.h"
#include "support/Display.h"
#include "support/TempDir.h"

// What the resource tests share: fixture media written by the tests themselves, a listener
// that records what it is told, the shut-down of the singletons they use and the set-up of
// the background queue's tests.

namespace testing_support
{
    /// Writes a w x h picture (format chosen by the extension): the colour, with the top-left
    /// pixel white so that a flip or a shift shows.
    inline void writeImage(const std::string& path, unsigned width, unsigned height,
                           const sf::Color& colour = sf::Color(200, 40, 90, 255))
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        sf::Image image;
        image.create(width, height, colour);
        for (unsigned x = 0; x < width; ++x)
            image.setPixel(x, height / 2, sf::Color(x * 7 % 256, 10, 250 - x % 200, 128 + x % 128));
        image.setPixel(0, 0, sf::Color::White);
        image.saveToFile(path);
    }

    /// Writes a short mono WAV sound (no audio device needed).
    inline void writeSound(const std::string& path)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        sf::OutputSoundFile file;
        file.openFromFile(path, 8000, 1);
        std::vector<sf::Int16> samples(800);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<sf::Int16>((i % 40) * 400);
        file.write(samples.data(), samples.size());
    }

    /// A listener that keeps every result it is told.
    class RecordingListener : public mivom::Resource::Listener
    {
    public:
        void onResourceEvent(const mivom::LoadResult& result) override { results.push_back(result); }

        std::vector<mivom::LoadResult> results;
    };

    /// Stops the worker first, then lets the managers go, the window last.
    inline void killResourceSingletons()
    {
        mivom::ResourceBackgroundQueue::kill();
        mivom::DataManager::kill();
        mivom::SFMLManager::kill();
        mivom::GUIManager::kill();
    }

    /// Sound and music play on OpenAL's silent driver, as the project's test command sets it.
    inline void useSilentAudio()
    {
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
}

/// Skips the test without a display; otherwise holds an OpenGL context in `holder` for the
/// test's length. The graphics library drops its X connection whenever its last GL object
/// goes, and an X server that then finds itself without clients resets and refuses the next
/// connection for a moment: a held context keeps one connection open throughout.
#define REQUIRE_GL(holder)                        \
    do                                            \
    {                                             \
        REQUIRE_DISPLAY();                        \
        (holder).reset(new sf::Context());        \
    } while (false)

namespace testing_support
{
    /// A 64 x 64 window with its data manager and background queue, a held GL context and a
    /// temporary folder; the resource singletons are shut down after each test.
    class BackgroundQueueFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            REQUIRE_GL(gl);
            mivom::SFMLManager* sfml = mivom::SFMLManager::getInstance();
            sfml->setVideoMode(64, 64, false, 32);
            sfml->createWindow();
            data = mivom::DataManager::getInstance();
            queue = mivom::ResourceBackgroundQueue::getInstance();
        }

        void TearDown() override
        {
            killResourceSingletons();
            gl.reset();
        }

        std::unique_ptr<sf::Context> gl;
        TempDir dir;
        mivom::DataManager* data = nullptr;
        mivom::ResourceBackgroundQueue* queue = nullptr;
    };
}

#endif
