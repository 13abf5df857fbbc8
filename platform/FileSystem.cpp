/*
 * Wraps the POSIX calls for directories, path checks and free memory, turning their error codes
 * into plain results: false, or 0 for the memory.
 */
#include "platform/FileSystem.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
    bool makeDirectory(const std::string& path)
    {
        return !path.empty() && ::mkdir(path.c_str(), 0777) == 0;
    }

    bool isDirectory(const std::string& path)
    {
        struct stat info;
        // stat follows symbolic links, so a link to a directory counts as one.
        return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }

    bool pathExists(const std::string& path)
    {
        return ::access(path.c_str(), F_OK) == 0;
    }

    bool listDirectory(const std::string& path, std::vector<std::string>& names)
    {
        DIR* directory = ::opendir(path.empty() ? "." : path.c_str());
        if (!directory)
            return false;

        // Sorted apart from what the caller already holds: names {"z"} and entries "b" and "a"
        // give "z", "a", "b".
        std::vector<std::string> found;
        while (const dirent* entry = ::readdir(directory))
        {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                found.push_back(name);
        }
        ::closedir(directory);

        std::sort(found.begin(), found.end());
        names.insert(names.end(), found.begin(), found.end());
        return true;
    }

    std::uint64_t availableMemoryBytes()
    {
        const long pages = ::sysconf(_SC_AVPHYS_PAGES);
        const long pageSize = ::sysconf(_SC_PAGESIZE);
        if (pages < 0 || pageSize < 0)
            return 0;
        // Both factors are widened first, so the product is computed in 64 bits.
        return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    }
}
