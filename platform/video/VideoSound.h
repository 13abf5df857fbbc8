#ifndef PLATFORM_VIDEO_VIDEOSOUND_H
#define PLATFORM_VIDEO_VIDEOSOUND_H

#include <cstdint>
#include <vector>

#include <SFML/Audio/SoundStream.hpp>

#include "platform/video/VorbisTrack.h"

namespace platform
{
    /// Plays a clip's Vorbis track through the audio library's streaming thread. The track
    /// is read only from that thread while the stream plays; stop() and play() rewind it on the
    /// caller's thread while the streaming thread is not running.
    class VideoSound : public sf::SoundStream
    {
    public:
        /// The track must outlive the sound.
        explicit VideoSound(VorbisTrack& track);
        ~VideoSound() override;

    private:
        bool onGetData(Chunk& data) override;
        /// The stream only ever goes back to its start.
        void onSeek(sf::Time timeOffset) override;

        VorbisTrack& track;
        std::vector<std::int16_t> samples;
    };
}

#endif
