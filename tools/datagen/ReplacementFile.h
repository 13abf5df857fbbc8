#pragma once
// Writing a file of the data tree so that no reader ever sees it half written: the bytes go to
// a temporary file beside the target, which is renamed over the target once complete.

#include <cstddef>
#include <cstdio>
#include <string>

namespace datagen
{

/// A file being replaced. open() makes the missing folders and opens the temporary file; write()
/// appends to it; commit() closes it and renames it over the target. A file that is dropped
/// without a commit leaves the target as it was and removes the temporary file.
class ReplacementFile
{
public:
    explicit ReplacementFile(std::string path);
    ~ReplacementFile();

    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    /// The target, and the temporary file beside it (hidden, same extension, unique to this process).
    const std::string& path() const { return target; }
    const std::string& temporaryPath() const { return temporary; }

    /// Makes the folders of the target. False with a one-line reason in `error`.
    bool makeFolders(std::string& error);

    /// makeFolders, then opens the temporary file for writing.
    bool open(std::string& error);

    /// Appends the bytes; false when the disk refuses them (the reason comes with commit).
    bool write(const void* data, std::size_t size);

    /// Closes the temporary file (when open() opened it) and renames it over the target; for a
    /// temporary file that another writer filled, only the rename.
    bool commit(std::string& error);

private:
    std::string target;
    std::string temporary;
    std::FILE* stream = nullptr;
    bool failed = false;
    bool committed = false;
};

/// Replaces the file with these bytes.
bool replaceFile(const std::string& path, const std::string& bytes, std::string& error);

} // namespace datagen
