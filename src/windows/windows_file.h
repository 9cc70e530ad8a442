#pragma once

#include <string>

#include "console/error_number.h"
#include "console/file_system.h"

namespace quirlane::windows {

// The Windows file system. Only files on a disk are read: a folder is refused as access denied,
// as Windows refuses to open it as a file, and a device or a pipe is refused once opened, before
// anything is read. Names are UTF-8, and go to Windows as UTF-16. Windows' errors are the game's
// error numbers as wincon/windows_errors.h maps them.
class WindowsFileSystem final : public console::FileSystem {
public:
    // Names relative to the current directory, or to `folder` when one is given.
    WindowsFileSystem() = default;
    explicit WindowsFileSystem(std::string folder) : folder_(std::move(folder)) {}

    std::variant<std::unique_ptr<console::InputFile>, console::ErrorNumber> openForReading(
        const std::string& name) override;

    // The folder names are relative to; empty for the current directory.
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};

}  // namespace quirlane::windows
