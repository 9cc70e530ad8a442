#pragma once

namespace quirlane::windows {

// Throws std::system_error for the Win32 call that just failed: `cause`, what could not be done,
// with Windows' own error code for the reason. `cause` is a message of the program's, which the
// failure's line gives in the user's language.
[[noreturn]] void failWithLastError(const char* cause);

}  // namespace quirlane::windows
