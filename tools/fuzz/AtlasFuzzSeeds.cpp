// Writes a seed corpus for the image atlas fuzzer: an atlas with regions of a page image, and
// an atlas whose page line names the atlas itself.

#include "FuzzSupport.h"
#include "SeedImages.h"

int main(int argc, char** argv)
{
    const std::string folder = fuzz_support::corpusFolder(argc, argv);
    const std::string regions = "size: 8,4\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nwalk\n"
                                "  rotate: false\n  xy: 0, 0\n  size: 4, 4\n  orig: 4, 4\n  offset: 0, 0\n  index: 0\n"
                                "walk\n  rotate: true\n  xy: 4, 0\n  size: 4, 4\n  orig: 6, 6\n  offset: 1, 1\n"
                                "  index: -1\n";
    fuzz_support::writeSeed(folder, "seed0", fuzz_support::joinFiles({"\nf1.png\n" + regions, fuzz_support::smallPng()}));
    fuzz_support::writeSeed(folder, "seed1", fuzz_support::joinFiles({"\natlas.png.txt\n" + regions}));
    return 0;
}
