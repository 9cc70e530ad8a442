#pragma once

#include "console/error_number.h"
#include "console/file_system.h"

namespace quirlane::platform {

// The error number a failure of opening or reading a file maps to, from its errno.
console::ErrorNumber errorNumberFor(int errnoValue);

// The POSIX file system. Only regular files are opened: a directory, a FIFO or a device is
// refused without being opened.
class PosixFileSystem final : public console::FileSystem {
public:
    std::variant<std::unique_ptr<console::InputFile>, console::ErrorNumber> openForReading(
        const std::string& name) override;
};

}  // namespace quirlane::platform
