#pragma once

namespace quirlane::posix {

// From now on, when the C++ runtime gives up on the program (a throw that finds no memory left
// even for its exception, as when memory runs out before the game starts), the terminal is
// restored as after a crash and the program ends with a message that begins with "quirlane:"
// and status 1, instead of aborting.
void installTerminateHandler();

}  // namespace quirlane::posix
