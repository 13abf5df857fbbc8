/*
 * Encodes a clip of drawn frames, with an optional sine tone, into an Ogg file of Theora and
 * Vorbis streams. encodeTheoraClip checks the spec, opens the encoders, puts the header pages
 * first, then collects each stream's pages with their times and merges them by time. Each encoder
 * object serves one clip and must be used in order: open, writeHeaders, then the frames or the
 * tone. writeTheoraClip puts the finished bytes on disk through a temporary file and a rename.
 */
#include "tools/datagen/TheoraClipWriter.h"

#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace datagen
{
namespace
{
    // Fixed serial numbers keep the output the same from run to run.
    const int videoSerial = 0x74686f72;
    // It must differ from the video's number: a reader tells the pages of the two streams apart by
    // it.
    const int audioSerial = 0x766f7262;

    // Theora stores the picture's left and bottom offsets in one byte each.
    const int maxPictureOffset = 255;
    // Theora frames are made of 16x16 macroblocks and stay below 2^20 pixels a side.
    const int maxFrameSide = 1 << 16;
    const double pi = 3.14159265358979323846;
    const float toneAmplitude = 0.5f;
    const float vorbisQuality = 0.1f;
    const int audioBlockFrames = 1024;

    // Gives the next multiple of 16, or the value itself if it is one: 16 stays 16 and 17 becomes
    // 32.
    int roundUpTo16(int value) { return (value + 15) & ~15; }

    /// An encoded Ogg page and the time in seconds at which its last packet ends.
    struct TimedPage
    {
        double time;
        std::vector<std::uint8_t> bytes;
    };

    void append(std::vector<std::uint8_t>& out, const ogg_page& page)
    {
        // The page only points into the stream's own storage, which later libogg calls may reuse,
        // so its bytes are copied at once.
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }

    /// Moves the pages the stream has ready (all of them when flushing) into `out`.
    void takePages(ogg_stream_state& stream, bool flush, std::vector<std::uint8_t>& out)
    {
        ogg_page page;
        // pageout yields a page only when enough data has gathered, while flush also forces out a
        // partly filled one. Flushing is therefore how a caller ends a page at a chosen packet.
        while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page))
            append(out, page);
    }

    /// Same, keeping each page apart with its time; `timeOf` turns a granule position into seconds.
    template <class TimeOf>
    void takeTimedPages(ogg_stream_state& stream, bool flush, std::vector<TimedPage>& out, TimeOf timeOf)
    {
        ogg_page page;
        while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page))
        {
            const ogg_int64_t granule = ogg_page_granulepos(&page);
            // A page where no packet ends has no granule position: it goes with the page before.
            const double time = granule >= 0 ? timeOf(granule) : (out.empty() ? 0.0 : out.back().time);
            TimedPage timed{time, {}};
            append(timed.bytes, page);
            out.push_back(std::move(timed));
        }
    }

    /// Studio-range BT.601 Y'CbCr of an sRGB colour.
    void toYCbCr(const std::uint8_t* rgba, double& y, double& cb, double& cr)
    {
        // Black gives (16, 128, 128) and white (235, 128, 128). The results stay doubles so that
        // chroma can be averaged before it is rounded. Alpha is not read.
        const double r = rgba[0] / 255.0, g = rgba[1] / 255.0, b = rgba[2] / 255.0;
        y = 16.0 + 65.481 * r + 128.553 * g + 24.966 * b;
        cb = 128.0 - 37.797 * r - 74.203 * g + 112.0 * b;
        cr = 128.0 + 112.0 * r - 93.786 * g - 18.214 * b;
    }

    std::uint8_t toByte(double value)
    {
        return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    }

    /// One frame in Theora's planes: the picture at its offset, its edges carried into the padding.
    class FramePlanes
    {
    public:
        // 4:2:0 halves chroma both ways, 4:2:2 only across, 4:4:4 not at all: a 32x32 frame has
        // chroma planes of 16x16, 16x32 or 32x32. The spec is held by reference and must outlive
        // this object.
        FramePlanes(const TheoraClipSpec& spec, const th_info& info)
            : spec(spec), frameWidth(static_cast<int>(info.frame_width)),
              frameHeight(static_cast<int>(info.frame_height)),
              xShift(spec.chroma == ChromaFormat::Yuv444 ? 0 : 1), yShift(spec.chroma == ChromaFormat::Yuv420 ? 1 : 0),
              fullCb(std::size_t(frameWidth) * frameHeight), fullCr(fullCb.size())
        {
            const int sizes[3][2] = {{frameWidth, frameHeight},
                                     {frameWidth >> xShift, frameHeight >> yShift},
                                     {frameWidth >> xShift, frameHeight >> yShift}};
            for (int p = 0; p < 3; ++p)
            {
                planes[p].assign(std::size_t(sizes[p][0]) * sizes[p][1], 0);
                buffer[p].width = sizes[p][0];
                buffer[p].height = sizes[p][1];
                buffer[p].stride = sizes[p][0];
                // The encoder's buffer points straight into the plane vectors, so they must never
                // be resized after this; fill only overwrites their elements.
                buffer[p].data = planes[p].data();
            }
        }

        /// Converts one RGBA picture of the clip's size into the planes.
        th_ycbcr_buffer& fill(const std::vector<std::uint8_t>& rgba)
        {
            for (int y = 0; y < frameHeight; ++y)
                for (int x = 0; x < frameWidth; ++x)
                {
                    // Positions outside the picture take its nearest edge pixel, which avoids a
                    // sharp border inside a coded block. With pictureX 2 and width 10 the frame is
                    // 16 wide: x 0 reads column 0, x 5 reads column 3 and x 15 reads column 9.
                    const int px = std::clamp(x - spec.pictureX, 0, spec.width - 1);
                    const int py = std::clamp(y - spec.pictureY, 0, spec.height - 1);
                    double luma, cb, cr;
                    toYCbCr(&rgba[(std::size_t(py) * spec.width + px) * 4], luma, cb, cr);
                    const std::size_t at = std::size_t(y) * frameWidth + x;
                    planes[0][at] = toByte(luma);
                    fullCb[at] = cb;
                    fullCr[at] = cr;
                }
            // Chroma waits for the whole frame, because one sample may need pixels from the next
            // row.
            subsample(fullCb, planes[1]);
            subsample(fullCr, planes[2]);
            return buffer;
        }

    private:
        /// Each chroma sample is the mean of the full-resolution samples it covers.
        void subsample(const std::vector<double>& full, std::vector<std::uint8_t>& plane) const
        {
            // The frame sides are multiples of 16, so the shifts divide them without a remainder
            // and every span lies inside the frame.
            const int width = frameWidth >> xShift, height = frameHeight >> yShift;
            const int spanX = 1 << xShift, spanY = 1 << yShift;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                {
                    double sum = 0.0;
                    for (int dy = 0; dy < spanY; ++dy)
                        for (int dx = 0; dx < spanX; ++dx)
                            sum += full[std::size_t((y << yShift) + dy) * frameWidth + (x << xShift) + dx];
                    // Rounding happens once, on the mean. In 4:2:0, sample (1, 0) averages columns
                    // 2 and 3 of rows 0 and 1; in 4:4:4 the span is a single pixel.
                    plane[std::size_t(y) * width + x] = toByte(sum / (spanX * spanY));
                }
        }

        const TheoraClipSpec& spec;
        int frameWidth, frameHeight, xShift, yShift;
        std::vector<double> fullCb, fullCr;
        std::vector<std::uint8_t> planes[3];
        th_ycbcr_buffer buffer;
    };

    // Returns the reason for a refusal, or an empty string when the spec passes. It runs before
    // any encoder is opened, so the later casts to unsigned never see a negative size or offset.
    std::string checkSpec(const TheoraClipSpec& spec)
    {
        if (spec.width <= 0 || spec.height <= 0)
            return "the picture size must be positive";
        // Only the offset across needs the one-byte limit. The frame height is rounded up from
        // pictureY plus the picture's height, so at most 15 rows remain below the picture.
        if (spec.pictureX < 0 || spec.pictureX > maxPictureOffset || spec.pictureY < 0)
            return "the picture offset must be within 0..255 across and not negative down";
        if (spec.pictureX + spec.width >= maxFrameSide || spec.pictureY + spec.height >= maxFrameSide)
            return "the picture is too large";
        // Zero frames are allowed and give a video stream of headers alone.
        if (spec.framesPerSecond <= 0 || spec.frameCount < 0)
            return "the frame rate must be positive and the frame count not negative";
        if (spec.quality < 0 || spec.quality > 63)
            return "the quality must be within 0..63";
        // Sample rate and channels matter only when there is a tone; a silent clip may leave them
        // at any value.
        if (spec.toneHz > 0.f && (spec.sampleRate <= 0 || spec.channels < 1 || spec.channels > 255))
            return "the sound needs a positive sample rate and 1..255 channels";
        return std::string();
    }

    /// The Theora stream: headers into `headers` (the identification page first, apart), and
    /// the frames' pages into `pages`.
    class VideoEncoder
    {
    public:
        // Relies on open() having run: it initialises info, comment and stream before the step
        // that can fail, so a refused clip is cleaned up the same way. Only the encoder itself may
        // be missing.
        ~VideoEncoder()
        {
            if (encoder)
                th_encode_free(encoder);
            th_info_clear(&info);
            th_comment_clear(&comment);
            ogg_stream_clear(&stream);
        }

        bool open(const TheoraClipSpec& spec, std::string& error)
        {
            th_info_init(&info);
            th_comment_init(&comment);
            ogg_stream_init(&stream, videoSerial);
            // The coded frame covers the offset as well as the picture, rounded up to whole
            // macroblocks: 1600x900 at offset 0 is coded as 1600x912, and the pic_ fields tell the
            // player which part to show.
            info.frame_width = static_cast<ogg_uint32_t>(roundUpTo16(spec.pictureX + spec.width));
            info.frame_height = static_cast<ogg_uint32_t>(roundUpTo16(spec.pictureY + spec.height));
            info.pic_width = static_cast<ogg_uint32_t>(spec.width);
            info.pic_height = static_cast<ogg_uint32_t>(spec.height);
            info.pic_x = static_cast<ogg_uint32_t>(spec.pictureX);
            info.pic_y = static_cast<ogg_uint32_t>(spec.pictureY);
            info.fps_numerator = static_cast<ogg_uint32_t>(spec.framesPerSecond);
            info.fps_denominator = 1;
            info.aspect_numerator = 1;
            info.aspect_denominator = 1;
            info.colorspace = TH_CS_UNSPECIFIED;
            info.pixel_fmt = spec.chroma == ChromaFormat::Yuv420   ? TH_PF_420
                             : spec.chroma == ChromaFormat::Yuv422 ? TH_PF_422
                                                                   : TH_PF_444;
            info.quality = spec.quality;
            // No target bitrate means constant quality: `quality` alone steers the size of the
            // stream.
            info.target_bitrate = 0;
            // The low 6 bits of a granule position count the frames since the last keyframe, so
            // keyframes can be at most 64 frames apart.
            info.keyframe_granule_shift = 6;
            encoder = th_encode_alloc(&info);
            if (!encoder)
            {
                error = "the Theora encoder refuses a " + std::to_string(spec.width) + "x" +
                        std::to_string(spec.height) + " picture in this format";
                return false;
            }
            return true;
        }

        /// The header pages; with no frame to follow, the last header closes the stream.
        void writeHeaders(bool empty, std::vector<std::uint8_t>& identification, std::vector<std::uint8_t>& rest)
        {
            // A packet's bytes belong to the encoder only until its next call: keep copies, so
            // that the last header is known before it goes into the stream.
            std::vector<ogg_packet> packets;
            std::vector<std::vector<unsigned char>> bytes;
            ogg_packet packet;
            // The encoder hands out one header per call until none is left. They belong ahead of
            // the first frame, so this method must run before writeFrames.
            while (th_encode_flushheader(encoder, &comment, &packet) > 0)
            {
                packets.push_back(packet);
                bytes.emplace_back(packet.packet, packet.packet + packet.bytes);
            }
            for (std::size_t i = 0; i < packets.size(); ++i)
            {
                packets[i].packet = bytes[i].data();
                // Normally the last frame's packet ends the stream. With no frames nothing would,
                // so the last header carries the end mark.
                packets[i].e_o_s = empty && i + 1 == packets.size();
                ogg_stream_packetin(&stream, &packets[i]);
                // The identification header has a page of its own.
                if (i == 0)
                    takePages(stream, true, identification);
            }
            // Flushing here makes the first frame start on a fresh page, as Ogg Theora requires.
            takePages(stream, true, rest);
        }

        bool writeFrames(const TheoraClipSpec& spec, std::vector<TimedPage>& pages, std::string& error)
        {
            FramePlanes planes(spec, info);
            std::vector<std::uint8_t> rgba(std::size_t(spec.width) * spec.height * 4);
            // A Theora granule position packs a keyframe number and an offset, so the library has
            // to turn it into seconds. The result is the time at which the frame ends.
            auto timeOf = [this](ogg_int64_t granule) { return th_granule_time(encoder, granule); };
            for (int index = 0; index < spec.frameCount; ++index)
            {
                // The same buffer serves every frame. Resetting it to opaque black keeps the last
                // picture from showing through where drawFrame paints nothing, and gives a black
                // clip when there is no drawFrame.
                std::fill(rgba.begin(), rgba.end(), std::uint8_t(0));
                for (std::size_t i = 3; i < rgba.size(); i += 4)
                    rgba[i] = 255;
                if (spec.drawFrame)
                    spec.drawFrame(index, rgba);
                // drawFrame receives the vector itself and could resize it; fill indexes by the
                // spec's size and would read past the end of a shorter one.
                if (rgba.size() != std::size_t(spec.width) * spec.height * 4)
                {
                    error = "frame " + std::to_string(index) + " was drawn at the wrong size";
                    return false;
                }
                if (th_encode_ycbcr_in(encoder, planes.fill(rgba)) != 0)
                {
                    error = "the Theora encoder refuses frame " + std::to_string(index);
                    return false;
                }
                ogg_packet packet;
                // The flag is true for the final frame only (index 2 of 3) and makes the encoder
                // mark its last packet as the end of the stream.
                while (th_encode_packetout(encoder, index + 1 == spec.frameCount, &packet) > 0)
                    ogg_stream_packetin(&stream, &packet);
                takeTimedPages(stream, false, pages, timeOf);
            }
            // The last page is seldom full, so it has to be forced out. After zero frames there is
            // nothing left to take.
            takeTimedPages(stream, true, pages, timeOf);
            return true;
        }

    private:
        th_info info;
        th_comment comment;
        ogg_stream_state stream;
        th_enc_ctx* encoder = nullptr;
    };

    /// The Vorbis stream of the tone, in the same shape as the video's.
    class AudioEncoder
    {
    public:
        ~AudioEncoder()
        {
            // The block and the analysis state exist only once the encoder accepted the settings.
            // They are cleared in reverse order of creation, before the info they were built on.
            if (started)
            {
                vorbis_block_clear(&block);
                vorbis_dsp_clear(&dsp);
            }
            vorbis_comment_clear(&comment);
            vorbis_info_clear(&info);
            ogg_stream_clear(&stream);
        }

        bool open(const TheoraClipSpec& spec, std::string& error)
        {
            vorbis_info_init(&info);
            vorbis_comment_init(&comment);
            ogg_stream_init(&stream, audioSerial);
            // Variable bitrate at a fixed quality. This call fills in `info`, which the analysis
            // state below is built from, so it has to succeed first.
            if (vorbis_encode_init_vbr(&info, spec.channels, spec.sampleRate, vorbisQuality) != 0)
            {
                error = "the Vorbis encoder refuses " + std::to_string(spec.channels) + " channels at " +
                        std::to_string(spec.sampleRate) + " Hz";
                return false;
            }
            vorbis_analysis_init(&dsp, &info);
            vorbis_block_init(&dsp, &block);
            started = true;
            return true;
        }

        void writeHeaders(std::vector<std::uint8_t>& identification, std::vector<std::uint8_t>& rest)
        {
            ogg_packet header, comments, codebooks;
            vorbis_analysis_headerout(&dsp, &comment, &header, &comments, &codebooks);
            ogg_stream_packetin(&stream, &header);
            // The first header gets a page of its own, so that it can be placed among the first
            // pages of the file. The second flush, after the other two headers, lets the sound
            // data begin on a new page.
            takePages(stream, true, identification);
            ogg_stream_packetin(&stream, &comments);
            ogg_stream_packetin(&stream, &codebooks);
            takePages(stream, true, rest);
        }

        void writeTone(const TheoraClipSpec& spec, std::vector<TimedPage>& pages)
        {
            // A negative toneSeconds means as long as the video: 50 frames at 25 per second make 2
            // seconds, or 96000 samples at 48000 Hz. Zero gives no samples, but the stream is
            // still closed properly.
            const double seconds =
                spec.toneSeconds >= 0.f ? spec.toneSeconds : double(spec.frameCount) / spec.framesPerSecond;
            const long total = std::lround(seconds * spec.sampleRate);
            const double rate = spec.sampleRate;
            // A Vorbis granule position counts samples per channel, so dividing by the rate gives
            // seconds.
            auto timeOf = [rate](ogg_int64_t granule) { return double(granule) / rate; };
            for (long done = 0; done < total;)
            {
                // The last block may be short: 2500 samples go in as 1024, 1024 and 452.
                const int count = static_cast<int>(std::min<long>(audioBlockFrames, total - done));
                float** channels = vorbis_analysis_buffer(&dsp, count);
                for (int i = 0; i < count; ++i)
                {
                    // The phase comes from the sample's place in the whole tone, not in the block,
                    // so the wave runs on without a click where blocks meet.
                    const float sample = toneAmplitude *
                        static_cast<float>(std::sin(2.0 * pi * spec.toneHz * double(done + i) / rate));
                    for (int c = 0; c < spec.channels; ++c)
                        channels[c][i] = sample;
                }
                vorbis_analysis_wrote(&dsp, count);
                done += count;
                drain(pages, timeOf);
            }
            // Writing zero samples tells Vorbis that the input has ended. The drain after it
            // collects the remaining blocks, the last of which closes the stream.
            vorbis_analysis_wrote(&dsp, 0);
            drain(pages, timeOf);
            takeTimedPages(stream, true, pages, timeOf);
        }

    private:
        template <class TimeOf>
        void drain(std::vector<TimedPage>& pages, TimeOf timeOf)
        {
            // Blocks overlap and vary in size, so one write may complete none or several; the loop
            // takes whatever is ready.
            while (vorbis_analysis_blockout(&dsp, &block) == 1)
            {
                // No packet is requested here, because the block goes through the bitrate manager,
                // which hands the packets out below.
                vorbis_analysis(&block, nullptr);
                vorbis_bitrate_addblock(&block);
                ogg_packet packet;
                while (vorbis_bitrate_flushpacket(&dsp, &packet))
                    ogg_stream_packetin(&stream, &packet);
                takeTimedPages(stream, false, pages, timeOf);
            }
        }

        vorbis_info info;
        vorbis_comment comment;
        vorbis_dsp_state dsp;
        vorbis_block block;
        ogg_stream_state stream;
        bool started = false;
    };

    /// Both streams' pages in the order of their times; the video's first at equal times.
    void interleave(const std::vector<TimedPage>& video, const std::vector<TimedPage>& audio,
                    std::vector<std::uint8_t>& out)
    {
        std::size_t v = 0, a = 0;
        while (v < video.size() || a < audio.size())
        {
            // The test for exhausted audio comes first, so audio[a] is never read past the end.
            // With video at 0.5 and 1.0 and audio at 0.4 and 0.5, the order is audio 0.4, video
            // 0.5, audio 0.5, video 1.0. Pages of one stream keep their order.
            const bool takeVideo = a == audio.size() || (v < video.size() && video[v].time <= audio[a].time);
            const TimedPage& page = takeVideo ? video[v++] : audio[a++];
            out.insert(out.end(), page.bytes.begin(), page.bytes.end());
        }
    }
}

// If a frame fails, `out` already holds the headers, so the caller must go by the return value and
// not by whether `out` is empty.
bool encodeTheoraClip(const TheoraClipSpec& spec, std::vector<std::uint8_t>& out, std::string& error)
{
    out.clear();
    error = checkSpec(spec);
    if (!error.empty())
        return false;
    const bool withSound = spec.toneHz > 0.f;

    VideoEncoder video;
    if (!video.open(spec, error))
        return false;
    // Created only when there is a tone, since the destructor clears structures that open() sets
    // up.
    std::unique_ptr<AudioEncoder> audio;
    if (withSound)
    {
        audio = std::make_unique<AudioEncoder>();
        if (!audio->open(spec, error))
            return false;
    }

    // Every stream's first page comes first, the video's leading; then the other headers.
    std::vector<std::uint8_t> videoFirst, videoRest, audioFirst, audioRest;
    video.writeHeaders(spec.frameCount == 0, videoFirst, videoRest);
    if (audio)
        audio->writeHeaders(audioFirst, audioRest);
    // Without sound the audio parts are empty and add nothing.
    for (const auto* part : {&videoFirst, &audioFirst, &videoRest, &audioRest})
        out.insert(out.end(), part->begin(), part->end());

    std::vector<TimedPage> videoPages, audioPages;
    if (!video.writeFrames(spec, videoPages, error))
        return false;
    if (audio)
        audio->writeTone(spec, audioPages);
    // Merging waits until both streams are complete, so all encoded pages are held in memory at
    // once.
    interleave(videoPages, audioPages, out);
    return true;
}

// The clip is encoded in full before the disk is touched, so a refused spec or frame leaves an
// existing file as it was. The folder of `path` must already exist.
bool writeTheoraClip(const TheoraClipSpec& spec, const std::string& path, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    if (!encodeTheoraClip(spec, bytes, error))
        return false;
    // The name is in the same folder, which keeps the rename within one file system, and the
    // process number keeps two running processes apart: "a.ogv" in process 42 gives "a.ogv.tmp42".
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing before the test matters: buffered bytes are written out only now, and a failure
        // then shows in the stream's state.
        file.close();
        if (!file)
        {
            std::remove(temporary.c_str());
            error = "cannot write " + temporary;
            return false;
        }
    }
    std::error_code failure;
    // On POSIX the rename replaces an existing file in one step, so a reader finds either the old
    // clip or the whole new one.
    std::filesystem::rename(temporary, path, failure);
    if (failure)
    {
        std::remove(temporary.c_str());
        error = "cannot rename " + temporary + " to " + path + ": " + failure.message();
        return false;
    }
    return true;
}

} // namespace datagen
