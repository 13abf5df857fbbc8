// Writes a seed corpus for the PNG fuzzer: small files of every colour type and bit depth,
// plain and interlaced, with stored and compressed blocks and split image data.

#include <fstream>
#include <iostream>
#include <string>

#include "Resources/PngTestWriter.h"

// Writes 30 PNG files into the given folder, one plain and one interlaced for each pair of colour
// type and bit depth. The running count names the file and also decides which ones get stored
// blocks or split image data, so reordering the formats changes those mixes.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: PngDecoderFuzzSeeds <corpus directory>\n";
        return 2;
    }
    const int formats[][2] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                              {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
    int count = 0;
    for (const auto& format : formats)
        for (int interlaced = 0; interlaced < 2; ++interlaced)
        {
            testing_support::PngSpec spec;
            // Nine pixels do not fill whole bytes at low depths: at 1 bit a plain row takes two
            // bytes, with 7 bits left over.
            spec.width = 9;
            spec.height = 7;
            spec.colourType = format[0];
            spec.bitDepth = format[1];
            spec.interlaced = interlaced != 0;
            // Palette samples are indexes, and the palette below has two RGB entries, so they stay
            // 0 or 1 even at 8 bits.
            const unsigned range = spec.colourType == 3 ? 2 : (1u << spec.bitDepth);
            if (spec.colourType == 3)
            {
                spec.palette = {1, 2, 3, 4, 5, 6};
                spec.paletteAlpha = {7};
            }
            // PNG allows a transparent colour key for greyscale and RGB only, not for types with
            // an alpha channel.
            if (spec.colourType == 0 || spec.colourType == 2)
                spec.hasKey = true;
            const unsigned samples = spec.width * spec.height * static_cast<unsigned>(spec.samplesPerPixel());
            for (unsigned i = 0; i < samples; ++i)
                spec.samples.push_back((i * 7919u) % range);
            if (count % 3 == 0)
                spec.storedBlockSize = 50;
            if (count % 4 == 0)
                spec.idatSize = 30;
            std::ofstream(std::string(argv[1]) + "/seed" + std::to_string(count++) + ".png", std::ios::binary)
                << testing_support::writePng(spec);
        }
    return 0;
}
