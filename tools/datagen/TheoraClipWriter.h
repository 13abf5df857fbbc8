#pragma once
// Writes short Ogg Theora clips with an optional Vorbis track: the placeholder videos of the
// data generator and the clips the video layer's tests decode back. The output is the same bytes
// for the same arguments on every run.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace datagen
{

/// Chroma subsampling of the Theora picture.
enum class ChromaFormat
{
    Yuv420,
    Yuv422,
    Yuv444
};

/// What a clip looks and sounds like.
struct TheoraClipSpec
{
    int width = 320;            ///< picture width in pixels (any size; the frame is padded to 16)
    int height = 180;           ///< picture height in pixels
    int pictureX = 0;           ///< picture offset inside the padded frame (even for 4:2:0)
    int pictureY = 0;
    int framesPerSecond = 25;
    int frameCount = 25;
    ChromaFormat chroma = ChromaFormat::Yuv420;
    int quality = 48;           ///< Theora quality 0..63
    /// Fills frame `index` as RGBA bytes, width * height * 4, row by row.
    std::function<void(int index, std::vector<std::uint8_t>& rgba)> drawFrame;
    /// The sound track: a sine tone of this frequency (Hz); 0 writes no Vorbis stream.
    float toneHz = 440.f;
    int sampleRate = 44100;
    int channels = 1;
    float toneSeconds = -1.f;   ///< length of the tone; below 0 the clip's own length
};

/// Encodes the clip into memory. False (with a one-line reason in `error`) when an encoder refuses.
bool encodeTheoraClip(const TheoraClipSpec& spec, std::vector<std::uint8_t>& out, std::string& error);

/// Encodes the clip and writes it to `path` through a temporary file renamed over it.
bool writeTheoraClip(const TheoraClipSpec& spec, const std::string& path, std::string& error);

} // namespace datagen
