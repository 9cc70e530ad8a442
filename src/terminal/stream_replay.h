#pragma once

#include <cstddef>

#include "console/text_screen.h"
#include "terminal/terminal_writer.h"

namespace quirlane::terminal {

// What is written before the screen is first cleared, sent step by step as it was written, at
// the terminal's own cursor, with a line feed sent as CR LF: so text written at start (an error
// report) appears below the shell prompt in a window of any size, wrapping where the screen
// wraps.
class StreamReplay {
public:
    // Sends the steps of the screen's stream not sent yet, and shows or hides the cursor mark as
    // the screen has it.
    void sendNewSteps(const console::TextScreen& screen, TerminalWriter& terminal);

private:
    std::size_t sentSteps_ = 0;
};

}  // namespace quirlane::terminal
