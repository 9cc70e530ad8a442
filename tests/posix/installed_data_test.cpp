/*
 * Checks how the data folder is derived from the program's path: folderFrom on made-up paths, then
 * installedDataFolder on the running test executable.
 */
#include "posix/installed_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace quirlane::posix {
namespace {

// The paths need not exist: the relative path is appended to everything up to the last slash, and
// ".." stays as written. "/quirlane" thus gives "/" and then "../share/quirlane", while a program
// name without a slash has no folder to start from.
TEST(FolderFrom, LeadsFromTheProgramsFolder) {
    struct FolderCase {
        const char* program;
        const char* relativePath;
        std::optional<std::string> folder;
    };
    const FolderCase cases[] = {
        {"/home/ana/.local/bin/quirlane", "../share/quirlane",
         "/home/ana/.local/bin/../share/quirlane"},
        {"/usr/games/quirlane", "../share/games/quirlane", "/usr/games/../share/games/quirlane"},
        {"/quirlane", "../share/quirlane", "/../share/quirlane"},
        // Data installed beside the program.
        {"/opt/quirlane/quirlane", "", "/opt/quirlane/"},
        {"quirlane", "../share/quirlane", std::nullopt},
    };
    for (const FolderCase& c : cases) {
        EXPECT_EQ(folderFrom(c.program, c.relativePath), c.folder) << c.program;
    }
}

// The way to the data is relative to where this program's own file lies, whatever the current
// directory.
TEST(InstalledDataFolder, IsFoundFromTheProgramsOwnFolder) {
    // The added slash makes the prefix end at a folder's boundary, so that /a/bin does not match
    // /a/binary.
    const std::string ownFolder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    const std::optional<InstalledFolder> installed = installedDataFolder();
    ASSERT_TRUE(installed.has_value());
    const std::optional<std::string> folder = installed->path();
    EXPECT_EQ(folder->substr(0, ownFolder.size()), ownFolder);
    // A slash here would mean that an absolute path had been appended.
    EXPECT_FALSE(folder->substr(ownFolder.size()).starts_with('/')) << *folder;
}

}  // namespace
}  // namespace quirlane::posix
