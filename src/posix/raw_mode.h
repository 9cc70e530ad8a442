#pragma once

#include <termios.h>

#include <cstddef>
#include <optional>

namespace quirlane::posix {

// What the terminal's interrupt key (Ctrl-C, or whatever `stty intr` set) does in raw mode.
enum class InterruptKey {
    raisesSigint,  // it interrupts the program, as in any terminal program
    isACharacter,  // it comes through as its byte, like any other key
};

// Puts a terminal into raw mode for as long as the object lives and then restores exactly the
// settings it found. Keys arrive byte by byte and unchanged: no echo, no line editing, no flow
// control (Ctrl-S and Ctrl-Q are characters), Enter as 13. Of the signal keys only the interrupt
// key may be kept; the quit and suspend keys (Ctrl-\, Ctrl-Z) are always characters. Output is
// not processed, so a line feed moves down without returning to column 1. On anything that is
// not a terminal it does nothing.
class RawMode {
public:
    RawMode(int fd, InterruptKey interrupt);
    ~RawMode();
    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;

    // The settings raw mode found, to be put back; nothing when it is not active.
    const std::optional<termios>& savedSettings() const { return saved_; }

    // The byte of the key that interrupts the program; nothing when no key does.
    std::optional<unsigned char> interruptKey() const;

    // Puts the found settings back for a while (the program is stopped), and raw mode back on
    // (it goes on). A failure is reported as std::system_error.
    void suspend();
    void resume();

    // How many bytes stood typed ahead as whole lines when raw mode began. The terminal had
    // already cooked them under its old settings, which may have turned each Enter into a line
    // feed: the key source reads those line feeds as Enter again.
    std::size_t cookedTypeahead() const { return cookedTypeahead_; }

private:
    int fd_;
    std::optional<termios> saved_;
    termios raw_{};
    std::size_t cookedTypeahead_ = 0;
};

}  // namespace quirlane::posix
