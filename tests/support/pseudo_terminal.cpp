#include "support/pseudo_terminal.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quirlane::testing {

namespace {

winsize windowOf(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    return size;
}

}  // namespace

PseudoTerminal::PseudoTerminal(int rows, int columns) {
    winsize size = windowOf(rows, columns);
    if (openpty(&emulatorSide_, &programSide_, nullptr, nullptr, &size) != 0) {
        throw std::system_error(errno, std::generic_category(), "openpty");
    }
}

void PseudoTerminal::resize(int rows, int columns) {
    const winsize size = windowOf(rows, columns);
    if (ioctl(emulatorSide_, TIOCSWINSZ, &size) != 0) {
        throw std::system_error(errno, std::generic_category(), "resizing the pty");
    }
}

PseudoTerminal::~PseudoTerminal() {
    close(programSide_);
    hangUp();
}

void PseudoTerminal::hangUp() {
    if (emulatorSide_ >= 0) {
        close(emulatorSide_);
        emulatorSide_ = -1;
    }
}

void PseudoTerminal::type(std::string_view keys) {
    while (!keys.empty()) {
        const ssize_t written = write(emulatorSide_, keys.data(), keys.size());
        if (written < 0 && errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "typing into the pty");
        }
        keys.remove_prefix(written > 0 ? static_cast<std::size_t>(written) : 0);
    }
}

std::string PseudoTerminal::readOutput(std::chrono::milliseconds quiet) {
    std::string output;
    pollfd ready{emulatorSide_, POLLIN, 0};
    while (poll(&ready, 1, static_cast<int>(quiet.count())) > 0 && (ready.revents & POLLIN)) {
        char buffer[4096];
        const ssize_t got = read(emulatorSide_, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        output.append(buffer, static_cast<std::size_t>(got));
    }
    return output;
}

}  // namespace quirlane::testing
