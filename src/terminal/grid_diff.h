#pragma once

#include <array>
#include <cstddef>

#include "console/text_screen.h"
#include "terminal/terminal_writer.h"

namespace quirlane::terminal {

// The 80x25 cells of a screen, row after row.
using Grid =
    std::array<console::Cell, console::TextScreen::rowCount * console::TextScreen::columnCount>;

// Where the cell of `row` and `column`, both counted from 1, is in a grid.
inline std::size_t cellIndex(int row, int column) {
    return static_cast<std::size_t>((row - 1) * console::TextScreen::columnCount + (column - 1));
}

Grid gridOf(const console::TextScreen& screen);
// The last column of `row` that shows anything but black; 0 when none does.
int lastColumnShowing(const Grid& grid, int row);
// The last row that shows anything but black; 0 when none does.
int lastRowShowing(const Grid& grid);

// The screen's cursor, which the terminal's is placed at and shown as.
struct ScreenCursor {
    console::ScreenPosition position;
    bool visible = false;
};

// The grid as the window shows it, from the window's top-left corner, and the diff that brings
// the window to another grid: the front buffer and its present in termbox2's shape, with the
// screen's grid as the back buffer. Only the cells that look different are sent, with the cursor
// moves and colour changes they need, and none of them can scroll the window.
class GridDiff {
public:
    const Grid& shown() const { return shown_; }

    // Brings the window from what it shows (erased first, when asked) to `wanted`, cell by
    // cell, and places and shows or hides the cursor as `cursor` has it.
    void draw(const Grid& wanted, const ScreenCursor& cursor, bool eraseFirst,
              TerminalWriter& terminal);
    // Draws the whole window again as last drawn, when what it shows cannot be relied on.
    void drawAgain(const ScreenCursor& cursor, TerminalWriter& terminal);
    // Records `wanted` as what the window shows without drawing it, while the window cannot show
    // it: the window is drawn whole (drawAgain, or draw with eraseFirst) when it can again.
    void recordShownWithoutDrawing(const Grid& wanted) { shown_ = wanted; }

private:
    // The most unchanged cells between two changes of a row, or before the cursor along its row,
    // that are written, not moved over.
    static constexpr int longestRewrittenGap = 8;

    void drawChangedRow(const Grid& wanted, int row, TerminalWriter& terminal);
    // The terminal's cursor to `target`, once the window shows the grid.
    void placeCursor(console::ScreenPosition target, TerminalWriter& terminal);

    Grid shown_{};
};

}  // namespace quirlane::terminal
