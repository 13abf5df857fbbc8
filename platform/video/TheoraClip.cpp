/*
 * Opens an Ogg file held in memory, reads its Theora stream to the end and then hands out its
 * pictures one by one as RGBA. open() reads the headers, counts the remaining packets as frames
 * and rewinds, so decoding afterwards starts at frame 0. decodeNextFrame() moves the reader and
 * the decoder on together; convertFrame() turns the decoder's current picture into pixels without
 * moving either. The stream readers are given pointers into the clip's own byte buffer, which must
 * stay unchanged while they exist.
 */
#include "platform/video/TheoraClip.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/video/YCbCrToRgba.h"

namespace platform
{
    namespace
    {
        const int headerCount = 3;

        bool startsWith(const std::vector<unsigned char>& packet, const char* magic, std::size_t length)
        {
            return packet.size() >= length && std::memcmp(packet.data(), magic, length) == 0;
        }

        // Seven bytes are compared: the packet type and six letters. The hex escape ends before t
        // or v, which are not hex digits.
        bool isTheora(const OggStreamStart& stream) { return startsWith(stream.firstPacket, "\x80theora", 7); }
        bool isVorbis(const OggStreamStart& stream) { return startsWith(stream.firstPacket, "\x01vorbis", 7); }
    }

    TheoraClip::TheoraClip()
    {
        th_info_init(&info);
        th_comment_init(&comment);
    }

    TheoraClip::~TheoraClip() { clear(); }

    void TheoraClip::clear()
    {
        if (decoder)
            th_decode_free(decoder);
        decoder = nullptr;
        th_comment_clear(&comment);
        // Clearing frees what the headers filled in; the init after it leaves sizes and rates at
        // 0, so the getters answer 0 on an empty clip and open() can run again.
        th_info_clear(&info);
        th_info_init(&info);
        th_comment_init(&comment);
        sound.reset();
        video.reset();
        bytes.clear();
        frameCount = 0;
        frameIndex = -1;
        hasPicture = false;
    }

    bool TheoraClip::fail(const std::string& reason)
    {
        clear();
        error = reason;
        return false;
    }

    double TheoraClip::getFramesPerSecond() const
    {
        // An empty clip has a denominator of 0. A rate of 30000/1001 gives about 29.97, and 300
        // such frames last 10.01 seconds.
        return info.fps_denominator ? double(info.fps_numerator) / info.fps_denominator : 0.0;
    }

    double TheoraClip::getDuration() const
    {
        const double rate = getFramesPerSecond();
        return rate > 0.0 ? frameCount / rate : 0.0;
    }

    bool TheoraClip::open(std::vector<std::uint8_t> file)
    {
        clear();
        error.clear();
        bytes = std::move(file);
        const std::vector<OggStreamStart> streams = findOggStreams(bytes.data(), bytes.size());
        if (streams.empty())
            return fail("not an Ogg file");
        const auto theora = std::find_if(streams.begin(), streams.end(), isTheora);
        if (theora == streams.end())
            return fail("no Theora video stream");

        video = std::make_unique<OggStreamReader>(bytes.data(), bytes.size(), theora->serial);
        th_setup_info* setup = nullptr;
        const bool headersRead = readHeaders(setup) && checkFrameSize();
        if (headersRead)
            decoder = th_decode_alloc(&info, setup);
        // The setup may be allocated even when a later check failed, so it is freed on both paths;
        // the decoder no longer needs it once allocated.
        th_setup_free(setup);
        if (!headersRead)
            return false;
        if (!decoder)
            return fail("the Theora decoder refuses the stream");

        // One pass over the whole file counts the frames and proves its pages sound.
        ogg_packet packet;
        // The headers are already consumed, so each packet left is one frame. Stopping at INT_MAX
        // keeps frameIndex + 1 in decodeNextFrame() from overflowing.
        while (video->next(packet))
            if (++frameCount == INT_MAX)
                return fail("the clip has too many frames");
        if (video->skippedBytes())
            return fail("the file holds a damaged page");
        if (video->endedInsidePage() || !video->reachedStreamEnd())
            return fail("the file is cut short");
        if (video->lostPackets())
            return fail("the video stream misses pages");

        const auto vorbis = std::find_if(streams.begin(), streams.end(), isVorbis);
        if (vorbis != streams.end())
        {
            sound = std::make_unique<VorbisTrack>(bytes.data(), bytes.size(), vorbis->serial);
            std::string reason;
            if (!sound->open(reason))
                return fail(reason);
        }
        rewind();
        return true;
    }

    bool TheoraClip::readHeaders(th_setup_info*& setup)
    {
        for (int i = 0; i < headerCount; ++i)
        {
            ogg_packet packet;
            if (!video->next(packet))
                return fail("the Theora stream ends inside its headers");
            // The library returns a positive value for a header, 0 for the first packet of video
            // data and a negative one for an error, so a stream with too few headers is refused
            // here too.
            if (th_decode_headerin(&info, &comment, &setup, &packet) <= 0)
                return fail("the Theora stream has a damaged header");
        }
        if (!setup)
            return fail("the Theora stream has a damaged header");
        return true;
    }

    bool TheoraClip::checkFrameSize()
    {
        const long long width = info.frame_width, height = info.frame_height;
        // Both limits matter: 4096x2304 just passes, while 4096x4096 has allowed sides but
        // 16777216 pixels against 9437184 and is refused.
        if (width > maxFrameSide || height > maxFrameSide || width * height > maxFramePixels)
            return fail("the video's frames are too large (" + std::to_string(width) + "x" + std::to_string(height) + ")");
        if (info.pic_width == 0 || info.pic_height == 0 || info.pic_x + info.pic_width > info.frame_width ||
            info.pic_y + info.pic_height > info.frame_height)
            return fail("the video's picture lies outside its frame");
        if (info.pixel_fmt != TH_PF_420 && info.pixel_fmt != TH_PF_422 && info.pixel_fmt != TH_PF_444)
            return fail("the video's chroma format is unknown");
        if (info.fps_numerator == 0 || info.fps_denominator == 0)
            return fail("the video has no frame rate");
        return true;
    }

    bool TheoraClip::decodeNextFrame()
    {
        if (!decoder || frameIndex + 1 >= frameCount)
            return false;
        ogg_packet packet;
        if (!video->next(packet))
            return false;
        // The index moves whatever the decoder answers, so it stays in step with the packets
        // counted by open(). A repeated frame returns a positive code and a damaged one a negative
        // code; both leave hasPicture as it was.
        ++frameIndex;
        if (th_decode_packetin(decoder, &packet, nullptr) == 0)
            hasPicture = true;
        return true;
    }

    void TheoraClip::convertFrame(std::uint8_t* rgba)
    {
        th_ycbcr_buffer planes;
        if (hasPicture && th_decode_ycbcr_out(decoder, planes) == 0)
        {
            YCbCrFrame frame;
            for (int p = 0; p < 3; ++p)
                frame.planes[p] = {planes[p].data, planes[p].stride, planes[p].width, planes[p].height};
            // 4:2:0 halves the chroma both ways (shifts 1 and 1), 4:2:2 only across (1 and 0),
            // 4:4:4 not at all (0 and 0).
            frame.chromaShiftX = info.pixel_fmt == TH_PF_444 ? 0 : 1;
            frame.chromaShiftY = info.pixel_fmt == TH_PF_420 ? 1 : 0;
            frame.pictureX = static_cast<int>(info.pic_x);
            frame.pictureY = static_cast<int>(info.pic_y);
            frame.pictureWidth = static_cast<int>(info.pic_width);
            frame.pictureHeight = static_cast<int>(info.pic_height);
            if (pictureFitsPlanes(frame))
            {
                convertYCbCrToRgba(frame, rgba);
                return;
            }
        }
        const std::size_t pixels = std::size_t(getWidth()) * getHeight();
        for (std::size_t i = 0; i < pixels; ++i)
        {
            rgba[4 * i] = rgba[4 * i + 1] = rgba[4 * i + 2] = 0;
            rgba[4 * i + 3] = 255;
        }
    }

    void TheoraClip::rewind()
    {
        if (!decoder)
            return;
        video->rewind();
        ogg_packet packet;
        // The decoder keeps its setup, so the headers are only stepped over to bring the reader to
        // frame 0.
        for (int i = 0; i < headerCount; ++i)
            video->next(packet);
        ogg_int64_t start = 0;
        th_decode_ctl(decoder, TH_DECCTL_SET_GRANPOS, &start, sizeof start);
        frameIndex = -1;
        hasPicture = false;
    }
}
