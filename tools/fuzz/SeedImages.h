#ifndef TOOLS_FUZZ_SEEDIMAGES_H
#define TOOLS_FUZZ_SEEDIMAGES_H

// A small PNG picture for the seed corpora of the readers that load images.

#include <string>

#include "Resources/PngTestWriter.h"

namespace fuzz_support
{
    /// An 8 x 4 RGBA picture, the size a frame or an atlas region of a seed may cut.
    inline std::string smallPng()
    {
        testing_support::PngSpec spec;
        spec.width = 8;
        spec.height = 4;
        spec.colourType = 6;
        spec.bitDepth = 8;
        for (unsigned i = 0; i < 8u * 4u * 4u; ++i)
            spec.samples.push_back((i * 37u) % 256u);
        return testing_support::writePng(spec);
    }
}

#endif
