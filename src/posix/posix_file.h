#pragma once

#include <string>
#include <utility>

#include "console/error_number.h"
#include "console/file_system.h"

namespace quirlane::posix {

// The error number a failure of opening or reading a file maps to, from its errno.
console::ErrorNumber errorNumberFor(int errnoValue);

// Which files a file system opens, by who may have put them there.
enum class Trust {
    // Any file: the current directory's, which the player chose.
    anyFile,
    // Only a file that is itself, and whose folder is, owned by root or by the player and writable
    // by not every user: nobody else can have put it there, nor replaced it. Any other file is
    // missing as far as the program is concerned.
    ownersFiles,
};

// The POSIX file system. Names are relative to the current directory, or to `folder` when one is
// given, such as the folder the game's data was installed in. Only regular files are opened: a
// directory, a FIFO or a device is refused without being opened.
class PosixFileSystem final : public console::FileSystem {
public:
    PosixFileSystem() = default;
    explicit PosixFileSystem(std::string folder, Trust trust = Trust::anyFile)
        : folder_(std::move(folder)), trust_(trust) {}

    std::variant<std::unique_ptr<console::InputFile>, console::ErrorNumber> openForReading(
        const std::string& name) override;

    const std::string& folder() const { return folder_; }

private:
    std::string folder_;  // empty: the current directory
    Trust trust_ = Trust::anyFile;
};

}  // namespace quirlane::posix
