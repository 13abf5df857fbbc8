#ifndef PLATFORM_FILESYSTEM_H
#define PLATFORM_FILESYSTEM_H

#include <cstdint>
#include <string>
#include <vector>

namespace platform
{
    /// Creates one directory (its parent must exist); true when it was created.
    bool makeDirectory(const std::string& path);

    /// True when the path names an existing directory.
    bool isDirectory(const std::string& path);

    /// True when something (file or directory) exists at the path.
    bool pathExists(const std::string& path);

    /// Appends the names of the directory's entries, "." and ".." left out, sorted by name.
    /// Returns false (and appends nothing) when the directory cannot be opened.
    /// The process's working directory is never changed.
    bool listDirectory(const std::string& path, std::vector<std::string>& names);

    /// Memory the system can still give to the process, in bytes.
    std::uint64_t availableMemoryBytes();
}

#endif
