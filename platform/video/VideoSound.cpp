#include "platform/video/VideoSound.h"

namespace platform
{
    namespace
    {
        // Each chunk holds a tenth of a second, as the audio library's own music does.
        const unsigned chunksPerSecond = 10;
    }

    VideoSound::VideoSound(VorbisTrack& track) : track(track)
    {
        const unsigned frames = track.getSampleRate() / chunksPerSecond + 1;
        samples.resize(std::size_t(frames) * track.getChannelCount());
        initialize(track.getChannelCount(), track.getSampleRate());
    }

    VideoSound::~VideoSound()
    {
        // The streaming thread calls back into this object: it must end before the members go.
        stop();
    }

    bool VideoSound::onGetData(Chunk& data)
    {
        const std::size_t channels = track.getChannelCount();
        const std::size_t wanted = samples.size() / channels;
        const std::size_t frames = track.read(samples.data(), wanted);
        data.samples = samples.data();
        data.sampleCount = frames * channels;
        return frames == wanted;
    }

    void VideoSound::onSeek(sf::Time) { track.rewind(); }
}
