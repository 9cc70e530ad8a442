#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "console/text_file_reader.h"
#include "posix/posix_file.h"
#include "support/raised_error.h"
#include "support/temporary_directory.h"
#include "support/working_directory.h"

// The text-file reader over what only POSIX has: FIFOs and devices among the files, links that
// lead nowhere, names whose case tells them apart, and files their mode keeps from the reader.
namespace quirlane::console {
namespace {

using testing::raisedBy;
using testing::RaisedError;

// POSIX's file system in a fresh folder that is the current directory, with an installed copy's
// folder beside it.
class TextFileReadingOnPosix : public ::testing::Test {
protected:
    testing::TemporaryDirectory folder;
    testing::WorkingDirectory inFolder{folder.path()};
    posix::PosixFileSystem fileSystem;
    TextFileReader reader{fileSystem};
    testing::TemporaryDirectory installation;
    posix::PosixFileSystem installed{installation.path().string()};
    TextFileReader withInstalledCopy{fileSystem, &installed};
};

TEST_F(TextFileReadingOnPosix, FifoAndDeviceAreAccessDenied) {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    // With no writer, opening a FIFO for reading would wait for ever.
    for (const char* name : {"pipe", "/dev/null"}) {
        EXPECT_EQ(raisedBy([&] { reader.openForInput(name, 1); }),
                  (RaisedError{ErrorNumber::accessDenied, ErrorPosition::openFile}))
            << name;
    }
}

TEST_F(TextFileReadingOnPosix, LinkToNothingHereFindsNoFileAndTheInstalledListIsRead) {
    std::filesystem::create_symlink(folder.path() / "nothing", folder.path() / "list.qrl");
    installation.writeFile("list.qrl", "installed list.qrl\r\n");
    withInstalledCopy.openForInput("list.qrl", 1);
    EXPECT_EQ(withInstalledCopy.readLine(1), "installed list.qrl");
}

TEST_F(TextFileReadingOnPosix, InstalledListInCapitalsIsNotLookedFor) {
    installation.writeFile("LIST.QRL", "installed LIST.QRL\r\n");
    EXPECT_EQ(raisedBy([&] { withInstalledCopy.openForInput("list.qrl", 1); }),
              (RaisedError{ErrorNumber::fileNotFound, ErrorPosition::openFile}));
}

// The error number that opening `name` raises, 0 for none. Root reads every file, so as root
// the file is opened by the user nobody, in a child that gives up root for good; the child's
// exit status carries the number.
int openingError(TextFileReader& reader, const char* name) {
    const auto open = [&] {
        try {
            reader.openForInput(name, 1);
        } catch (const ProgramError& error) {
            return static_cast<int>(error.number());
        }
        return 0;
    };
    if (geteuid() != 0) {
        return open();
    }
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) {
        ADD_FAILURE() << "no user nobody to read as";
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        const bool dropped = setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 &&
                             setuid(nobody->pw_uid) == 0;
        _exit(dropped ? open() : 255);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        ADD_FAILURE() << "the child that opens the file as nobody did not end normally";
        return -1;
    }
    return WEXITSTATUS(status);
}

TEST_F(TextFileReadingOnPosix, UnreadableFileIsAccessDenied) {
    folder.writeFile("list.qrl", "abc");
    ASSERT_EQ(chmod("list.qrl", 0), 0);
    // The folder itself stays open to the user who reads, so that only the file refuses it.
    ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
    EXPECT_EQ(openingError(reader, "list.qrl"), static_cast<int>(ErrorNumber::accessDenied));
}

}  // namespace
}  // namespace quirlane::console
