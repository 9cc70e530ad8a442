/*
 * Opens a pseudo-terminal pair and drives it from the emulator's end: keys are written there and
 * the program's output is read back from it. Both descriptors belong to the object from
 * construction until destruction, though the emulator's end can be closed earlier, after which
 * typing and resizing throw. Settings are read through the program's end, and two such snapshots
 * can be compared as text, field by field.
 */
#include "support/pseudo_terminal.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <system_error>
#include <utility>

namespace quirlane::testing {

namespace {

winsize windowOf(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    return size;
}

std::string hex(unsigned long value) {
    // Room enough for 64 bits: "0x", 16 digits and the closing null take 19 characters.
    char text[24];
    std::snprintf(text, sizeof text, "0x%lx", value);
    return text;
}

// The name of a control character's slot in c_cc: the POSIX ones and those Linux and the BSDs
// share.
std::string controlCharacterName(std::size_t index) {
    const std::pair<std::size_t, const char*> names[] = {
        {VINTR, "VINTR"},   {VQUIT, "VQUIT"},       {VERASE, "VERASE"},     {VKILL, "VKILL"},
        {VEOF, "VEOF"},     {VEOL, "VEOL"},         {VEOL2, "VEOL2"},       {VSTART, "VSTART"},
        {VSTOP, "VSTOP"},   {VSUSP, "VSUSP"},       {VREPRINT, "VREPRINT"}, {VWERASE, "VWERASE"},
        {VLNEXT, "VLNEXT"}, {VDISCARD, "VDISCARD"}, {VMIN, "VMIN"},         {VTIME, "VTIME"},
    };
    for (const auto& [slot, name] : names) {
        if (slot == index) {
            return name;
        }
    }
    // An index without a name in the table still gets a usable label: 20 gives "c_cc[20]".
    return "c_cc[" + std::to_string(index) + "]";
}

}  // namespace

PseudoTerminal::PseudoTerminal(int rows, int columns) {
    winsize size = windowOf(rows, columns);
    // The window size is set as the pair is opened, so a program never sees a terminal of 0 by 0.
    if (openpty(&emulatorSide_, &programSide_, nullptr, nullptr, &size) != 0) {
        throw std::system_error(errno, std::generic_category(), "openpty");
    }
}

termios PseudoTerminal::settings() const {
    termios settings{};
    if (tcgetattr(programSide_, &settings) != 0) {
        throw std::system_error(errno, std::generic_category(), "tcgetattr");
    }
    return settings;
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
    // The -1 marks the side as closed, so that the destructor, which also comes through here, does
    // not close the same number twice.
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
        // A write may take only part of the keys, and the rest goes round again; an interrupted
        // one took nothing, so all of them are retried.
        keys.remove_prefix(written > 0 ? static_cast<std::size_t>(written) : 0);
    }
}

std::string PseudoTerminal::readOutput(std::chrono::milliseconds quiet) {
    std::string output;
    pollfd ready{emulatorSide_, POLLIN, 0};
    // The wait starts afresh after each chunk, so `quiet` bounds the gap between writes and not
    // the total time. After hangUp the descriptor is -1, which poll ignores, and the result is
    // empty.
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

std::string settingsDifference(const termios& settings, const termios& expected) {
    std::string difference;
    const auto compare = [&difference](const std::string& field, unsigned long value,
                                       unsigned long wanted) {
        // Equal fields add nothing; an interrupt key of 3 where 28 was expected adds "VINTR: 0x3,
        // expected 0x1c".
        if (value != wanted) {
            difference += field + ": " + hex(value) + ", expected " + hex(wanted) + "\n";
        }
    };
    compare("c_iflag", settings.c_iflag, expected.c_iflag);
    compare("c_oflag", settings.c_oflag, expected.c_oflag);
    compare("c_cflag", settings.c_cflag, expected.c_cflag);
    compare("c_lflag", settings.c_lflag, expected.c_lflag);
    for (std::size_t i = 0; i < NCCS; ++i) {
        compare(controlCharacterName(i), settings.c_cc[i], expected.c_cc[i]);
    }
    compare("input speed", cfgetispeed(&settings), cfgetispeed(&expected));
    compare("output speed", cfgetospeed(&settings), cfgetospeed(&expected));
    return difference;
}

}  // namespace quirlane::testing
