/*
 * Runs the path helpers against literal names and against a small tree on disk. The fixture writes
 * that tree into its own temporary directory before each test that uses it; the tests then list
 * it, probe it or create directories below it. Paths are built by plain string joining, so they
 * rely on directory.path() ending in a slash, and tests of the bare form pop that last character.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "support/TempDir.h"
#include "utils/FileUtils.h"

TEST(FileUtils, FileExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"archive.tar.gz", "gz"}, {"hero.png", "png"}, {"noext", ""}, {"trailing.", ""},
        {".hidden", "hidden"},    {".", ""},           {"", ""},       {"a..b", "b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mivom::getFileExtension(c.first), c.second) << c.first;
}

TEST(FileUtils, RemoveExtensionRemovesOnlyTheLastOne)
{
    std::vector<std::string> names = {"hero.png", "a.b.png", "plain", ".hidden", "...", ""};
    // The list is edited in place. A leading dot goes but its text stays, so ".hidden" gives
    // "hidden" and not an empty name.
    removeExtensionFromFilesNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"hero", "a.b", "plain", "hidden", "...", ""}));
}

class FileUtilsTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // c.PNG differs from the wanted extension in case alone, and sub.png is a directory:
        // listings must skip the first, match the second by name and not descend to inner.png.
        for (const char* name : {"b.png", "a.png", "c.PNG", "notes.txt", "sub.png/inner.png"})
            directory.write(name, "x");
    }

    testing_support::TempDir directory;
};

TEST_F(FileUtilsTree, ParseListsMatchingEntriesSortedWithOrWithoutTrailingSlash)
{
    std::vector<std::string> withSlash, withoutSlash;
    parseDirectoryFilesWithExt(directory.path(), withSlash, "png", false);
    std::string bare = directory.path();
    bare.pop_back();
    parseDirectoryFilesWithExt(bare, withoutSlash, "png", false);
    EXPECT_EQ(withSlash, (std::vector<std::string>{"a.png", "b.png", "sub.png"}));
    EXPECT_EQ(withoutSlash, withSlash);
}

TEST_F(FileUtilsTree, ParseRemovesExtensionsOfEveryNameInTheList)
{
    std::vector<std::string> files = {"earlier.jpg"};
    // Results are appended, and stripping covers names already there, whatever their extension:
    // "earlier.jpg" becomes "earlier".
    parseDirectoryFilesWithExt(directory.path(), files, "png", true);
    EXPECT_EQ(files, (std::vector<std::string>{"earlier", "a", "b", "sub"}));
}

TEST_F(FileUtilsTree, ParseOfAMissingDirectoryAppendsNothingAndKeepsTheWorkingDirectory)
{
    const std::filesystem::path before = std::filesystem::current_path();
    std::vector<std::string> files = {"kept.png"};
    parseDirectoryFilesWithExt(directory.path() + "absent/", files, "png", true);
    // The extension survives although stripping was asked for.
    EXPECT_EQ(files, (std::vector<std::string>{"kept.png"}));
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST_F(FileUtilsTree, FileIsInDirectoryJoinsThePathsAsGiven)
{
    EXPECT_TRUE(fileIsInDirectory(directory.path(), "a.png"));
    EXPECT_FALSE(fileIsInDirectory(directory.path(), "z.png"));
    std::string bare = directory.path();
    bare.pop_back();
    // No separator is inserted: the bare path plus "a.png" names a sibling of the directory.
    EXPECT_FALSE(fileIsInDirectory(bare, "a.png"));
    EXPECT_TRUE(fileIsInDirectory(bare, "/a.png"));
}

TEST_F(FileUtilsTree, CreateDirectoryIsTrueWhenTheDirectoryExistsAfterwards)
{
    EXPECT_TRUE(createDirectory(directory.path() + "fresh"));
    EXPECT_TRUE(std::filesystem::is_directory(directory.path() + "fresh"));
    EXPECT_TRUE(createDirectory(directory.path() + "fresh"));
    EXPECT_FALSE(createDirectory(directory.path() + "missing/child"));
    EXPECT_FALSE(createDirectory(directory.path() + "a.png"));
}

TEST_F(FileUtilsTree, CreateDirectoryRecursiveMakesMissingParents)
{
    const std::string deep = directory.path() + "x/y/z/";
    EXPECT_TRUE(createDirectoryRecursive(deep + "f"));
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    // Unlike createDirectory, a repeated call returns false here, and so does a path without a
    // slash.
    EXPECT_FALSE(createDirectoryRecursive(deep + "f")) << "an existing directory is not created again";
    EXPECT_FALSE(createDirectoryRecursive("f"));
}

TEST(FileUtils, AvailableMemoryScalesWithTheUnit)
{
    const float bytes = mivom::getAvailableMemory(mivom::MemoryUnit::Byte);
    const float kilobytes = mivom::getAvailableMemory(mivom::MemoryUnit::KiloByte);
    EXPECT_GT(bytes, 0.0f);
    // The two calls sample memory at different moments, hence the 5% tolerance.
    EXPECT_NEAR(kilobytes, bytes / 1024.0f, bytes / 1024.0f * 0.05f);
}
