#ifndef PLATFORM_VIDEO_VORBISTRACK_H
#define PLATFORM_VIDEO_VORBISTRACK_H

#include <cstddef>
#include <cstdint>
#include <string>

#include <vorbis/codec.h>

#include "platform/video/OggStreamReader.h"

namespace platform
{
    /// The Vorbis sound of a clip held in memory, decoded on demand into 16-bit samples.
    /// Decoding holds at most one packet's samples at a time, whatever the data claims.
    /// Not thread-safe: one thread at a time reads or rewinds it.
    class VorbisTrack
    {
    public:
        /// Highest sample rate played; a stream claiming more is refused.
        static constexpr unsigned maxSampleRate = 192000;

        VorbisTrack(const std::uint8_t* data, std::size_t size, int serial);
        ~VorbisTrack();
        VorbisTrack(const VorbisTrack&) = delete;
        VorbisTrack& operator=(const VorbisTrack&) = delete;

        /// Reads the stream's three headers. False, with a one-line reason in `error`, when they
        /// are not sound or describe a sound this track does not play (more than two channels).
        bool open(std::string& error);

        unsigned getChannelCount() const { return static_cast<unsigned>(info.channels); }
        unsigned getSampleRate() const { return static_cast<unsigned>(info.rate); }

        /// Decodes up to `frames` frames (one sample per channel each) into `out`, interleaved;
        /// returns how many it wrote, fewer than asked only at the end of the sound.
        std::size_t read(std::int16_t* out, std::size_t frames);

        /// Back to the first sample.
        void rewind();

    private:
        bool decodeNextPacket();

        OggStreamReader reader;
        vorbis_info info;
        vorbis_comment comment;
        vorbis_dsp_state dsp;
        vorbis_block block;
        bool decoding = false;
        bool finished = false;
        int pending = 0; ///< frames of the last packet not read yet
    };
}

#endif
