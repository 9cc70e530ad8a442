/*
 * Writes to a descriptor that may stop taking output: one function makes a single attempt with
 * O_NONBLOCK set, the other repeats it on what is left and sleeps in poll between attempts.
 */
#include "posix/bounded_write.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace quirlane::posix {

ssize_t writeWithoutWaiting(int fd, std::string_view bytes) {
    const int mode = fcntl(fd, F_GETFL);
    if (mode < 0 || fcntl(fd, F_SETFL, mode | O_NONBLOCK) != 0) {
        return -1;
    }
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    // The fcntl below may change errno, and writeBefore tells a full terminal from a failed write
    // by it.
    const int writeErrno = errno;
    fcntl(fd, F_SETFL, mode);
    errno = writeErrno;
    return written;
}

bool writeBefore(int fd, std::string_view bytes, std::chrono::steady_clock::time_point deadline) {
    while (!bytes.empty()) {
        const ssize_t written = writeWithoutWaiting(fd, bytes);
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            return false;
        }
        // Rounded up: 0.3 ms left still polls for 1 ms instead of counting as none.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds::zero()) {
            return false;
        }
        // Woken when the terminal takes output again, or by a signal: either way, tried again.
        pollfd room{fd, POLLOUT, 0};
        // At most a second a round, so the count fits poll's int.
        poll(&room, 1,
             static_cast<int>(std::min<std::chrono::milliseconds::rep>(left.count(), 1000)));
    }
    return true;
}

}  // namespace quirlane::posix
