#pragma once
// The sounds and music of the data tree: sine tones with soft ends, encoded as Ogg Vorbis or
// stored as 16-bit PCM WAV. The same arguments give the same bytes on every run.

#include <cstdint>
#include <string>
#include <vector>

namespace datagen
{

/// A tone: its length, its pitch, and how it sounds.
struct ToneSpec
{
    double seconds = 1.0;
    float hz = 440.f;
    /// A second pitch mixed in (0 for none), so that layers played together stay apart.
    float secondHz = 0.f;
    /// Sound effects fade out over their length; music keeps its level and only eases in and out.
    bool fadeOut = false;
    int sampleRate = 22050;
};

/// The tone's samples, mono, -1..1.
std::vector<float> toneSamples(const ToneSpec& tone);

/// Encodes the tone as a mono Ogg Vorbis stream with that serial number. False with a one-line
/// reason in `error` when the encoder refuses.
bool encodeOggVorbis(const ToneSpec& tone, int serial, std::string& out, std::string& error);

/// The tone as a mono 16-bit PCM WAV file.
std::string encodeWav(const ToneSpec& tone);

} // namespace datagen
