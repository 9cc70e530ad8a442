#include "posix/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <variant>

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

// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

int openAt(int folder, const char* name, int flags) {
    int fd = -1;
    do {
        fd = ::openat(folder, name, flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// `name` in `folder` (or AT_FDCWD) found, and the file it names, through a link as the link is
// at this moment, held from then on, whatever is put in its place: a descriptor of the path
// alone (O_PATH), which only finds the file, and never opens it as a device or a FIFO would be.
std::variant<Descriptor, ErrorNumber> locate(int folder, const std::string& name, int flags = 0) {
    const int fd = openAt(folder, name.c_str(), O_PATH | O_CLOEXEC | flags);
    if (fd < 0) {
        return errorNumberFor(errno);
    }
    return Descriptor(fd);
}

// Whether a file or folder of status `status` can only have been put there by root or by the
// player: owned by either, and not writable by every user.
bool isOwnersOwn(const struct stat& status) {
    return (status.st_uid == 0 || status.st_uid == ::getuid()) && (status.st_mode & S_IWOTH) == 0;
}

// Why the file held by `located` cannot be read, if it cannot: its status cannot be read, it is
// not the owners' own where only theirs is read (it is then missing), or it is not a regular
// file.
std::optional<ErrorNumber> refusalOf(const Descriptor& located, bool ownersOnly) {
    struct stat status {};
    if (::fstat(located.get(), &status) != 0) {
        return errorNumberFor(errno);
    }
    if (ownersOnly && !isOwnersOwn(status)) {
        return ErrorNumber::fileNotFound;
    }
    if (!S_ISREG(status.st_mode)) {
        return ErrorNumber::accessDenied;
    }
    return std::nullopt;
}

// Whether `a` and `b` are the same file.
bool sameFile(int a, int b) {
    struct stat first {};
    struct stat second {};
    return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// The regular file `located` holds, opened for reading: through /proc's name for the
// descriptor, which leads to that very file and to no other put in its place since. Where that
// fails (a system without /proc, the browser's file system, or a file the player may not read),
// the name is opened again and must still lead to the file that was checked; O_NONBLOCK keeps an
// open that finds a FIFO there from waiting. A regular file reads the same with or without it.
std::variant<std::unique_ptr<console::InputFile>, ErrorNumber> openLocated(
    Descriptor located, int folder, const std::string& name) {
    constexpr int reading = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const std::string ownName = "/proc/self/fd/" + std::to_string(located.get());
    Descriptor opened(openAt(AT_FDCWD, ownName.c_str(), reading));
    if (opened.get() < 0) {
        Descriptor again(openAt(folder, name.c_str(), reading));
        if (again.get() < 0) {
            return errorNumberFor(errno);
        }
        if (!sameFile(again.get(), located.get())) {
            return ErrorNumber::fileNotFound;
        }
        opened = std::move(again);
    }
    std::unique_ptr<console::InputFile> file(new (std::nothrow) PosixInputFile(opened.get()));
    if (!file) {
        return ErrorNumber::outOfMemory;
    }
    opened.release();
    return file;
}

// Opens the regular file `name`, relative to the folder held as `folder` (or AT_FDCWD), only the
// owners' own with `ownersOnly`.
std::variant<std::unique_ptr<console::InputFile>, ErrorNumber> openRegularFile(
    int folder, const std::string& name, bool ownersOnly) {
    auto located = locate(folder, name);
    if (const ErrorNumber* failure = std::get_if<ErrorNumber>(&located)) {
        return *failure;
    }
    Descriptor& file = std::get<Descriptor>(located);
    if (const auto refused = refusalOf(file, ownersOnly)) {
        return *refused;
    }
    return openLocated(std::move(file), folder, name);
}

// The folder `name` in `folder` (or AT_FDCWD), held if it is the owners' own. Its names are
// looked up, its list never read: a folder that cannot be listed is fine.
std::variant<Descriptor, ErrorNumber> ownersFolderAt(int folder, const std::string& name) {
    auto located = locate(folder, name, O_DIRECTORY);
    if (const Descriptor* held = std::get_if<Descriptor>(&located)) {
        struct stat status {};
        if (::fstat(held->get(), &status) != 0) {
            return errorNumberFor(errno);
        }
        if (!isOwnersOwn(status)) {
            return ErrorNumber::fileNotFound;
        }
    }
    return located;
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

PosixFileSystem PosixFileSystem::ownersFolder(const std::string& top, const std::string& below) {
    PosixFileSystem fileSystem(below.empty() ? top : top + "/" + below);
    fileSystem.ownersOnly_ = true;
    fileSystem.top_ = top;
    for (const std::filesystem::path& name : std::filesystem::path(below)) {
        if (!name.empty()) {
            fileSystem.below_.push_back(name.string());
        }
    }
    return fileSystem;
}

std::variant<std::unique_ptr<console::InputFile>, ErrorNumber> PosixFileSystem::openForReading(
    const std::string& relativeName) {
    if (!ownersOnly_) {
        return openRegularFile(
            AT_FDCWD, folder_.empty() ? relativeName : folder_ + "/" + relativeName, false);
    }
    // Each folder is checked on a descriptor of its own, and the next one looked up in that very
    // folder: a folder put in its place after the check is never read from.
    auto folder = ownersFolderAt(AT_FDCWD, top_);
    for (const std::string& name : below_) {
        if (!std::holds_alternative<Descriptor>(folder)) {
            break;
        }
        folder = ownersFolderAt(std::get<Descriptor>(folder).get(), name);
    }
    if (const ErrorNumber* failure = std::get_if<ErrorNumber>(&folder)) {
        return *failure;
    }
    return openRegularFile(std::get<Descriptor>(folder).get(), relativeName, true);
}

}  // namespace quirlane::posix
