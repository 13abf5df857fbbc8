#ifndef MIVOM_FILEUTILS_H
#define MIVOM_FILEUTILS_H

#include <string>
#include <vector>

// The file and memory utilities that the executable exports. Paths are relative to the
// working directory; a directory is joined to a file name as it is, so it carries its
// own trailing separator.

namespace mivom
{
    namespace MemoryUnit
    {
        /// Each unit's value is its number of bytes.
        enum _MemoryUnit_
        {
            Byte = 1,
            KiloByte = 1024,
            MegaByte = 1024 * 1024,
            GigaByte = 1024 * 1024 * 1024
        };
    }

    /// The memory the system can still give to the process, in the given unit.
    float getAvailableMemory(MemoryUnit::_MemoryUnit_ unit);

    /// The text after the last '.'; for a name whose only dot is its first character,
    /// the text after it; empty when there is no extension.
    std::string getFileExtension(const std::string& fileName);
}

/// Creates one directory; true when the directory exists afterwards (created or already there).
bool createDirectory(const std::string& path);

/// True when directory + fileName exists.
bool fileIsInDirectory(const std::string& directory, const std::string& fileName);

/// Removes the last extension of each name ("hero.png" gives "hero", "a.b.png" gives "a.b").
void removeExtensionFromFilesNames(std::vector<std::string>& names);

/// Appends to files the names of the directory's entries whose extension is exactly
/// extension, sorted by name; then, when removeExtension and the directory could be
/// listed, removes the extension of every name in files.
void parseDirectoryFilesWithExt(const std::string& directory, std::vector<std::string>& files,
                                const std::string& extension, bool removeExtension);

/// Creates the directory that path names without its last character (callers pass the
/// directory with its trailing '/' and one more character), with its missing parents.
/// False when the directory already existed or could not be created.
bool createDirectoryRecursive(std::string path);

#endif
