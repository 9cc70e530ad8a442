#include "terminal/hand_back.h"

#include <algorithm>

namespace quirlane::terminal {

// Autowrap is on again first, so that a line wider than the window runs on into the next row
// rather than being lost, as the shell's own lines do; lines beyond the window's last row scroll
// its top away.
void writeScreenAsLines(const Grid& shown, console::ScreenPosition end, TerminalWriter& terminal) {
    terminal.turnAutowrapOn();
    terminal.eraseWindowInOwnColours();
    for (int row = 1; row <= end.row; ++row) {
        const int lastColumn = row < end.row ? lastColumnShowing(shown, row) : end.column - 1;
        for (int column = 1; column <= lastColumn; ++column) {
            terminal.put(shown[cellIndex(row, column)]);
        }
        if (row < end.row) {
            terminal.newLine();
        }
    }
}

void endLineAt(console::ScreenPosition cursor, TerminalWriter& terminal) {
    if (cursor.column != 1) {
        terminal.newLine();
    }
}

void placeCursorBelowText(const Grid& shown, TerminalWriter& terminal) {
    // Placed absolutely: the interrupt key that cut the game short may have flushed output the
    // terminal never got, and with it a move that was counted on.
    terminal.forgetCursorPosition();
    const int lastRow = lastRowShowing(shown);
    terminal.moveTo({std::max(lastRow, 1), 1});
    if (lastRow > 0) {
        // CR LF, which scrolls the window when the text reaches its last row.
        terminal.newLine();
    }
}

}  // namespace quirlane::terminal
