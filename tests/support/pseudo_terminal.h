#pragma once

#include <termios.h>

#include <chrono>
#include <string>
#include <string_view>

#include "console/text_screen.h"

namespace quirlane::testing {

// A pseudo-terminal pair: the program side (`programSide`, what a game would take as its
// terminal) and the side a terminal emulator would hold, where typed keys go in and the output
// comes back.
class PseudoTerminal {
public:
    explicit PseudoTerminal(int rows = console::TextScreen::rowCount,
                            int columns = console::TextScreen::columnCount);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int programSide() const { return programSide_; }
    int emulatorSide() const { return emulatorSide_; }

    // The terminal's settings, as tcgetattr reads them on the program side.
    termios settings() const;

    // The window is resized: the program in the foreground gets SIGWINCH.
    void resize(int rows, int columns);
    // Closes the emulator's side, as closing the terminal's window does: the program's terminal
    // hangs up. Nothing can be typed or read any more.
    void hangUp();
    // Sends bytes as if typed on the keyboard.
    void type(std::string_view keys);
    // Everything the program has written, once nothing more arrives for `quiet`.
    std::string readOutput(std::chrono::milliseconds quiet = std::chrono::milliseconds(100));

private:
    int emulatorSide_ = -1;
    int programSide_ = -1;
};

// Where two terminal settings differ, a line for each field ("c_lflag: 0x8a3b, expected
// 0x8a31"); empty when they are the same. Every field a program can set is compared: the input,
// output, control and local flags, each control character and both speeds.
std::string settingsDifference(const termios& settings, const termios& expected);

}  // namespace quirlane::testing
