// Writes a seed corpus for the animation file fuzzer: an animation script with frames, and an
// animation atlas with loops, pauses and rotated regions, with their images.

#include "FuzzSupport.h"
#include "SeedImages.h"

int main(int argc, char** argv)
{
    const std::string folder = fuzz_support::corpusFolder(argc, argv);
    const std::string png = fuzz_support::smallPng();
    const std::string script = "Animation walk\n{\nloops 2\nFrame 2\n{\nf1.png -1 -1 -1 80\nf1.png 255 0 255 1e10\n}\n}\n";
    const std::string atlas = "\nf1.png\nsize: 8,4\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nrun\n"
                              "  rotate: true\n  xy: 0, 0\n  size: 4, 4\n  orig: 4, 4\n  offset: 0, 0\n  pause: 50 fixed\n"
                              "  index: 0\nrun\n  rotate: false\n  xy: 4, 0\n  size: 4, 4\n  orig: 4, 4\n"
                              "  offset: 0, 0\n  repeat: 3\n  index: 1\n";
    fuzz_support::writeSeed(folder, "seed0", fuzz_support::joinFiles({script, png}));
    fuzz_support::writeSeed(folder, "seed1", fuzz_support::joinFiles({atlas, png}));
    return 0;
}
