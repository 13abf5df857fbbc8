#ifndef MIVOM_DATAPATH_H
#define MIVOM_DATAPATH_H

#include <string>

// How the resource loaders read the paths written in data files (catalogues, atlases,
// animation files), whichever system wrote them.

namespace mivom
{
    /// The path with every '\\' read as '/' and trailing "\r" and "\n" dropped.
    std::string normaliseDataPath(std::string path);

    /// The directory part of a path, up to and including its last '/' (or, with none, its
    /// last '\\'); empty for a file name without a directory part.
    std::string directoryOfPath(const std::string& path);

    /// The part of a path after its directory part.
    std::string fileNameOfPath(const std::string& path);

    /// True when the path names something that can be read as a file: it exists and is not
    /// a directory.
    bool isReadableFile(const std::string& path);
}

#endif
