/*
 * Turns elapsed time into the frame a sprite shows. Loading builds the clip, the texture, the
 * pixel buffer and the sound, then restart() puts frame 0 on screen. Each update() adds to the
 * time, and showCurrentFrame() derives a frame index from it, decodes up to that frame and uploads
 * it only if it differs from the one shown. The sound holds a reference to the clip's track, so it
 * is destroyed before the clip wherever both go.
 */
#include "platform/video/Video.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/video/TheoraClip.h"
#include "platform/video/VideoSound.h"

namespace platform
{
    namespace
    {
        // Steps add up in floating point: a time this close below a frame's start (in frames)
        // counts as that frame, so that k steps of one frame show frame k.
        const double frameSlack = 1.0e-6;

        // getName() returns a reference, so its answer without a clip must be an object that
        // outlives the call.
        const std::string noName;
    }

    Video::Video() = default;

    Video::~Video()
    {
        // The sound reads the clip's track from its own thread: it stops first.
        sound.reset();
        clip.reset();
    }

    bool Video::fail(const std::string& reason)
    {
        stop();
        error = reason;
        return false;
    }

    bool Video::loadFromFile(const std::string& path)
    {
        std::error_code failure;
        if (!std::filesystem::is_regular_file(path, failure))
            return fail("no such file: " + path);
        const std::uintmax_t size = std::filesystem::file_size(path, failure);
        std::ifstream file(path, std::ios::binary);
        // On failure file_size() returns the largest possible value, which must not become the
        // vector's size.
        std::vector<char> bytes(failure ? 0 : size);
        if (failure || !file.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
            return fail("cannot read " + path);
        return loadFromMemory(bytes.data(), bytes.size(), path);
    }

    bool Video::loadFromMemory(const void* data, std::size_t size, const std::string& clipName)
    {
        stop();
        error.clear();
        const std::uint8_t* begin = static_cast<const std::uint8_t*>(data);
        auto opened = std::make_unique<TheoraClip>();
        if (!opened->open(std::vector<std::uint8_t>(begin, begin + size)))
            return fail(opened->getError());
        if (!texture.create(opened->getWidth(), opened->getHeight()))
            return fail("cannot create a texture of the picture's size");
        texture.setSmooth(true);
        setTexture(texture, true);
        pixels.resize(std::size_t(opened->getWidth()) * opened->getHeight() * 4);
        // The clip is adopted only after every step that reports a failure. Moving the pointer
        // leaves the clip object where it is, so the track reference taken below stays valid.
        clip = std::move(opened);
        if (clip->getSound())
            sound = std::make_unique<VideoSound>(*clip->getSound());
        name = clipName;
        restart();
        return true;
    }

    void Video::update(float seconds)
    {
        if (!clip)
            return;
        // Comparing this way also drops a NaN, which would otherwise stay in the time for good.
        if (seconds > 0.f)
            time += seconds;
        // The time has already moved on: a first step that passes the clip's end starts no sound.
        if (sound && !soundStarted && !isDone())
        {
            sound->play();
            soundStarted = true;
        }
        showCurrentFrame();
    }

    void Video::stop()
    {
        sound.reset();
        clip.reset();
        name.clear();
        time = 0.0;
        shownFrame = -1;
        soundStarted = false;
    }

    void Video::restart()
    {
        if (!clip)
            return;
        // Stopping rewinds the sound's track.
        if (sound)
            sound->stop();
        soundStarted = false;
        clip->rewind();
        time = 0.0;
        shownFrame = -1;
        showCurrentFrame();
    }

    void Video::showCurrentFrame()
    {
        const int frames = clip->getFrameCount();
        if (frames == 0)
            return;
        const double position = time * clip->getFramesPerSecond() + frameSlack;
        // At 25 frames per second, 0.1 seconds gives 2.5 and so frame 2. The end is tested before
        // the cast, so a huge time yields the last frame instead of overflowing int.
        const int target = position >= frames ? frames - 1 : static_cast<int>(std::floor(position));
        // Frames build on earlier ones, so skipped frames are decoded too, but only the last is
        // converted and uploaded.
        while (clip->getFrameIndex() < target && clip->decodeNextFrame())
        {
        }
        if (clip->getFrameIndex() == shownFrame)
            return;
        clip->convertFrame(pixels.data());
        texture.update(pixels.data());
        shownFrame = clip->getFrameIndex();
    }

    bool Video::hasClip() const { return clip != nullptr; }

    bool Video::isDone() const
    {
        // The last frame gets its full duration: 50 frames at 25 per second are done at 2.0
        // seconds, not at 1.96 when frame 49 appears.
        return !clip || time * clip->getFramesPerSecond() + frameSlack >= clip->getFrameCount();
    }

    unsigned Video::getWidth() const { return clip ? clip->getWidth() : 0; }
    unsigned Video::getHeight() const { return clip ? clip->getHeight() : 0; }
    float Video::getDuration() const { return clip ? static_cast<float>(clip->getDuration()) : 0.f; }
    unsigned Video::getFrameCount() const { return clip ? static_cast<unsigned>(clip->getFrameCount()) : 0; }
    float Video::getFrameRate() const { return clip ? static_cast<float>(clip->getFramesPerSecond()) : 0.f; }
    const std::string& Video::getName() const { return clip ? name : noName; }
    int Video::getFrameIndex() const { return shownFrame; }

    sf::SoundSource::Status Video::getSoundStatus() const
    {
        return sound ? sound->getStatus() : sf::SoundSource::Stopped;
    }
}
