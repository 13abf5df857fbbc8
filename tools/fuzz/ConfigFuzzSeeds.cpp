// Writes a seed corpus for the configuration fuzzer: the default file, and files with styles,
// key bindings, a language and odd sizes.

#include "FuzzSupport.h"

// The seeds are plain configuration text, not joined pieces, because the target writes its whole
// input to one file. Names follow the array order, seed0 to seed2, so a new entry at the end
// leaves the existing names alone.
int main(int argc, char** argv)
{
    const std::string folder = fuzz_support::corpusFolder(argc, argv);
    // The second entry tries zero and negative sizes, padded style names and a shortcut with
    // attributes left out; the third has volumes that are not a number or exceed a float's range.
    const char* const seeds[] = {
        "<mivom>\n<graphic>\n<screen width=\"1920\" height=\"1080\" bpp=\"32\" fullscreen=\"false\" "
        "style=\"Titlebar|Resize|Close\" />\n<depth>0</depth>\n<stencil>0</stencil>\n<antialiasing>0</antialiasing>\n"
        "<definition mode=\"0\" />\n</graphic>\n<audio>\n<sounds volume=\"1.000000\" />\n"
        "<musics volume=\"1.000000\" />\n</audio>\n<language />\n</mivom>\n",
        "<mivom><graphic><screen width=\"0\" height=\"-5\" bpp=\"0\" style=\" Resize |None|Close\"/></graphic>"
        "<keys><shortcut action=\"0\" device=\"1\" deviceId=\"0\" key=\"12\"/><shortcut action=\"1\"/></keys>"
        "<language><default_language>fr</default_language></language></mivom>",
        "<?xml version=\"1.0\"?><mivom><audio><sounds volume=\"nan\"/><musics volume=\"1e300\"/></audio></mivom>",
    };
    int count = 0;
    for (const char* seed : seeds)
        fuzz_support::writeSeed(folder, "seed" + std::to_string(count++), seed);
    return 0;
}
