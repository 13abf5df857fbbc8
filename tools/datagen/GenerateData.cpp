// generate-data: writes the placeholder data tree that the game and its tests run on.
//
//   generate-data [--short-tracks] [--if-stale] <root>
//
// writes <root>/Data/ (every medium the game names, and manifest.tsv) and the resource
// catalogue of the run directory <root>/build/run/game/. --short-tracks makes the music and
// videos short, for tests; --if-stale writes nothing when the tree is of that variant and newer
// than this program. Exit status 0 on success, 1 with one line on the standard error otherwise.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/datagen/DataGenerator.h"

namespace
{
    int usage()
    {
        std::fprintf(stderr, "usage: generate-data [--short-tracks] [--if-stale] <root>\n");
        return 2;
    }
}

int main(int argc, char** argv)
{
    datagen::GeneratorOptions options;
    bool onlyIfStale = false;
    for (int k = 1; k < argc; ++k)
    {
        if (std::strcmp(argv[k], "--short-tracks") == 0)
            options.shortTracks = true;
        else if (std::strcmp(argv[k], "--if-stale") == 0)
            onlyIfStale = true;
        else if (argv[k][0] == '-' || !options.root.empty())
            return usage();
        else
            options.root = argv[k];
    }
    if (options.root.empty())
        return usage();
    if (onlyIfStale && !datagen::treeIsStale(options.root, options.shortTracks, "/proc/self/exe"))
        return 0;

    const auto start = std::chrono::steady_clock::now();
    datagen::GeneratorReport report;
    std::string error;
    if (!datagen::generateDataTree(options, report, error))
    {
        std::fprintf(stderr, "generate-data: %s\n", error.c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("generate-data: %zu files under %s in %.2f s\n", report.files, options.root.c_str(), seconds);
    return 0;
}
