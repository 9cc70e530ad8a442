#pragma once

namespace quirlane::platform {

// What made the C++ runtime give up on the program, for the line it ends with: the message of
// the exception in flight, "out of memory" when that is what ran out (or when no exception is in
// flight, as when a throw found no memory even for its exception), or "an unexpected failure"
// for an exception of no known kind. Called from a terminate handler.
const char* terminationCause();

}  // namespace quirlane::platform
