/*
 * Synthesises a sine tone as float samples and packs it into a string, either as an Ogg Vorbis
 * stream or as a WAV image. Both encoders draw on the same sample generator, so one spec gives the
 * same waveform in either form. The Vorbis path keeps its library state in one object whose
 * destructor releases it, and runs in a fixed order: setup, three header packets, blocks of audio,
 * an end mark, a last flush. The WAV path writes its 44 header bytes by hand and then the samples.
 */
#include "tools/datagen/ToneWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace datagen
{
namespace
{
    const double pi = 3.14159265358979323846;
    const float amplitude = 0.4f;
    const double easeSeconds = 0.01;
    // A low quality is plenty for sine tones and keeps long tracks quick to encode.
    const float vorbisQuality = 0.f;
    const long blockSamples = 4096;

    void append(std::string& out, const ogg_page& page)
    {
        out.append(reinterpret_cast<const char*>(page.header), page.header_len);
        out.append(reinterpret_cast<const char*>(page.body), page.body_len);
    }

    void putLittleEndian(std::string& out, std::uint32_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xff);
    }

    /// The encoder's state, released in reverse order of its making.
    struct VorbisEncoder
    {
        vorbis_info info;
        vorbis_comment comment;
        vorbis_dsp_state dsp;
        vorbis_block block;
        ogg_stream_state stream;
        // Becomes true once dsp, block and stream are initialised. The destructor reads it, so
        // that an early return after a refused setup clears only info and comment.
        bool analysing = false;

        VorbisEncoder()
        {
            vorbis_info_init(&info);
            vorbis_comment_init(&comment);
        }

        ~VorbisEncoder()
        {
            if (analysing)
            {
                ogg_stream_clear(&stream);
                vorbis_block_clear(&block);
                vorbis_dsp_clear(&dsp);
            }
            vorbis_comment_clear(&comment);
            vorbis_info_clear(&info);
        }

        /// Moves every finished packet into the stream and the pages it fills into `out`.
        void drain(std::string& out)
        {
            // One call may yield several packets or none, depending on how much audio is buffered.
            // Pageout hands over a page only when enough data has gathered; what is left waits in
            // the stream for a later drain or the final flush.
            while (vorbis_analysis_blockout(&dsp, &block) == 1)
            {
                vorbis_analysis(&block, nullptr);
                vorbis_bitrate_addblock(&block);
                ogg_packet packet;
                while (vorbis_bitrate_flushpacket(&dsp, &packet))
                {
                    ogg_stream_packetin(&stream, &packet);
                    ogg_page page;
                    while (ogg_stream_pageout(&stream, &page))
                        append(out, page);
                }
            }
        }
    };
}

std::vector<float> toneSamples(const ToneSpec& tone)
{
    // A zero length still gives one sample, which keeps the divisions below defined.
    const long count = std::max(1L, std::lround(tone.seconds * tone.sampleRate));
    // Capping the ramp at half the length lets both ramps fit: 0.01 s at 22050 Hz makes 221
    // samples, and ease drops from 220.5 to 110.5.
    const double ease = std::min(easeSeconds * tone.sampleRate, count / 2.0);
    std::vector<float> samples(static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / tone.sampleRate;
        double value = std::sin(2 * pi * tone.hz * t);
        if (tone.secondHz > 0.f)
            value = 0.6 * value + 0.4 * std::sin(2 * pi * tone.secondHz * t);
        // The smallest of full level, rise and fall wins. Counting from i + 1 and count - i makes
        // the ends mirror each other: with an ease of 220.5, the first and last samples both get
        // about 0.0045.
        double level = std::min({1.0, (i + 1) / ease, (count - i) / ease});
        if (tone.fadeOut)
            level *= 1.0 - static_cast<double>(i) / count;
        samples[static_cast<std::size_t>(i)] = static_cast<float>(amplitude * level * value);
    }
    return samples;
}

bool encodeOggVorbis(const ToneSpec& tone, int serial, std::string& out, std::string& error)
{
    VorbisEncoder encoder;
    if (vorbis_encode_init_vbr(&encoder.info, 1, tone.sampleRate, vorbisQuality) != 0)
    {
        error = "the Vorbis encoder refuses " + std::to_string(tone.sampleRate) + " Hz";
        return false;
    }
    vorbis_analysis_init(&encoder.dsp, &encoder.info);
    vorbis_block_init(&encoder.dsp, &encoder.block);
    ogg_stream_init(&encoder.stream, serial);
    encoder.analysing = true;

    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&encoder.stream, &identification);
    ogg_stream_packetin(&encoder.stream, &comments);
    ogg_stream_packetin(&encoder.stream, &codebooks);
    // Old content goes only after the setup succeeded, so a refused rate leaves the caller's
    // string as it was.
    out.clear();
    ogg_page page;
    // The audio starts on a page of its own, as players expect.
    while (ogg_stream_flush(&encoder.stream, &page))
        append(out, page);

    const std::vector<float> samples = toneSamples(tone);
    for (std::size_t done = 0; done < samples.size();)
    {
        // The last block takes the remainder: 22050 samples make five blocks of 4096 and one of
        // 1570.
        const long count = static_cast<long>(std::min<std::size_t>(blockSamples, samples.size() - done));
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, count);
        std::copy(samples.begin() + done, samples.begin() + done + count, buffer[0]);
        vorbis_analysis_wrote(&encoder.dsp, count);
        done += count;
        encoder.drain(out);
    }
    // A count of zero tells the encoder that the audio has ended, so it releases what it still
    // holds and marks the last packet. The flush then forces out the page that is only partly
    // filled.
    vorbis_analysis_wrote(&encoder.dsp, 0);
    encoder.drain(out);
    while (ogg_stream_flush(&encoder.stream, &page))
        append(out, page);
    return true;
}

std::string encodeWav(const ToneSpec& tone)
{
    const std::vector<float> samples = toneSamples(tone);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format block and 8
    // for the data header make 36. With 22050 samples that is 36 + 44100 = 44136.
    putLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLittleEndian(out, 16, 4);                   // format block size
    putLittleEndian(out, 1, 2);                    // PCM
    putLittleEndian(out, 1, 2);                    // mono
    putLittleEndian(out, static_cast<std::uint32_t>(tone.sampleRate), 4);
    putLittleEndian(out, static_cast<std::uint32_t>(tone.sampleRate) * 2, 4); // bytes a second
    putLittleEndian(out, 2, 2);                    // bytes a frame
    putLittleEndian(out, 16, 2);                   // bits a sample
    out += "data";
    putLittleEndian(out, dataBytes, 4);
    for (float sample : samples)
        putLittleEndian(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(sample * 32767.f))), 2);
    return out;
}

} // namespace datagen
