/*
 * Checks how errno values become the console's error numbers, and reads real files in temporary
 * folders through PosixFileSystem. Opening gives a variant, either the open file or an error
 * number, and reading gives a byte count in the same manner. The tests therefore pick the
 * alternative they expect before they use it.
 */
#include "platform/posix_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <string>

#include "support/temporary_directory.h"
#include "support/working_directory.h"

namespace quirlane::platform {
namespace {

using console::ErrorNumber;

TEST(ErrorNumberFor, MapsEachFailureOfTheFileSystem) {
    // Several errno values share a number: ENOTDIR, ELOOP and ENAMETOOLONG all give pathNotFound.
    const std::pair<int, ErrorNumber> cases[] = {
        {ENOENT, ErrorNumber::fileNotFound},       {ENOTDIR, ErrorNumber::pathNotFound},
        {EMFILE, ErrorNumber::tooManyFiles},       {ENFILE, ErrorNumber::tooManyFiles},
        {EACCES, ErrorNumber::accessDenied},       {EPERM, ErrorNumber::accessDenied},
        {EISDIR, ErrorNumber::accessDenied},       {ENOMEM, ErrorNumber::outOfMemory},
        {EROFS, ErrorNumber::fileLocked},          {ETXTBSY, ErrorNumber::fileLocked},
        {ENXIO, ErrorNumber::unknownDevice},       {ENODEV, ErrorNumber::unknownDevice},
        {EIO, ErrorNumber::mediumError},           {EBADF, ErrorNumber::badFileCall},
        {EINVAL, ErrorNumber::badFileCall},        {ELOOP, ErrorNumber::pathNotFound},
        {ENAMETOOLONG, ErrorNumber::pathNotFound}, {EOVERFLOW, ErrorNumber::accessDenied},
    };
    for (const auto& [errnoValue, number] : cases) {
        EXPECT_EQ(errorNumberFor(errnoValue), number) << "errno " << errnoValue;
    }
}

TEST(PosixFileSystem, ReadsARegularFileFromAnyOffset) {
    testing::TemporaryDirectory folder;
    const auto path = folder.writeFile("data", "0123456789");
    PosixFileSystem fileSystem;
    auto opened = fileSystem.openForReading(path.string());
    // This must stop the test, since std::get throws on the other alternative. The reference below
    // is good only while `opened` lives.
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<console::InputFile>>(opened));
    auto& file = *std::get<std::unique_ptr<console::InputFile>>(opened);

    std::array<std::uint8_t, 4> buffer{};
    // Only 2 of the file's 10 bytes lie past offset 8, so the count, not the buffer's size, tells
    // how much was read.
    EXPECT_EQ(std::get<std::size_t>(file.readAt(8, buffer)), 2u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 2), "89");
    // Going back to 3 shows that a read starts at its own offset, not where the last one ended.
    EXPECT_EQ(std::get<std::size_t>(file.readAt(3, buffer)), 4u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "3456");
    // Offset 10 is the end of the file, which is a count of zero and not an error.
    EXPECT_EQ(std::get<std::size_t>(file.readAt(10, buffer)), 0u);
}

// The installed data is a file system of its own: its names lead into its folder, never into
// the current directory.
TEST(PosixFileSystem, GivenAFolderOpensNamesInThatFolder) {
    testing::TemporaryDirectory current;
    testing::TemporaryDirectory installed;
    // Both folders hold the same name, so the text read tells which file was opened.
    current.writeFile("list.qrl", "current");
    installed.writeFile("list.qrl", "installed");
    testing::WorkingDirectory inCurrent(current.path());
    PosixFileSystem fileSystem(installed.path().string());

    auto opened = fileSystem.openForReading("list.qrl");
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<console::InputFile>>(opened));
    std::array<std::uint8_t, 16> buffer{};
    const auto count = std::get<std::size_t>(
        std::get<std::unique_ptr<console::InputFile>>(opened)->readAt(0, buffer));
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count)),
              "installed");
    // The current directory still has its list.qrl, so fileNotFound shows that the name does not
    // fall back to it.
    std::filesystem::remove(installed.path() / "list.qrl");
    EXPECT_EQ(std::get<ErrorNumber>(fileSystem.openForReading("list.qrl")),
              ErrorNumber::fileNotFound);
}

}  // namespace
}  // namespace quirlane::platform
