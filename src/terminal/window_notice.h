#pragma once

#include <optional>

#include "terminal/terminal_writer.h"

namespace quirlane::terminal {

// The size of the terminal's window, in character cells.
struct WindowSize {
    int rows = 0;
    int columns = 0;
};

// The notice a window too small for the screen shows instead of it: the window's size, the size
// it needs, and how to leave the game without seeing it.
class WindowNotice {
public:
    // `interruptKey` is the byte of the key that ends the program at once, nothing when no key
    // does.
    explicit WindowNotice(std::optional<unsigned char> interruptKey)
        : interruptKey_(interruptKey) {}

    bool shown() const { return rowsAskedFor_.has_value(); }
    // Whether the notice shown asks for a window of `rows` rows.
    bool asksFor(int rows) const { return rowsAskedFor_ == rows; }

    // Draws the notice, asking for a window of `rows` rows, over whatever `window` showed.
    void draw(WindowSize window, int rows, TerminalWriter& terminal);
    // Marks the notice as no longer shown: the grid, or the screen's text at the hand-back, was
    // drawn over it.
    void markDrawnOver() { rowsAskedFor_.reset(); }

private:
    std::optional<unsigned char> interruptKey_;
    std::optional<int> rowsAskedFor_;  // nothing while the notice is not shown
};

}  // namespace quirlane::terminal
