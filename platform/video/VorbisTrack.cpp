/*
 * Pulls Vorbis packets from an Ogg stream and delivers them as interleaved 16-bit samples in
 * whatever amounts the caller asks for. open() must succeed before read() or rewind() has an
 * effect; until then the decoding flag makes both return at once. read() drains the frames counted
 * in pending and calls decodeNextPacket() when none are left, so one packet may serve several
 * reads and one read several packets.
 */
#include "platform/video/VorbisTrack.h"

#include <algorithm>

namespace platform
{
    namespace
    {
        const int headerCount = 3;
        const float sampleScale = 32767.f;

        std::int16_t toSample(float value)
        {
            // Written so that a NaN lands on a bound rather than in an undefined conversion.
            if (!(value > -1.f))
                value = -1.f;
            else if (!(value < 1.f))
                value = 1.f;
            // The cast truncates towards zero: 0.5 becomes 16383, and -1 becomes -32767, so -32768
            // is never produced.
            return static_cast<std::int16_t>(value * sampleScale);
        }
    }

    VorbisTrack::VorbisTrack(const std::uint8_t* data, std::size_t size, int serial) : reader(data, size, serial)
    {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }

    VorbisTrack::~VorbisTrack()
    {
        if (decoding)
        {
            // The block and the synthesis state exist only after a successful open(). The state
            // refers to info, so it is cleared first.
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    bool VorbisTrack::open(std::string& error)
    {
        for (int i = 0; i < headerCount; ++i)
        {
            ogg_packet packet;
            if (!reader.next(packet))
            {
                error = "the Vorbis stream ends inside its headers";
                return false;
            }
            if (vorbis_synthesis_headerin(&info, &comment, &packet) != 0)
            {
                error = "the Vorbis stream has a damaged header";
                return false;
            }
        }
        // Callers size buffers and divide by these values, so zero or negative ones must not get
        // through.
        if (info.channels < 1 || info.channels > 2)
        {
            error = "the Vorbis stream has " + std::to_string(info.channels) + " channels; only mono and stereo play";
            return false;
        }
        if (info.rate < 1 || info.rate > long(maxSampleRate))
        {
            error = "the Vorbis stream's sample rate is out of range";
            return false;
        }
        if (vorbis_synthesis_init(&dsp, &info) != 0)
        {
            error = "the Vorbis decoder refuses the stream";
            return false;
        }
        vorbis_block_init(&dsp, &block);
        decoding = true;
        return true;
    }

    std::size_t VorbisTrack::read(std::int16_t* out, std::size_t frames)
    {
        if (!decoding)
            return 0;
        const int channels = info.channels;
        std::size_t written = 0;
        while (written < frames)
        {
            if (pending == 0 && !decodeNextPacket())
                break;
            float** pcm = nullptr;
            vorbis_synthesis_pcmout(&dsp, &pcm);
            // With 1024 frames a packet, a request for 4411 takes four whole packets and 315
            // frames of a fifth; the other 709 stay pending for the next read.
            const int count = static_cast<int>(std::min<std::size_t>(std::size_t(pending), frames - written));
            for (int i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    *out++ = toSample(pcm[c][i]);
            vorbis_synthesis_read(&dsp, count);
            pending -= count;
            written += std::size_t(count);
        }
        return written;
    }

    bool VorbisTrack::decodeNextPacket()
    {
        ogg_packet packet;
        while (!finished && reader.next(packet))
        {
            // A packet that is not sound is passed over, as players do.
            if (vorbis_synthesis(&block, &packet) != 0 || vorbis_synthesis_blockin(&dsp, &block) != 0)
                continue;
            // The decoder ends the last packet where its granule position says the sound ends.
            pending = vorbis_synthesis_pcmout(&dsp, nullptr);
            finished = packet.e_o_s != 0;
            // The first packet after a start or rewind yields no frames, since Vorbis overlaps
            // neighbouring blocks; the loop then goes on to the next. The last packet's frames are
            // still delivered although finished is already set.
            if (pending > 0)
                return true;
        }
        finished = true;
        return false;
    }

    void VorbisTrack::rewind()
    {
        if (!decoding)
            return;
        reader.rewind();
        // This drops decoded sound left from the old position, so pending must return to 0 with
        // it.
        vorbis_synthesis_restart(&dsp);
        finished = false;
        pending = 0;
        // The headers were read once; the decoder keeps what they said.
        ogg_packet packet;
        for (int i = 0; i < headerCount; ++i)
            reader.next(packet);
    }
}
