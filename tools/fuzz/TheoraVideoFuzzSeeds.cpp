// Writes a seed corpus for the video fuzzer: small clips of each chroma format, picture
// offsets, with and without sound, noisy and flat frames, and a clip of no frames.

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "tools/datagen/TheoraClipWriter.h"

using datagen::ChromaFormat;
using datagen::TheoraClipSpec;

namespace
{
    // Zero channels asks for a silent clip: the tone becomes 0 Hz, while the channel field is
    // still set to 1.
    TheoraClipSpec clip(int width, int height, int pictureX, int pictureY, ChromaFormat chroma, int frames,
                        int channels, bool noisy)
    {
        TheoraClipSpec spec;
        spec.width = width;
        spec.height = height;
        spec.pictureX = pictureX;
        spec.pictureY = pictureY;
        spec.chroma = chroma;
        spec.frameCount = frames;
        spec.framesPerSecond = 10;
        spec.toneHz = channels ? 300.f : 0.f;
        spec.channels = channels ? channels : 1;
        spec.sampleRate = 8000;
        spec.toneSeconds = 0.2f;
        // The flag is captured by value because the lambda leaves this function inside the
        // returned spec.
        spec.drawFrame = [noisy](int index, std::vector<std::uint8_t>& rgba) {
            // Seeding from the index alone makes noisy frames differ from each other yet repeat
            // exactly on every run.
            unsigned seed = 99u + unsigned(index);
            for (std::size_t i = 0; i < rgba.size(); ++i)
            {
                seed = seed * 1103515245u + 12345u;
                // Noise takes the top byte of the generator, whose low bits repeat in short
                // cycles. A flat frame gives each pixel the same four bytes: index 1 yields 60,
                // 110, 160 and alpha 255.
                rgba[i] = noisy ? std::uint8_t(seed >> 24) : std::uint8_t(i % 4 == 3 ? 255 : 60 * index + i % 4 * 50);
            }
        };
        return spec;
    }
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: TheoraVideoFuzzSeeds <corpus directory>\n";
        return 2;
    }
    const TheoraClipSpec seeds[] = {
        clip(32, 32, 0, 0, ChromaFormat::Yuv420, 3, 1, false),
        clip(33, 17, 3, 5, ChromaFormat::Yuv444, 2, 0, false),
        clip(48, 16, 1, 0, ChromaFormat::Yuv422, 2, 2, false),
        clip(24, 24, 0, 0, ChromaFormat::Yuv420, 4, 1, true),
        clip(16, 16, 0, 0, ChromaFormat::Yuv420, 0, 1, false),
    };
    int count = 0;
    for (const TheoraClipSpec& spec : seeds)
    {
        std::string error;
        // The counter advances as the name is built, so files follow the array order from
        // seed0.ogv. The first failure ends the run and leaves earlier files in place.
        const std::string path = std::string(argv[1]) + "/seed" + std::to_string(count++) + ".ogv";
        if (!datagen::writeTheoraClip(spec, path, error))
        {
            std::cerr << "cannot write " << path << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}
