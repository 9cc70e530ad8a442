#pragma once

#include "console/file_system.h"

namespace quirlane::platform {

// Whether the files installed with the game, `installed`, hold a word list where the help can
// say to look: looked for as the game looks for it, through the same file system, it is there
// unless it is missing or on a way that leads to no file. Anything else of that name is the
// game's to read, even a folder, which the game then reports as a list it cannot read.
bool holdsTheInstalledList(console::FileSystem& installed);

}  // namespace quirlane::platform
