#include "platform/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace quirlane::platform {

Terminal::Terminal(int input, int output, ColourMode mode)
    : output_(output), rawMode_(input), renderer_(mode), keys_(input, rawMode_.cookedTypeahead()) {}

Terminal::~Terminal() {
    try {
        send(renderer_.closing());
    } catch (const std::system_error&) {
        // The terminal is gone: there is nobody left to show the closing sequence to. Its
        // settings are still restored by the raw mode's own destructor.
    }
}

Terminal Terminal::forStandardStreams() {
    return Terminal(STDIN_FILENO, STDOUT_FILENO, colourModeFor(std::getenv("COLORTERM")));
}

void Terminal::present(const console::TextScreen& screen) {
    send(renderer_.render(screen));
}

void Terminal::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(output_, bytes.data(), bytes.size());
        if (written >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // Output shared with a program that made it non-blocking: wait until it drains.
            pollfd ready{output_, POLLOUT, 0};
            poll(&ready, 1, -1);
        } else if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "cannot write to the terminal");
        }
    }
}

}  // namespace quirlane::platform
