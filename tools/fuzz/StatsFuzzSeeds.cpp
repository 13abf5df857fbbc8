// Writes a seed corpus for the stats fuzzer: stats of every type in two sections.

#include "FuzzSupport.h"

int main(int argc, char** argv)
{
    const std::string folder = fuzz_support::corpusFolder(argc, argv);
    fuzz_support::writeSeed(folder, "seed0",
                            "{\nlevel\n{\n\tlives i 3\n\tratio d 0.5\n\tname s hero of the day\n"
                            "\twhere v2d { x 1.5 y -2 }\n\tcell v2i { x 3 y 4 }\n}\nother\n{\n\tlives i -1\n}\n}\n");
    fuzz_support::writeSeed(folder, "seed1", "{\na\n{\n\tx i 99999999999\n\ty v2i { x 1e10 y nan }\n\tz q 1\n}\n");
    return 0;
}
