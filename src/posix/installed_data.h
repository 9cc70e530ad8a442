#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "posix/posix_file.h"

namespace quirlane::posix {

// The folder the game's data (its word list) was installed in, found from the game's own file:
// the installation keeps the two folders at a fixed distance from each other, whatever its
// prefix. Nothing when the game cannot tell where its own file is. A game that was never
// installed gets a folder that does not exist.
std::optional<std::string> installedDataFolder();

// The files installed with the game, in installedDataFolder(): only those that root or the player
// put there, which nobody else can have replaced (Trust::ownersFiles). Any other, such as a list
// that anyone could plant beside a copy of the game in a shared folder, is missing. Nothing when
// the game cannot tell where its own file is.
std::optional<PosixFileSystem> installedData();

// The folder the game's message catalogues were installed in (share/locale), found the same way.
std::optional<std::string> installedLocaleFolder();

// The folder `relativePath` leads to from the folder that holds `program`, an absolute path;
// nothing when `program` holds no folder.
std::optional<std::string> folderFrom(std::string_view program, std::string_view relativePath);

}  // namespace quirlane::posix
