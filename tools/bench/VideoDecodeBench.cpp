// Playing a 1280 x 720 Ogg Theora clip (24 frames of moving shapes over a noisy gradient),
// one whole pass over the clip per iteration:
// - LibtheoraDecode: the baseline, libtheora's own decode loop over the Ogg pages, the Y'CbCr
//   planes handed out and left as they are (no conversion, no texture);
// - ClipDecodeAndConvert: the video layer's clip, each frame decoded and converted to RGBA;
// - VideoUpdate: the video layer's sprite stepped a frame at a time, each frame decoded,
//   converted and copied into its texture, as a game plays it (needs an X display).
// The frames/s counter is the rate of frames played.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <SFML/Window/Context.hpp>
#include <theora/theoradec.h>

#include "platform/video/TheoraClip.h"
#include "platform/video/Video.h"
#include "tools/datagen/TheoraClipWriter.h"

#include "BenchSupport.h"

namespace
{
    const int width = 1280;
    const int height = 720;
    const int frames = 24;
    const int framesPerSecond = 24;

    /// Where the first disc of a frame stands.
    float firstDiscX(int index)
    {
        return 100.f + 40.f * index;
    }

    float firstDiscY(int index)
    {
        return 360.f + 100.f * std::sin(index * 0.3f);
    }

    /// A frame that moves like footage: a gradient with grain, and two discs crossing it.
    void drawFrame(int index, std::vector<std::uint8_t>& rgba)
    {
        unsigned seed = 7u + unsigned(index);
        const float discX = firstDiscX(index), discY = firstDiscY(index);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                seed = seed * 1103515245u + 12345u;
                const int grain = int(seed >> 28);
                const float dx = x - discX, dy = y - discY, ex = x - (1180.f - 30.f * index), ey = y - 200.f;
                const bool inDisc = dx * dx + dy * dy < 120.f * 120.f, inOther = ex * ex + ey * ey < 80.f * 80.f;
                std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
                p[0] = std::uint8_t(inDisc ? 230 : x * 200 / width + grain);
                p[1] = std::uint8_t(inOther ? 40 : y * 200 / height + grain);
                p[2] = std::uint8_t(inDisc ? 60 : 120 + grain);
                p[3] = 255;
            }
    }

    /// The clip's bytes, encoded once for the whole run; empty when the encoder refuses.
    const std::vector<std::uint8_t>& clipBytes()
    {
        static const std::vector<std::uint8_t> bytes = [] {
            datagen::TheoraClipSpec spec;
            spec.width = width;
            spec.height = height;
            spec.framesPerSecond = framesPerSecond;
            spec.frameCount = frames;
            spec.toneHz = 0.f;
            spec.drawFrame = drawFrame;
            std::vector<std::uint8_t> out;
            std::string error;
            datagen::encodeTheoraClip(spec, out, error);
            return out;
        }();
        return bytes;
    }

    bool haveClip(benchmark::State& state)
    {
        if (!clipBytes().empty())
            return true;
        state.SkipWithError("the clip writer refuses the clip");
        return false;
    }

    void countFrames(benchmark::State& state)
    {
        const double played = double(frames) * double(state.iterations());
        state.SetItemsProcessed(static_cast<std::int64_t>(played));
        state.counters["frames/s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
    }

    /// libtheora alone: the pages read with libogg, every packet of the video stream decoded
    /// and its planes fetched.
    class BareDecoder
    {
    public:
        BareDecoder()
        {
            th_info_init(&info);
            th_comment_init(&comment);
            ogg_sync_init(&sync);
            ogg_stream_init(&stream, 0);
            th_setup_info* setup = nullptr;
            ogg_packet packet;
            for (int headers = 0; headers < 3 && nextPacket(packet);)
                if (th_decode_headerin(&info, &comment, &setup, &packet) > 0)
                    ++headers;
            decoder = th_decode_alloc(&info, setup);
            th_setup_free(setup);
        }

        ~BareDecoder()
        {
            if (decoder)
                th_decode_free(decoder);
            ogg_stream_clear(&stream);
            ogg_sync_clear(&sync);
            th_comment_clear(&comment);
            th_info_clear(&info);
        }

        bool ready() const { return decoder != nullptr; }

        /// Decodes the whole clip; returns the number of frames.
        int decodeAll()
        {
            ogg_sync_reset(&sync);
            ogg_stream_reset_serialno(&stream, serial);
            fed = false;
            int decoded = 0;
            ogg_packet packet;
            while (nextPacket(packet))
            {
                if (th_packet_isheader(&packet))
                    continue;
                if (th_decode_packetin(decoder, &packet, nullptr) == 0)
                {
                    th_ycbcr_buffer planes;
                    th_decode_ycbcr_out(decoder, planes);
                    benchmark::DoNotOptimize(planes[0].data);
                }
                ++decoded;
            }
            return decoded;
        }

    private:
        bool nextPacket(ogg_packet& packet)
        {
            while (ogg_stream_packetout(&stream, &packet) != 1)
            {
                ogg_page page;
                if (ogg_sync_pageout(&sync, &page) != 1)
                {
                    if (fed)
                        return false;
                    const std::vector<std::uint8_t>& bytes = clipBytes();
                    std::memcpy(ogg_sync_buffer(&sync, long(bytes.size())), bytes.data(), bytes.size());
                    ogg_sync_wrote(&sync, long(bytes.size()));
                    fed = true;
                    continue;
                }
                if (ogg_page_bos(&page) && serial < 0)
                {
                    serial = ogg_page_serialno(&page);
                    ogg_stream_reset_serialno(&stream, serial);
                }
                ogg_stream_pagein(&stream, &page);
            }
            return true;
        }

        th_info info;
        th_comment comment;
        ogg_sync_state sync;
        ogg_stream_state stream;
        th_dec_ctx* decoder = nullptr;
        int serial = -1;
        bool fed = false;
    };

    void LibtheoraDecode(benchmark::State& state)
    {
        if (!haveClip(state))
            return;
        BareDecoder decoder;
        if (!decoder.ready())
        {
            state.SkipWithError("libtheora refuses the clip");
            return;
        }
        for (auto _ : state)
            if (decoder.decodeAll() != frames)
            {
                state.SkipWithError("the clip lost frames");
                return;
            }
        countFrames(state);
    }
    BENCHMARK(LibtheoraDecode)->Unit(benchmark::kMillisecond);

    void ClipDecodeAndConvert(benchmark::State& state)
    {
        if (!haveClip(state))
            return;
        platform::TheoraClip clip;
        if (!clip.open(clipBytes()))
        {
            state.SkipWithError(clip.getError().c_str());
            return;
        }
        std::vector<std::uint8_t> rgba(std::size_t(width) * height * 4);
        for (auto _ : state)
        {
            clip.rewind();
            int decoded = 0;
            while (clip.decodeNextFrame())
            {
                clip.convertFrame(rgba.data());
                ++decoded;
            }
            benchmark::DoNotOptimize(rgba.data());
            if (!bench::check(state, decoded == frames, "the clip lost frames"))
                return;
        }
        countFrames(state);
        // The last frame's first disc (230, 40 + grain, 60) at its centre.
        const std::size_t centre = (std::size_t(firstDiscY(frames - 1)) * width + std::size_t(firstDiscX(frames - 1))) * 4;
        bench::check(state, rgba[centre] > 180 && rgba[centre + 2] < 110, "the converted picture is not the clip's");
    }
    BENCHMARK(ClipDecodeAndConvert)->Unit(benchmark::kMillisecond);

    void VideoUpdate(benchmark::State& state)
    {
        if (!bench::hasDisplay(state) || !haveClip(state))
            return;
        // One context for the whole run keeps the X connection open between benchmarks.
        static sf::Context context;
        platform::Video video;
        if (!video.loadFromMemory(clipBytes().data(), clipBytes().size(), "bench.ogv"))
        {
            state.SkipWithError(video.getError().c_str());
            return;
        }
        for (auto _ : state)
        {
            video.restart();
            while (!video.isDone())
                video.update(1.f / framesPerSecond);
            if (!bench::check(state, video.getFrameIndex() == frames - 1, "the video did not reach its last frame"))
                return;
        }
        countFrames(state);
    }
    BENCHMARK(VideoUpdate)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    bench::keepGLDriverLoaded();
    return bench::runAll(argc, argv);
}
