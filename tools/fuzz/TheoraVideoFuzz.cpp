// libFuzzer target: the video layer must refuse or play any input without crashing, hanging
// or allocating what a hostile header claims. Mutations seldom keep a page's checksum right,
// so the target mends every checksum first: the Ogg reader, the Theora and Vorbis decoders
// and the colour conversion then all see the mutated bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/video/OggPageEditing.h"
#include "platform/video/TheoraClip.h"

namespace
{
    // Work a single input may cost: pictures decoded and converted, and sound read.
    const long long pixelBudget = 16LL << 20;
    const int maxFrames = 64;
    const int soundReads = 32;
    const std::size_t soundFrames = 4096;

    void readSound(platform::VorbisTrack& sound)
    {
        std::vector<std::int16_t> samples(soundFrames * sound.getChannelCount());
        for (int i = 0; i < soundReads && sound.read(samples.data(), soundFrames) > 0; ++i)
        {
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    ogg_pages::fixChecksums(bytes);
    platform::TheoraClip clip;
    if (!clip.open(std::move(bytes)))
        return 0;

    const long long pixels = static_cast<long long>(clip.getWidth()) * clip.getHeight();
    const int frames = static_cast<int>(std::clamp<long long>(pixelBudget / pixels, 1, maxFrames));
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pixels) * 4);
    for (int i = 0; i < frames && clip.decodeNextFrame(); ++i)
        clip.convertFrame(rgba.data());
    clip.rewind();
    if (clip.decodeNextFrame())
        clip.convertFrame(rgba.data());

    if (platform::VorbisTrack* sound = clip.getSound())
    {
        readSound(*sound);
        sound->rewind();
        readSound(*sound);
    }
    return 0;
}
