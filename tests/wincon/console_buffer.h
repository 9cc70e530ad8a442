#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "terminal/window_notice.h"
#include "wincon/console_picture.h"

namespace quirlane::wincon {

// Cells, runs and the cursor print readably in failure messages.
inline void PrintTo(const ConsoleCell& cell, std::ostream* out) {
    *out << "{U+" << std::hex << int{cell.character} << ", 0x" << int{cell.attributes} << std::dec
         << '}';
}
inline void PrintTo(const CellRun& run, std::ostream* out) {
    *out << "{row " << run.row << ", column " << run.column << ", " << run.cells.size()
         << " cells}";
}
inline void PrintTo(const ConsoleCursor& cursor, std::ostream* out) {
    *out << '(' << cursor.row << ", " << cursor.column
         << (cursor.visible ? ", shown)" : ", hidden)");
}

}  // namespace quirlane::wincon

namespace quirlane::testing {

// A console window's cells as the picture's runs leave them, row and column from 0 at the
// window's top-left corner. It starts full of a cell that nothing draws, so that a cell the
// picture should have written and did not shows; a run that leaves the window fails the test.
class ConsoleBuffer {
public:
    static constexpr wincon::ConsoleCell neverDrawn{u'\x7F', 0xFF};

    explicit ConsoleBuffer(terminal::WindowSize window)
        : window_(window),
          cells_(static_cast<std::size_t>(window.rows) * static_cast<std::size_t>(window.columns),
                 neverDrawn) {}

    void write(const std::vector<wincon::CellRun>& runs) {
        for (const wincon::CellRun& run : runs) {
            const auto end = run.column + static_cast<int>(run.cells.size());
            if (run.row < 0 || run.row >= window_.rows || run.column < 0 || end > window_.columns) {
                ADD_FAILURE() << "a run of " << run.cells.size() << " cells at row " << run.row
                              << ", column " << run.column << " leaves a window of "
                              << window_.columns << " x " << window_.rows;
                continue;
            }
            for (std::size_t i = 0; i < run.cells.size(); ++i) {
                cell(run.row, run.column + static_cast<int>(i)) = run.cells[i];
            }
        }
    }
    void apply(const wincon::PictureChanges& changes) {
        write(changes.runs);
        cursor_ = changes.cursor;
    }

    const wincon::ConsoleCell& at(int row, int column) const { return cells_[index(row, column)]; }
    // The characters of a row, all of the window's columns.
    std::u16string rowText(int row) const {
        std::u16string text;
        for (int column = 0; column < window_.columns; ++column) {
            text += at(row, column).character;
        }
        return text;
    }
    // Whether every cell of the window was drawn.
    bool allDrawn() const {
        for (const wincon::ConsoleCell& cell : cells_) {
            if (cell == neverDrawn) {
                return false;
            }
        }
        return true;
    }
    const wincon::ConsoleCursor& cursor() const { return cursor_; }

private:
    std::size_t index(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(window_.columns) +
               static_cast<std::size_t>(column);
    }
    wincon::ConsoleCell& cell(int row, int column) { return cells_[index(row, column)]; }

    terminal::WindowSize window_;
    std::vector<wincon::ConsoleCell> cells_;
    wincon::ConsoleCursor cursor_;
};

// `text` from the left, then spaces to `width` characters.
inline std::u16string padded(std::u16string text, int width) {
    text.resize(static_cast<std::size_t>(width), u' ');
    return text;
}

}  // namespace quirlane::testing
