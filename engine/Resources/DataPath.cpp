/*
 * Cleans and splits path strings without touching the disk; only the readability test asks the
 * file system.
 */
#include "Resources/DataPath.h"

#include <algorithm>

#include "platform/FileSystem.h"

namespace mivom
{
    std::string normaliseDataPath(std::string path)
    {
        std::replace(path.begin(), path.end(), '\\', '/');
        while (!path.empty() && (path.back() == '\r' || path.back() == '\n'))
            path.pop_back();
        return path;
    }

    std::string directoryOfPath(const std::string& path)
    {
        std::string::size_type separator = path.rfind('/');
        // Backslashes count only without any '/': "a/b\c" splits into "a/" and "b\c".
        if (separator == std::string::npos)
            separator = path.rfind('\\');
        return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
    }

    std::string fileNameOfPath(const std::string& path)
    {
        // Directory and name always join back into the path; "img/" gives an empty name.
        return path.substr(directoryOfPath(path).size());
    }

    bool isReadableFile(const std::string& path)
    {
        // An empty path fails before the file system is asked.
        return !path.empty() && platform::pathExists(path) && !platform::isDirectory(path);
    }
}
