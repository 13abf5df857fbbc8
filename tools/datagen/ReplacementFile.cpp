/*
 * Replaces a file by filling a temporary neighbour and renaming it over the target. The calls run
 * open, write, commit, and the object carries the state between them: the stream, whether a write
 * failed and whether the rename succeeded. A failed write is remembered and reported by commit,
 * and the destructor removes the temporary file unless commit succeeded.
 */
#include "tools/datagen/ReplacementFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace datagen
{
namespace
{
    std::string temporaryBeside(const std::string& path)
    {
        // The extension stays last: writers that choose a format by it (JPEG) still can.
        const std::filesystem::path target(path);
        // For "a/b.jpg" in process 42 this gives "a/.b.jpg.42.partial.jpg".
        const std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) + ".partial" +
                                 target.extension().string();
        return (target.parent_path() / name).string();
    }
}

// `target` is declared before `temporary`, so it is already filled when temporaryBeside reads it.
ReplacementFile::ReplacementFile(std::string path) : target(std::move(path)), temporary(temporaryBeside(target)) {}

ReplacementFile::~ReplacementFile()
{
    if (stream)
        std::fclose(stream);
    if (!committed)
        std::remove(temporary.c_str());
}

bool ReplacementFile::makeFolders(std::string& error)
{
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    std::error_code failure;
    // A bare file name has no folder part and needs none made.
    if (folder.empty() || std::filesystem::is_directory(folder, failure))
        return true;
    std::filesystem::create_directories(folder, failure);
    if (failure)
    {
        error = "cannot make the folder " + folder.string() + ": " + failure.message();
        return false;
    }
    return true;
}

bool ReplacementFile::open(std::string& error)
{
    if (!makeFolders(error))
        return false;
    stream = std::fopen(temporary.c_str(), "wb");
    if (!stream)
    {
        error = "cannot write " + target + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool ReplacementFile::write(const void* data, std::size_t size)
{
    if (!stream || failed)
        return false;
    failed = std::fwrite(data, 1, size, stream) != size;
    return !failed;
}

bool ReplacementFile::commit(std::string& error)
{
    if (stream)
    {
        // Closing flushes buffered bytes, so a full disk may show only here.
        const bool closed = std::fclose(stream) == 0;
        stream = nullptr;
        if (failed || !closed)
        {
            error = "cannot write " + target + ": " + std::strerror(errno);
            return false;
        }
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0)
    {
        error = "cannot write " + target + ": " + std::strerror(errno);
        return false;
    }
    committed = true;
    return true;
}

bool replaceFile(const std::string& path, const std::string& bytes, std::string& error)
{
    ReplacementFile file(path);
    if (!file.open(error))
        return false;
    // The result can be ignored: commit refuses after a failed write.
    file.write(bytes.data(), bytes.size());
    return file.commit(error);
}

} // namespace datagen
