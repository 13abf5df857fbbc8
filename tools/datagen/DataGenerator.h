#pragma once
// Writes the whole placeholder data tree under a root folder: Data/ with every medium the game
// names and its manifest, and the run directory's resource catalogue, three levels below the
// root as the game's "../../../Data/" paths need.

#include <string>

namespace datagen
{

struct GeneratorOptions
{
    std::string root;
    /// Short music and videos, for tests that play through a level quickly.
    bool shortTracks = false;
    /// The TrueType font copied under every font name the game uses.
    std::string fontSource = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    /// Threads that write files; 0 takes one a processor, at most eight.
    unsigned threads = 0;
};

/// What a run wrote.
struct GeneratorReport
{
    std::size_t files = 0;
};

/// The variant name a tree records in its manifest.
std::string variantName(bool shortTracks);

/// Where the tree's pieces go under a root.
std::string dataFolder(const std::string& root);        ///< root/Data
std::string manifestPath(const std::string& root);      ///< root/Data/manifest.tsv
std::string runDirectory(const std::string& root);      ///< root/build/run/game

/// Writes the tree, each file replaced as a whole, the manifest last. Files of the tree that the
/// generator does not write (the game's progression file) are left alone. False with a one-line
/// reason in `error` at the first file that cannot be written.
bool generateDataTree(const GeneratorOptions& options, GeneratorReport& report, std::string& error);

/// True when the tree under the root is missing, of the other variant, or older than `program`
/// (the generator's own file): then it has to be written again.
bool treeIsStale(const std::string& root, bool shortTracks, const std::string& program);

} // namespace datagen
