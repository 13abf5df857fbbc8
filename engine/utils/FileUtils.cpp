/*
 * Measures free memory, takes file names apart, and lists and creates directories on top of the
 * platform layer. Names are cut at their dots with tools::split, both to find an extension and to
 * remove it. Listing filters the entries by extension before any removal, and recursive creation
 * calls itself on the parent when a direct attempt fails.
 */
#include "utils/FileUtils.h"

#include "platform/FileSystem.h"
#include "utils/StringTools.h"

namespace mivom
{
    float getAvailableMemory(MemoryUnit::_MemoryUnit_ unit)
    {
        // Dividing in double keeps a large byte count precise until the final narrowing to float.
        return static_cast<float>(static_cast<double>(platform::availableMemoryBytes()) /
                                  static_cast<double>(unit));
    }

    std::string getFileExtension(const std::string& fileName)
    {
        const std::string::size_type lastDot = fileName.rfind('.');
        if (lastDot == 0 && fileName.size() >= 2)
            return fileName.substr(1);

        const std::vector<std::string> pieces = tools::split(".", fileName);
        return pieces.size() >= 2 ? pieces.back() : std::string();
    }
}

bool createDirectory(const std::string& path)
{
    // The second test turns a failed creation into success when the directory is already there.
    return platform::makeDirectory(path) || platform::isDirectory(path);
}

bool fileIsInDirectory(const std::string& directory, const std::string& fileName)
{
    return platform::pathExists(directory + fileName);
}

void removeExtensionFromFilesNames(std::vector<std::string>& names)
{
    for (std::string& name : names)
    {
        const std::vector<std::string> pieces = tools::split(".", name);
        if (pieces.empty())
            continue;
        if (pieces.size() <= 2)
        {
            name = pieces.front();
            continue;
        }
        std::string stem = pieces.front();
        // The bound i + 1 stops before the last piece, so the pieces a, b, c, d are joined again
        // as "a.b.c".
        for (std::size_t i = 1; i + 1 < pieces.size(); ++i)
            stem += "." + pieces[i];
        name = stem;
    }
}

void parseDirectoryFilesWithExt(const std::string& directory, std::vector<std::string>& files,
                                const std::string& extension, bool removeExtension)
{
    std::string path = directory;
    if (!path.empty() && path.back() == '/')
        path.pop_back();

    std::vector<std::string> entries;
    if (!platform::listDirectory(path, entries))
        return;

    for (const std::string& entry : entries)
        if (mivom::getFileExtension(entry) == extension)
            files.push_back(entry);

    // An empty listing leaves the names that were already in files as they are.
    if (!entries.empty() && removeExtension)
        removeExtensionFromFilesNames(files);
}

bool createDirectoryRecursive(std::string path)
{
    if (path.empty())
        return false;
    // "saves/slot/x" becomes "saves/slot/" here.
    const std::string directory = path.substr(0, path.size() - 1);
    if (directory.empty() || platform::isDirectory(directory))
        return false;
    if (platform::makeDirectory(directory))
        return true;

    // Create the parent first: it ends at the separator before the last component.
    // (A trailing separator on the directory is not the one before its last component.)
    const std::string::size_type lastChar = directory.find_last_not_of("/\\");
    if (lastChar == std::string::npos)
        return false;
    // In "saves/slot/" the search starts at the final 't' and finds the separator at 5, so the
    // parent is passed on as "saves/", whose last character the recursive call drops.
    std::string::size_type separator = directory.find_last_of('/', lastChar);
    if (separator == std::string::npos)
        separator = directory.find_last_of('\\', lastChar);
    if (separator == std::string::npos || separator == 0)
        return false;
    // When the parent already exists this call gives false, and so does the whole: the direct
    // attempt then failed for some reason other than a missing parent.
    if (!createDirectoryRecursive(directory.substr(0, separator + 1)))
        return false;
    return platform::makeDirectory(directory);
}
