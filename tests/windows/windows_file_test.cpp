#include "windows/windows_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "support/temporary_directory.h"
#include "support/working_directory.h"

namespace quirlane::windows {
namespace {

using console::ErrorNumber;
namespace fs = std::filesystem;

// The UTF-8 bytes the game names a file by.
std::string bytesOf(std::u8string_view text) {
    return {text.begin(), text.end()};
}

std::string utf8Of(const fs::path& path) {
    return bytesOf(path.u8string());
}

void writeBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + utf8Of(path));
    }
}

// Every byte of the file from `offset` on, read a few at a time, or the first failure.
std::variant<std::string, ErrorNumber> bytesFrom(console::InputFile& file, std::uint64_t offset) {
    std::string bytes;
    std::array<std::uint8_t, 3> piece{};
    for (;;) {
        const auto read = file.readAt(offset + bytes.size(), piece);
        if (std::holds_alternative<ErrorNumber>(read)) {
            return std::get<ErrorNumber>(read);
        }
        const std::size_t count = std::get<std::size_t>(read);
        if (count == 0) {
            return bytes;
        }
        bytes.append(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(count));
    }
}

// What stands in the folder under the case's name before it is opened.
enum class Made { nothing, file, folder };

struct OpeningCase {
    const char* name;
    std::u8string_view made;  // made through std::filesystem, as Windows stores names: UTF-16
    Made kind;
    std::string_view contents;
    std::u8string_view opened;  // handed to WindowsFileSystem in UTF-8
    std::uint64_t offset;
    std::variant<std::string, ErrorNumber> outcome;  // the bytes from the offset on, or the failure
};

void PrintTo(const OpeningCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowsFileOpening : public ::testing::TestWithParam<OpeningCase> {};

// Each case in a fresh folder, given to the file system as the folder its names are relative to.
TEST_P(WindowsFileOpening, ReadsTheFileFromTheOffsetOrGivesTheFailuresNumber) {
    const OpeningCase& c = GetParam();
    const testing::TemporaryDirectory folder;
    const fs::path made = folder.path() / fs::path(c.made);
    if (c.kind == Made::file) {
        writeBytes(made, c.contents);
    } else if (c.kind == Made::folder) {
        fs::create_directory(made);
    }
    WindowsFileSystem fileSystem(utf8Of(folder.path()));
    auto opened = fileSystem.openForReading(bytesOf(c.opened));
    std::variant<std::string, ErrorNumber> outcome;
    if (std::holds_alternative<ErrorNumber>(opened)) {
        outcome = std::get<ErrorNumber>(opened);
    } else {
        outcome = bytesFrom(*std::get<std::unique_ptr<console::InputFile>>(opened), c.offset);
    }
    EXPECT_EQ(outcome, c.outcome);
}

const OpeningCase openingCases[] = {
    {"ReadWhole", u8"list.qrl", Made::file, "0123456789", u8"list.qrl", 0, "0123456789"},
    {"ReadFromAnOffset", u8"list.qrl", Made::file, "0123456789", u8"list.qrl", 7, "789"},
    {"ReadFromTheEnd", u8"list.qrl", Made::file, "0123456789", u8"list.qrl", 10, ""},
    {"ReadFromPastTheEnd", u8"list.qrl", Made::file, "0123456789", u8"list.qrl", 4000, ""},
    {"EmptyFile", u8"list.qrl", Made::file, "", u8"list.qrl", 0, ""},
    {"ZeroAndCtrlZAreBytesLikeAnyOther", u8"list.qrl", Made::file,
     std::string_view("a\0\x1a\r\n", 5), u8"list.qrl", 0, std::string("a\0\x1a\r\n", 5)},
    {"AccentedName", u8"liste-\u00e9t\u00e9.qrl", Made::file, " \xe9t\xe9s\r\n",
     u8"liste-\u00e9t\u00e9.qrl", 0, " \xe9t\xe9s\r\n"},
    {"MissingFile", u8"other.qrl", Made::file, "abc", u8"list.qrl", 0, ErrorNumber::fileNotFound},
    {"Folder", u8"list.qrl", Made::folder, "", u8"list.qrl", 0, ErrorNumber::accessDenied},
    {"NameInAMissingFolder", u8"list.qrl", Made::file, "abc", u8"missing\\list.qrl", 0,
     ErrorNumber::pathNotFound},
    {"NameUnderAFile", u8"plain", Made::file, "abc", u8"plain\\list.qrl", 0,
     ErrorNumber::pathNotFound},
    // Windows' devices stand in every folder under their names; one is no file on a disk.
    {"Device", u8"list.qrl", Made::nothing, "", u8"NUL", 0, ErrorNumber::accessDenied},
};

INSTANTIATE_TEST_SUITE_P(Cases, WindowsFileOpening, ::testing::ValuesIn(openingCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The list beside the game is looked for in its folder, which may have accents of its own.
TEST(WindowsFileSystem, GivenAnAccentedFolderOpensNamesInThatFolder) {
    const testing::TemporaryDirectory current;
    const fs::path installed = current.path() / fs::path(u8"donn\u00e9es");
    fs::create_directory(installed);
    writeBytes(current.path() / "list.qrl", "current");
    writeBytes(installed / "list.qrl", "installed");
    const testing::WorkingDirectory inCurrent(current.path());
    WindowsFileSystem fileSystem(utf8Of(installed));
    auto opened = fileSystem.openForReading("list.qrl");
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<console::InputFile>>(opened));
    EXPECT_EQ(bytesFrom(*std::get<std::unique_ptr<console::InputFile>>(opened), 0),
              (std::variant<std::string, ErrorNumber>("installed")));
}

// A read says where it starts in 64 bits: one past 4 GiB reads there, not at the offset's low
// half. The file is sparse, so it takes no room.
TEST(WindowsFileSystem, ReadsPastFourGibibytesWhereTheOffsetSays) {
    const testing::TemporaryDirectory folder;
    const fs::path path = folder.path() / "large";
    constexpr std::uint64_t high = (std::uint64_t{1} << 32) + 5;
    {
        std::fstream out(path, std::ios::binary | std::ios::out | std::ios::trunc);
        out.seekp(5);
        out << "low";
        out.seekp(static_cast<std::streamoff>(high));
        out << "high";
        ASSERT_TRUE(out) << "cannot write a file past 4 GiB";
    }
    WindowsFileSystem fileSystem;
    auto opened = fileSystem.openForReading(utf8Of(path));
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<console::InputFile>>(opened));
    auto& file = *std::get<std::unique_ptr<console::InputFile>>(opened);
    // One read of five bytes at each place: the last four bytes of the file, and "low" with the
    // zeros the file holds after it.
    const std::pair<std::uint64_t, std::string> places[] = {{high, "high"},
                                                            {5, std::string("low\0\0", 5)}};
    for (const auto& [offset, bytes] : places) {
        std::array<std::uint8_t, 5> piece{};
        const auto read = file.readAt(offset, piece);
        ASSERT_TRUE(std::holds_alternative<std::size_t>(read)) << "at " << offset;
        const auto count = static_cast<std::ptrdiff_t>(std::get<std::size_t>(read));
        EXPECT_EQ(std::string(piece.begin(), piece.begin() + count), bytes) << "at " << offset;
    }
}

}  // namespace
}  // namespace quirlane::windows
