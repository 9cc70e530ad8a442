#include "posix/standard_streams.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quirlane::posix {

void openClosedStandardStreams() {
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(stream, F_GETFD) >= 0 || errno != EBADF) {
            continue;
        }
        // The lowest free number is the closed stream's own, as the streams before it are open
        // by now; moved there all the same should that ever not hold.
        const int opened = open("/dev/null", O_RDWR);
        if (opened < 0 || (opened != stream && dup2(opened, stream) != stream)) {
            throw std::system_error(errno, std::generic_category(),
                                    "cannot open /dev/null for a closed standard stream");
        }
        if (opened != stream) {
            close(opened);
        }
    }
}

void ignoreBrokenPipes() {
    struct sigaction ignoring {};
    ignoring.sa_handler = SIG_IGN;
    sigemptyset(&ignoring.sa_mask);
    if (sigaction(SIGPIPE, &ignoring, nullptr) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot ignore SIGPIPE");
    }
}

}  // namespace quirlane::posix
