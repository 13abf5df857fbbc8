#ifndef PLATFORM_VIDEO_VIDEO_H
#define PLATFORM_VIDEO_VIDEO_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SFML/Audio/SoundSource.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

namespace platform
{
    class TheoraClip;
    class VideoSound;

    /// A sprite that plays an Ogg Theora clip, with its Vorbis sound when it has one.
    ///
    /// One clip is open at a time, read from memory. The sprite shows the clip's current frame
    /// in a texture of the picture's size (smooth filtering on): loading shows frame 0 and
    /// resets the texture rectangle to the whole picture, update() moves the clip's time on
    /// and shows the frame of the new time. Decoding and the texture's update happen inside
    /// update(), on the calling thread; the sound starts with the first update and plays on
    /// the audio library's streaming thread. One thread at a time uses the video.
    ///
    /// \code
    /// platform::Video video;
    /// if (!video.loadFromFile("intro.ogv"))
    ///     std::puts(video.getError().c_str());
    /// while (!video.isDone())
    /// {
    ///     video.update(step);
    ///     window.draw(video);
    /// }
    /// \endcode
    class Video : public sf::Sprite
    {
    public:
        Video();
        ~Video() override;
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;

        /// Reads the whole file and opens it as loadFromMemory() does, under its path.
        bool loadFromFile(const std::string& path);

        /// Replaces the current clip with a copy of the one in `data`, remembered under `name`.
        /// False on any fault (getError() says which, in one line); the video then has no clip.
        bool loadFromMemory(const void* data, std::size_t size, const std::string& name);

        /// Moves the clip's time on by `seconds` (a negative or undefined step counts as 0),
        /// decodes up to the frame of that time and shows it; starts the sound the first time.
        void update(float seconds);

        /// Closes the clip and its sound; the sprite keeps showing the last frame.
        void stop();

        /// Back to the clip's start: frame 0 shown, the sound rewound to start with the next
        /// update.
        void restart();

        bool hasClip() const;
        /// True once the clip's whole length has played (at once for a clip of no frames), and
        /// when there is no clip.
        bool isDone() const;

        /// Size of the picture in pixels; 0 without a clip.
        unsigned getWidth() const;
        unsigned getHeight() const;
        /// Length in seconds and number of frames; 0 without a clip.
        float getDuration() const;
        unsigned getFrameCount() const;
        /// Frames per second; 0 without a clip.
        float getFrameRate() const;
        /// The name the clip was loaded with, unchanged; empty without a clip.
        const std::string& getName() const;

        /// Seconds played since the start.
        float getTime() const { return static_cast<float>(time); }
        /// Index of the frame shown; -1 without one.
        int getFrameIndex() const;
        /// Whether the clip has a sound track, and where its stream stands.
        bool hasSound() const { return sound != nullptr; }
        sf::SoundSource::Status getSoundStatus() const;
        /// Why the last load failed.
        const std::string& getError() const { return error; }

    private:
        bool fail(const std::string& reason);
        /// Decodes up to the frame of the current time and shows it when it changed.
        void showCurrentFrame();

        std::unique_ptr<TheoraClip> clip;
        std::unique_ptr<VideoSound> sound;
        sf::Texture texture;
        std::vector<std::uint8_t> pixels;
        std::string name;
        std::string error;
        double time = 0.0;
        int shownFrame = -1;
        bool soundStarted = false;
    };
}

#endif
