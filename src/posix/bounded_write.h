#pragma once

#include <sys/types.h>

#include <chrono>
#include <string_view>

namespace quirlane::posix {

// Writes to `fd` what it takes of `bytes` at once, without waiting for room, and returns how many
// bytes it took, or -1 with errno set (EAGAIN when it took none). Safe in a signal handler: it
// calls only fcntl and write. The descriptor's mode is shared with whoever else uses the terminal,
// the shell among them: it is put back before this returns.
ssize_t writeWithoutWaiting(int fd, std::string_view bytes);

// Writes all of `bytes` to `fd` as it makes room for them, until `deadline`: true when everything
// went, false when the deadline came first or the write failed.
bool writeBefore(int fd, std::string_view bytes, std::chrono::steady_clock::time_point deadline);

}  // namespace quirlane::posix
