#pragma once

#include <string>
#include <utility>

#include "console/error_number.h"
#include "console/file_system.h"

namespace quirlane::platform {

// The error number a failure of opening or reading a file maps to, from its errno.
console::ErrorNumber errorNumberFor(int errnoValue);

// The POSIX file system. Names are relative to the current directory, or to `folder` when one is
// given, such as the folder the game's data was installed in. Only regular files are opened: a
// directory, a FIFO or a device is refused without being opened.
class PosixFileSystem final : public console::FileSystem {
public:
    PosixFileSystem() = default;
    explicit PosixFileSystem(std::string folder) : folder_(std::move(folder)) {}

    std::variant<std::unique_ptr<console::InputFile>, console::ErrorNumber> openForReading(
        const std::string& name) override;

private:
    std::string folder_;  // empty: the current directory
};

}  // namespace quirlane::platform
