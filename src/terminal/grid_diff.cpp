#include "terminal/grid_diff.h"

#include "terminal/cell_look.h"

namespace quirlane::terminal {

using console::TextScreen;

Grid gridOf(const TextScreen& screen) {
    Grid grid;
    for (int row = 1; row <= TextScreen::rowCount; ++row) {
        for (int column = 1; column <= TextScreen::columnCount; ++column) {
            grid[cellIndex(row, column)] = screen.cell(row, column);
        }
    }
    return grid;
}

int lastColumnShowing(const Grid& grid, int row) {
    int column = TextScreen::columnCount;
    while (column > 0 && lookOf(grid[cellIndex(row, column)]) == blankOnBlack) {
        --column;
    }
    return column;
}

int lastRowShowing(const Grid& grid) {
    for (int row = TextScreen::rowCount; row > 0; --row) {
        if (lastColumnShowing(grid, row) > 0) {
            return row;
        }
    }
    return 0;
}

// The cursor mark is hidden before the cells are drawn and shown only once it stands where the
// screen has it, so that it never shows on its way there.
void GridDiff::draw(const Grid& wanted, const ScreenCursor& cursor, bool eraseFirst,
                    TerminalWriter& terminal) {
    if (!cursor.visible) {
        terminal.showCursor(false);
    }
    terminal.turnAutowrapOff();
    if (eraseFirst) {
        terminal.eraseWindow();
        shown_.fill(console::Cell{});
    }
    for (int row = 1; row <= TextScreen::rowCount; ++row) {
        drawChangedRow(wanted, row, terminal);
    }
    if (cursor.visible) {
        placeCursor(cursor.position, terminal);
    }
    terminal.showCursor(cursor.visible);
}

// A few cells just before the cursor, along its row, are written again rather than moved over,
// as between two changes: the blanks that end a prompt reach whoever reads the bytes as text.
void GridDiff::placeCursor(console::ScreenPosition target, TerminalWriter& terminal) {
    if (const auto from = terminal.knownPosition();
        from && from->row == target.row && from->column < target.column &&
        target.column - from->column <= longestRewrittenGap) {
        for (int column = from->column; column < target.column; ++column) {
            terminal.moveTo({target.row, column});
            terminal.put(shown_[cellIndex(target.row, column)]);
        }
    }
    terminal.moveTo(target);
}

void GridDiff::drawAgain(const ScreenCursor& cursor, TerminalWriter& terminal) {
    // A copy: erasing the window blanks `shown_`, which is what is to be drawn.
    const Grid wanted = shown_;
    draw(wanted, cursor, true, terminal);
}

// A row that is blank on black from some column on is erased from its first change there to
// the window's edge at once (EL), which leaves the window beyond the grid black, as it is.
// A few unchanged cells between two changes are written again rather than moved over, so that
// whoever reads the bytes as text (a screen reader, a terminal log) gets the blanks between
// words. A blank in the pen's colours costs a byte and a move 3 to 5: up to
// `longestRewrittenGap` cells, at most 4 bytes more. Each is placed as any cell is, afresh after
// a glyph of ambiguous width.
void GridDiff::drawChangedRow(const Grid& wanted, int row, TerminalWriter& terminal) {
    const int blankEnd = lastColumnShowing(wanted, row) + 1;
    int gapStart = 0;  // the column after the last cell drawn in this row, 0 before the first
    for (int column = 1; column <= TextScreen::columnCount; ++column) {
        const std::size_t index = cellIndex(row, column);
        if (lookOf(wanted[index]) == lookOf(shown_[index])) {
            continue;
        }
        if (column >= blankEnd) {
            terminal.moveTo({row, column});
            terminal.eraseRowEnd();
            for (; column <= TextScreen::columnCount; ++column) {
                shown_[cellIndex(row, column)] = wanted[cellIndex(row, column)];
            }
            return;
        }
        const bool gapIsShort = gapStart > 0 && column - gapStart <= longestRewrittenGap;
        for (int drawn = gapIsShort ? gapStart : column; drawn <= column; ++drawn) {
            terminal.moveTo({row, drawn});
            terminal.put(wanted[cellIndex(row, drawn)]);
            shown_[cellIndex(row, drawn)] = wanted[cellIndex(row, drawn)];
        }
        gapStart = column + 1;
    }
}

}  // namespace quirlane::terminal
