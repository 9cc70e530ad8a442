#include "posix/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <optional>

namespace quirlane::posix {

using console::ErrorNumber;

namespace {

class PosixInputFile final : public console::InputFile {
public:
    explicit PosixInputFile(int fd) : fd_(fd) {}
    ~PosixInputFile() override { ::close(fd_); }
    PosixInputFile(const PosixInputFile&) = delete;
    PosixInputFile& operator=(const PosixInputFile&) = delete;

    std::variant<std::size_t, ErrorNumber> readAt(std::uint64_t offset,
                                                  std::span<std::uint8_t> into) override {
        for (;;) {
            const ssize_t count =
                ::pread(fd_, into.data(), into.size(), static_cast<off_t>(offset));
            if (count >= 0) {
                return static_cast<std::size_t>(count);
            }
            if (errno != EINTR) {
                return errorNumberFor(errno);
            }
        }
    }

private:
    int fd_;
};

// Whether a file or folder of status `status` can only have been put there by root or by the
// player: owned by either, and not writable by every user. A folder writable by its group is
// still trusted, as a user-private group's umask makes them.
bool isOwnersOwn(const struct stat& status) {
    return (status.st_uid == 0 || status.st_uid == ::getuid()) && (status.st_mode & S_IWOTH) == 0;
}

// Why a file whose status was read with result `statResult` cannot be opened, if it cannot:
// its status could not be read, it is not the owners' own where only theirs is opened (it is then
// missing), or it is not a regular file.
std::optional<ErrorNumber> refusalOf(int statResult, const struct stat& status, Trust trust) {
    if (statResult != 0) {
        return errorNumberFor(errno);
    }
    if (trust == Trust::ownersFiles && !isOwnersOwn(status)) {
        return ErrorNumber::fileNotFound;
    }
    if (!S_ISREG(status.st_mode)) {
        return ErrorNumber::accessDenied;
    }
    return std::nullopt;
}

// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }

private:
    int fd_;
};

// Opens the regular file `name`, relative to the folder open as `folder` (or AT_FDCWD), with
// `trust`.
std::variant<std::unique_ptr<console::InputFile>, ErrorNumber> openRegularFile(
    int folder, const std::string& name, Trust trust) {
    // Anything but a regular file is refused before it is opened: opening a device can have
    // effects of its own, and opening a FIFO with no writer waits.
    struct stat status {};
    if (const auto refused =
            refusalOf(::fstatat(folder, name.c_str(), &status, 0), status, trust)) {
        return *refused;
    }
    // The name may have been replaced since: O_NONBLOCK keeps the open from waiting, and the
    // file actually opened is checked again. A regular file reads the same with or without it.
    int fd = -1;
    do {
        fd = ::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return errorNumberFor(errno);
    }
    std::unique_ptr<console::InputFile> file(new (std::nothrow) PosixInputFile(fd));
    if (!file) {
        ::close(fd);
        return ErrorNumber::outOfMemory;
    }
    if (const auto refused = refusalOf(::fstat(fd, &status), status, trust)) {
        return *refused;
    }
    return file;
}

}  // namespace

ErrorNumber errorNumberFor(int errnoValue) {
    switch (errnoValue) {
        case ENOENT:
            return ErrorNumber::fileNotFound;
        // The path leads to no file: a folder on the way is a file, links loop, or a name on the
        // way is too long.
        case ENOTDIR:
        case ELOOP:
        case ENAMETOOLONG:
            return ErrorNumber::pathNotFound;
        case EMFILE:
        case ENFILE:
            return ErrorNumber::tooManyFiles;
        case ENOMEM:
            return ErrorNumber::outOfMemory;
        case EROFS:
        case ETXTBSY:
            return ErrorNumber::fileLocked;
        case ENXIO:
        case ENODEV:
            return ErrorNumber::unknownDevice;
        case EIO:
            return ErrorNumber::mediumError;
        case EBADF:
        case EINVAL:
            return ErrorNumber::badFileCall;
        default:  // EACCES, EPERM, EISDIR and everything else
            return ErrorNumber::accessDenied;
    }
}

std::variant<std::unique_ptr<console::InputFile>, ErrorNumber> PosixFileSystem::openForReading(
    const std::string& relativeName) {
    if (trust_ == Trust::anyFile) {
        return openRegularFile(
            AT_FDCWD, folder_.empty() ? relativeName : folder_ + "/" + relativeName, trust_);
    }
    // The folder is checked on a descriptor of its own, and the file opened from that very
    // folder: a folder put in its place after the check is never read from. O_PATH, as only its
    // status is read and its names looked up, which a folder that cannot be listed allows too.
    int fd = -1;
    do {
        fd = ::open(folder_.empty() ? "." : folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return errorNumberFor(errno);
    }
    const Descriptor folder(fd);
    struct stat status {};
    if (::fstat(folder.get(), &status) != 0) {
        return errorNumberFor(errno);
    }
    if (!isOwnersOwn(status)) {
        return ErrorNumber::fileNotFound;
    }
    return openRegularFile(folder.get(), relativeName, trust_);
}

}  // namespace quirlane::posix
