#include "posix/posix_file.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "support/temporary_directory.h"
#include "support/working_directory.h"

namespace quirlane::posix {
namespace {

using console::ErrorNumber;
namespace fs = std::filesystem;

TEST(ErrorNumberFor, MapsEachFailureOfTheFileSystem) {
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
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<console::InputFile>>(opened));
    auto& file = *std::get<std::unique_ptr<console::InputFile>>(opened);

    std::array<std::uint8_t, 4> buffer{};
    EXPECT_EQ(std::get<std::size_t>(file.readAt(8, buffer)), 2u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 2), "89");
    EXPECT_EQ(std::get<std::size_t>(file.readAt(3, buffer)), 4u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "3456");
    EXPECT_EQ(std::get<std::size_t>(file.readAt(10, buffer)), 0u);
}

// The installed data is a file system of its own: its names lead into its folder, never into
// the current directory.
TEST(PosixFileSystem, GivenAFolderOpensNamesInThatFolder) {
    testing::TemporaryDirectory current;
    testing::TemporaryDirectory installed;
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
    std::filesystem::remove(installed.path() / "list.qrl");
    EXPECT_EQ(std::get<ErrorNumber>(fileSystem.openForReading("list.qrl")),
              ErrorNumber::fileNotFound);
}

// A list's name swapped again and again, between a regular file and a link to a FIFO, while the
// game opens it: the FIFO is never opened, as the system's notice of each open of it tells. An
// open between a check of the name and a look at the file opened would open it now and then, and
// an open of a device can have effects of its own.
TEST(PosixFileSystem, NeverOpensAFifoSwappedInForTheFile) {
    const testing::TemporaryDirectory folder;
    const fs::path words = folder.writeFile("words", "words\n");
    const fs::path fifo = folder.path() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int notices = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(notices, 0);
    ASSERT_GE(inotify_add_watch(notices, fifo.c_str(), IN_OPEN), 0);

    const fs::path list = folder.path() / "list.qrl";
    std::atomic<bool> done = false;
    std::thread swapper([&] {
        const fs::path next = folder.path() / "next";
        for (bool toFifo = true; !done; toFifo = !toFifo) {
            if (toFifo) {
                fs::create_symlink(fifo, next);
            } else {
                fs::create_hard_link(words, next);
            }
            fs::rename(next, list);
        }
    });
    PosixFileSystem fileSystem(folder.path().string());
    int opened = 0;
    for (int attempt = 0; attempt < 20000; ++attempt) {
        const auto file = fileSystem.openForReading("list.qrl");
        opened += std::holds_alternative<std::unique_ptr<console::InputFile>>(file) ? 1 : 0;
    }
    done = true;
    swapper.join();

    std::array<char, 4096> notice{};
    EXPECT_LT(read(notices, notice.data(), notice.size()), 0) << "the FIFO was opened";
    EXPECT_EQ(errno, EAGAIN);
    EXPECT_GT(opened, 0) << "the regular file was never opened";
    close(notices);
}

// The installed data's file system asked for a list.qrl that a change made to the list, a file of
// the player's of mode 0644, to the folder that holds it, of mode 0755, or to the folder above,
// where the checks start, as share/ above share/quirlane. A case that gives a
// file to another user, which takes root, has a name that ends in OfAnotherUser
// (tests/CMakeLists.txt).
struct OwnersFilesCase {
    const char* name;
    std::function<void(const fs::path& folder, const fs::path& list)> change;  // folder/list
    std::optional<ErrorNumber> failure;  // nothing: the list is opened
};

void PrintTo(const OwnersFilesCase& c, std::ostream* out) {
    *out << c.name;
}

class OwnersFiles : public ::testing::TestWithParam<OwnersFilesCase> {};

// Only a file that nobody but root and the player can have put there is opened; any other is
// missing, so that the game goes on as when there is none. The current directory's file system
// opens every one of them that is a file.
TEST_P(OwnersFiles, OpensOnlyAFileThatNobodyElseCanHavePutThere) {
    const OwnersFilesCase& c = GetParam();
    testing::TemporaryDirectory top;
    const fs::path folder = top.path() / "quirlane";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms(0755));
    const fs::path list = folder / "list.qrl";
    std::ofstream(list, std::ios::binary) << " header\r\n";
    fs::permissions(list, fs::perms(0644));
    c.change(folder, list);

    const auto opened =
        PosixFileSystem::ownersFolder(top.path().string(), "quirlane").openForReading("list.qrl");
    if (c.failure) {
        ASSERT_TRUE(std::holds_alternative<ErrorNumber>(opened));
        EXPECT_EQ(std::get<ErrorNumber>(opened), *c.failure);
    } else {
        EXPECT_TRUE(std::holds_alternative<std::unique_ptr<console::InputFile>>(opened));
    }
    const auto openedAnyway = PosixFileSystem(folder.string()).openForReading("list.qrl");
    EXPECT_EQ(std::holds_alternative<ErrorNumber>(openedAnyway), fs::is_directory(list));
    // So that the folders can be emptied and removed.
    fs::permissions(top.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
}

// The user nobody is, on most systems.
constexpr uid_t otherUser = 65534;

const OwnersFilesCase ownersFilesCases[] = {
    {"AsInstalled", [](const fs::path&, const fs::path&) {}, std::nullopt},
    {"FolderWritableByItsGroup",
     [](const fs::path& folder, const fs::path&) { fs::permissions(folder, fs::perms(0775)); },
     std::nullopt},
    {"FileWritableByItsGroup",
     [](const fs::path&, const fs::path& list) { fs::permissions(list, fs::perms(0664)); },
     std::nullopt},
    // The folder's names are looked up, its list never read.
    {"FolderThatCannotBeListed",
     [](const fs::path& folder, const fs::path&) { fs::permissions(folder, fs::perms(0311)); },
     std::nullopt},
    {"FolderWritableByAll",
     [](const fs::path& folder, const fs::path&) { fs::permissions(folder, fs::perms(0757)); },
     ErrorNumber::fileNotFound},
    {"FolderAboveWritableByAll",
     [](const fs::path& folder, const fs::path&) {
         fs::permissions(folder.parent_path(), fs::perms(0777));
     },
     ErrorNumber::fileNotFound},
    // A world-writable folder whose sticky bit keeps each user's names their own, as /tmp.
    {"FolderAboveStickyAndWritableByAll",
     [](const fs::path& folder, const fs::path&) {
         fs::permissions(folder.parent_path(), fs::perms(01777));
     },
     ErrorNumber::fileNotFound},
    {"FileWritableByAll",
     [](const fs::path&, const fs::path& list) { fs::permissions(list, fs::perms(0646)); },
     ErrorNumber::fileNotFound},
    // The file checked is the one the link leads to, which anyone could have changed.
    {"LinkToAFileWritableByAll",
     [](const fs::path& folder, const fs::path& list) {
         const fs::path target = folder.parent_path() / "planted";
         fs::rename(list, target);
         fs::permissions(target, fs::perms(0666));
         fs::create_symlink(target, list);
     },
     ErrorNumber::fileNotFound},
    // A folder of that name is a list the game cannot read, when it is the owners' own.
    {"ListIsAFolder",
     [](const fs::path&, const fs::path& list) {
         fs::remove(list);
         fs::create_directory(list);
         fs::permissions(list, fs::perms(0755));
     },
     ErrorNumber::accessDenied},
    {"ListIsAFolderWritableByAll",
     [](const fs::path&, const fs::path& list) {
         fs::remove(list);
         fs::create_directory(list);
         fs::permissions(list, fs::perms(0777));
     },
     ErrorNumber::fileNotFound},
    {"FolderAboveOfAnotherUser",
     [](const fs::path& folder, const fs::path&) {
         ASSERT_EQ(chown(folder.parent_path().c_str(), otherUser, static_cast<gid_t>(-1)), 0);
     },
     ErrorNumber::fileNotFound},
    {"FolderOfAnotherUser",
     [](const fs::path& folder, const fs::path&) {
         ASSERT_EQ(chown(folder.c_str(), otherUser, static_cast<gid_t>(-1)), 0);
     },
     ErrorNumber::fileNotFound},
    {"FileOfAnotherUser",
     [](const fs::path&, const fs::path& list) {
         ASSERT_EQ(chown(list.c_str(), otherUser, static_cast<gid_t>(-1)), 0);
     },
     ErrorNumber::fileNotFound},
};

INSTANTIATE_TEST_SUITE_P(Cases, OwnersFiles, ::testing::ValuesIn(ownersFilesCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace quirlane::posix
