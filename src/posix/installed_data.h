#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "posix/posix_file.h"

namespace quirlane::posix {

// A folder of the installation, found from the game's own file: the installation keeps its
// folders at a fixed distance from the program's, whatever its prefix. It is trusted from `top`,
// the installation's share/, down through the folders of `below`.
struct InstalledFolder {
    std::string top;
    std::string below;

    std::string path() const { return below.empty() ? top : top + "/" + below; }
    // The files in `path()/further` that only root or the player can have put there.
    PosixFileSystem ownersFiles(std::string_view further = {}) const;
};

// The folder the game's data (its word list) was installed in. Nothing when the game cannot
// tell where its own file is. A game that was never installed gets a folder that does not exist.
std::optional<InstalledFolder> installedDataFolder();

// The files installed with the game, in installedDataFolder(): only those that root or the player
// put there, which nobody else can have replaced (PosixFileSystem::ownersFolder). Any other, such
// as a list that anyone could plant beside a copy of the game in a shared folder, is missing.
// Nothing when the game cannot tell where its own file is.
std::optional<PosixFileSystem> installedData();

// The folder the game's message catalogues were installed in (share/locale), found the same way.
std::optional<InstalledFolder> installedLocaleFolder();

// The folder `relativePath` leads to from the folder that holds `program`, an absolute path;
// nothing when `program` holds no folder.
std::optional<std::string> folderFrom(std::string_view program, std::string_view relativePath);

}  // namespace quirlane::posix
