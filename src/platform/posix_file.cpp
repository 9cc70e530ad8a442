#include "platform/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <optional>

namespace quirlane::platform {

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

// Why a file whose status was read with result `statResult` cannot be opened, if it cannot:
// its status could not be read, or it is not a regular file.
std::optional<ErrorNumber> refusalOf(int statResult, const struct stat& status) {
    if (statResult != 0) {
        return errorNumberFor(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return ErrorNumber::accessDenied;
    }
    return std::nullopt;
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
    const std::string name = folder_.empty() ? relativeName : folder_ + "/" + relativeName;
    // Anything but a regular file is refused before it is opened: opening a device can have
    // effects of its own, and opening a FIFO with no writer waits.
    struct stat status {};
    if (const auto refused = refusalOf(::stat(name.c_str(), &status), status)) {
        return *refused;
    }
    // The name may have been replaced since: O_NONBLOCK keeps the open from waiting, and the
    // file is checked again once open. A regular file reads the same with or without it.
    int fd = -1;
    do {
        fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return errorNumberFor(errno);
    }
    std::unique_ptr<console::InputFile> file(new (std::nothrow) PosixInputFile(fd));
    if (!file) {
        ::close(fd);
        return ErrorNumber::outOfMemory;
    }
    if (const auto refused = refusalOf(::fstat(fd, &status), status)) {
        return *refused;
    }
    return file;
}

}  // namespace quirlane::platform
