#pragma once

namespace quirlane::windows {

// From now on, a crash (an exception the system raises, such as an access violation, or an
// abort) puts the console back as the player had it before the program dies as it would have;
// and when the C++ runtime gives up on the program (a throw that finds no memory left even for
// its exception) the console is put back and the program ends with a message that begins with
// "quirlane:" and status 1, instead of aborting.
void installCrashHandlers();

}  // namespace quirlane::windows
