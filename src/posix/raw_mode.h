#pragma once

#include <termios.h>

#include <cstddef>
#include <functional>
#include <optional>

namespace quirlane::posix {

// What the terminal's interrupt key (Ctrl-C, or whatever `stty intr` set) does in raw mode.
enum class InterruptKey {
    raisesSigint,  // it interrupts the program, as in any terminal program
    isACharacter,  // it comes through as its byte, like any other key
};

// What raw mode waits for before it sets the terminal's modes, and again whenever a signal
// interrupted that: it returns once the program may set them, in its terminal's foreground, and
// throws when the program must not go on. The system stops a program in the background that sets
// its terminal's modes; in the foreground, or with nothing to wait for, the modes are set at once.
using ForegroundWait = std::function<void()>;

// Puts a terminal into raw mode for as long as the object lives and then restores exactly the
// settings it found. Keys arrive byte by byte and unchanged: no echo, no line editing, no flow
// control (Ctrl-S and Ctrl-Q are characters), Enter as 13. Of the signal keys only the interrupt
// key may be kept; the quit and suspend keys (Ctrl-\, Ctrl-Z) are always characters. Output is
// not processed, so a line feed moves down without returning to column 1. On anything that is
// not a terminal it does nothing.
class RawMode {
public:
    // The settings are read, and raw mode set, once `waitForTheForeground` has returned: in the
    // background the shell may have the terminal in its own line editor's modes.
    explicit RawMode(int fd, InterruptKey interrupt, ForegroundWait waitForTheForeground = {});
    ~RawMode();
    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;

    // The settings raw mode found, to be put back; nothing when it is not active.
    const std::optional<termios>& savedSettings() const { return saved_; }

    // The byte of the key that interrupts the program; nothing when no key does.
    std::optional<unsigned char> interruptKey() const;

    // Puts the found settings back for a while (the program is stopped), and raw mode back on
    // (it goes on), once the wait for the foreground has returned. A failure is reported as
    // std::system_error. Once suspended, nothing is put back when this goes, until resumed.
    void suspend();
    void resume();
    // Leaves the settings as they stand, now and when this goes, until resumed: the terminal is
    // another's (the program finds itself in the background), and only its foreground may set
    // them.
    void letGo() { held_ = false; }

    // How many bytes stood typed ahead as whole lines when raw mode began. The terminal had
    // already cooked them under its old settings, which may have turned each Enter into a line
    // feed: the key source reads those line feeds as Enter again.
    std::size_t cookedTypeahead() const { return cookedTypeahead_; }

private:
    // Sets `settings` once the wait for the foreground has returned, waiting again whenever a
    // signal interrupted that.
    int applyInTheForeground(const termios& settings);

    int fd_;
    ForegroundWait waitForTheForeground_;
    std::optional<termios> saved_;
    bool held_ = false;  // raw mode is on, and the found settings are to be put back
    termios raw_{};
    std::size_t cookedTypeahead_ = 0;
};

}  // namespace quirlane::posix
