#ifndef TESTS_GAME_GAMEVIDEOSUPPORT_H
#define TESTS_GAME_GAMEVIDEOSUPPORT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <chrono>
#include <thread>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include "Core/SFMLManager.h"

#include "game/GameVideo.h"
#include "support/GameProgram.h"
#include "support/X11Window.h"
#include "tools/datagen/TheoraClipWriter.h"

// The game's videos as the tests write them, each frame one flat colour that tells the video
// and the frame, so that a picture on screen says which frame of which video it is; and the
// small window they play in.
namespace game_video_test
{
    /// Frame k of video v: red tells the frame (12 apart), green the video.
    inline sf::Color frameColour(int video, int frame)
    {
        return sf::Color(static_cast<sf::Uint8>(20 + 18 * (frame % 12)), static_cast<sf::Uint8>(30 + 35 * video), 128);
    }

    /// Largest difference a round trip through the encoder leaves in a channel.
    const int colourTolerance = 8;

    /// The frame of video v that a colour (0xRRGGBB) shows; -1 when it shows none.
    inline int frameOfColour(int video, long rgb)
    {
        for (int frame = 0; frame < 12; ++frame)
        {
            const sf::Color c = frameColour(video, frame);
            if (std::abs(((rgb >> 16) & 255) - c.r) <= colourTolerance &&
                std::abs(((rgb >> 8) & 255) - c.g) <= colourTolerance && std::abs((rgb & 255) - c.b) <= colourTolerance)
                return frame;
        }
        return -1;
    }

    struct ClipShape
    {
        int width = 32;
        int height = 18;
        int frames = 10;  // at 25 per second
        bool tone = true;
    };

    /// The bytes of a clip of video v in that shape.
    inline std::string clipBytes(int video, const ClipShape& shape)
    {
        datagen::TheoraClipSpec spec;
        spec.width = shape.width;
        spec.height = shape.height;
        spec.frameCount = shape.frames;
        spec.framesPerSecond = 25;
        spec.toneHz = shape.tone ? 440.f : 0.f;
        spec.drawFrame = [video](int frame, std::vector<std::uint8_t>& rgba) {
            const sf::Color c = frameColour(video, frame);
            for (std::size_t k = 0; k < rgba.size(); k += 4)
            {
                rgba[k] = c.r;
                rgba[k + 1] = c.g;
                rgba[k + 2] = c.b;
                rgba[k + 3] = 255;
            }
        };
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!datagen::encodeTheoraClip(spec, bytes, error))
            ADD_FAILURE() << "the clip writer refuses the clip: " << error;
        return std::string(bytes.begin(), bytes.end());
    }

    /// The game's window, 320 x 180, made through the SFML manager.
    inline sf::RenderWindow& openWindow()
    {
        mivom::SFMLManager* sfml = mivom::SFMLManager::getInstance();
        sfml->setVideoMode(320, 180, false, 32);
        sfml->createWindow();
        return *sfml->getWindow();
    }

    inline unsigned long handleOf(const sf::RenderWindow& window)
    {
        return static_cast<unsigned long>(window.getSystemHandle());
    }

    /// The colour (0xRRGGBB) at the window's centre on screen once it shows rgb; what it
    /// shows after 5 s when it does not.
    inline long centreOnceItShows(const sf::RenderWindow& window, long rgb)
    {
        long centre = -1;
        for (int k = 0; k < 500 && centre != rgb; ++k)
        {
            centre = testing_support::x11WindowPixels(handleOf(window), {{160, 90}})[0];
            if (centre != rgb)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return centre;
    }

    /// Fills the window with a colour and waits until it is on screen.
    inline void fillWindow(sf::RenderWindow& window, sf::Color colour)
    {
        window.clear(colour);
        window.display();
        const long rgb = static_cast<long>(colour.toInteger() >> 8);
        ASSERT_EQ(rgb, centreOnceItShows(window, rgb));
    }

    /// A data tree for the game's videos. While it lives the working directory is its run
    /// directory, where the game's "../../../Data/" paths start.
    class VideoTree
    {
    public:
        VideoTree() : previous(std::filesystem::current_path()) { std::filesystem::current_path(tree.getRunDirectory()); }

        ~VideoTree()
        {
            std::error_code ignored;
            std::filesystem::current_path(previous, ignored);
        }

        VideoTree(const VideoTree&) = delete;
        VideoTree& operator=(const VideoTree&) = delete;

        /// Writes the file of a video of the table.
        void write(GameVideo video, const ClipShape& shape = ClipShape()) const
        {
            std::filesystem::path file(gameVideoFile(video));
            tree.writeData("Menu/" + file.filename().string(), clipBytes(video, shape));
        }

        void remove(GameVideo video) const
        {
            std::filesystem::remove(gameVideoFile(video));
        }

        const testing_support::GameTree& getTree() const { return tree; }

    private:
        testing_support::GameTree tree;
        std::filesystem::path previous;
    };
}

#endif
