// Writes a seed corpus for the resource catalogue fuzzer: groups of images, animations, an
// include of a second catalogue, and the files they name.

#include "FuzzSupport.h"
#include "SeedImages.h"

int main(int argc, char** argv)
{
    const std::string folder = fuzz_support::corpusFolder(argc, argv);
    const std::string catalogue =
        "<resources groupName=\"Main\">\n<graphic><images><image dir=\"f2.png\" name=\"pic\"/></images>"
        "<animations><animation dir=\"f3.png\"/></animations></graphic>\n<resourceFile path=\"f1.png\"/>\n"
        "<audio><sounds><sound dir=\"f4.png\" name=\"s\"/></sounds></audio>\n</resources>\n";
    const std::string included = "<resources groupName=\"Extra\"><resourceFile path=\"f0\"/>"
                                 "<graphic><images><image dir=\"f2.png\"/></images></graphic></resources>\n";
    const std::string animation = "Animation walk\n{\nloops 1\nFrame 1\n{\nf2.png -1 -1 -1 80\n}\n}\n";
    fuzz_support::writeSeed(folder, "seed0",
                            fuzz_support::joinFiles({catalogue, included, fuzz_support::smallPng(), animation, "RIFF"}));
    return 0;
}
