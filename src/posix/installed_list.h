#pragma once

#include <optional>
#include <string>

namespace quirlane::posix {

// The installed word list, as a path without its "..": where the help says to look. Nothing when
// the game has no such file to fall back on: it was never installed, the list was removed since,
// it is not one the game trusts, or the game cannot tell where its own file is. Anything else of
// that name is the game's to read, even a folder, which the game then reports as a list it cannot
// read.
std::optional<std::string> installedListPath();

}  // namespace quirlane::posix
