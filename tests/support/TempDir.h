#ifndef TESTS_SUPPORT_TEMPDIR_H
#define TESTS_SUPPORT_TEMPDIR_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support
{
    /// A fresh directory under the system's temporary directory, removed with its
    /// contents when the object goes away. path() ends with '/'.
    class TempDir
    {
    public:
        TempDir()
        {
            std::string pattern = (std::filesystem::temp_directory_path() / "mivo_test_XXXXXX").string();
            root = ::mkdtemp(pattern.data()) ? pattern : std::string();
        }

        ~TempDir()
        {
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        }

        TempDir(const TempDir&) = delete;
        TempDir& operator=(const TempDir&) = delete;

        std::string path() const { return root + "/"; }

        /// Writes a file (parents created) and returns its full path.
        std::string write(const std::string& name, const std::string& text) const
        {
            const std::filesystem::path file = std::filesystem::path(root) / name;
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << text;
            return file.string();
        }

        static std::string read(const std::string& file)
        {
            std::ifstream input(file, std::ios::binary);
            std::ostringstream text;
            text << input.rdbuf();
            return text.str();
        }

    private:
        std::string root;
    };
}

#endif
