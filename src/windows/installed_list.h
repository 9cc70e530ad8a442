#pragma once

#include <optional>
#include <string>

#include "windows/windows_file.h"

namespace quirlane::windows {

// The folder that holds the game's own program, where its zip puts the list it ships with.
// Nothing when Windows cannot tell.
std::optional<std::string> programFolder();

// The files beside the game's program: the list installed with it, played when the folder the
// game is started in has none.
std::optional<WindowsFileSystem> installedData();

// The list installed with the game, beside its program: where the help says to look. Nothing
// when there is no such file.
std::optional<std::string> installedListPath();

}  // namespace quirlane::windows
