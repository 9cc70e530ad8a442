#pragma once

#include <string>
#include <vector>

#include "console/error_number.h"
#include "console/file_system.h"

namespace quirlane::posix {

// The error number a failure of opening or reading a file maps to, from its errno.
console::ErrorNumber errorNumberFor(int errnoValue);

// The POSIX file system. Only regular files are opened: a directory, a FIFO or a device is
// refused without ever being opened, even when its name is swapped for a link to one while the
// file is looked up, and nothing is read before the file is checked.
class PosixFileSystem final : public console::FileSystem {
public:
    // Names relative to the current directory, or to `folder` when one is given: any file, the
    // player's to choose.
    PosixFileSystem() = default;
    explicit PosixFileSystem(std::string folder) : folder_(std::move(folder)) {}

    // Names in the folder `below` (one name or several, as "locale/fr/LC_MESSAGES") reached from
    // `top`, such as the folder the game's data was installed in, whose files only root or the
    // player can have put there: `top`, each folder on the way down and the file itself are owned
    // by root or by the player and writable by not every user, or the file is missing as far as
    // the program is concerned. A folder writable by its group is still trusted, as a
    // user-private group's umask makes them.
    static PosixFileSystem ownersFolder(const std::string& top, const std::string& below);

    std::variant<std::unique_ptr<console::InputFile>, console::ErrorNumber> openForReading(
        const std::string& name) override;

    // The folder names are relative to; empty for the current directory.
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    bool ownersOnly_ = false;
    std::string top_;                 // with ownersOnly_: where the checks start
    std::vector<std::string> below_;  // and the folders they go down through
};

}  // namespace quirlane::posix
