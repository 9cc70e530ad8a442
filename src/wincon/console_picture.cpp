#include "wincon/console_picture.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "terminal/cell_look.h"
#include "terminal/window_notice_lines.h"

namespace quirlane::wincon {

namespace {

using console::TextScreen;
using terminal::Grid;
using terminal::WindowSize;

constexpr ConsoleCell blankOnBlack{u' ', 0x07};

std::size_t cellCount(WindowSize window) {
    return static_cast<std::size_t>(window.rows) * static_cast<std::size_t>(window.columns);
}

std::size_t indexIn(WindowSize window, int row, int column) {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(window.columns) +
           static_cast<std::size_t>(column);
}

ConsoleCell consoleCellOf(const console::Cell& cell, bool blinkShown) {
    const terminal::CellLook look = terminal::lookOf(cell);
    const bool hidden = look.blink && !blinkShown;
    const char32_t character = hidden ? U' ' : terminal::cp437::toUnicode(look.glyph);
    return ConsoleCell{static_cast<char16_t>(character == 0 ? U' ' : character),
                       attributesOf(cell.colours)};
}

bool hasBlinkingText(const Grid& grid) {
    for (const console::Cell& cell : grid) {
        if (terminal::lookOf(cell).blink) {
            return true;
        }
    }
    return false;
}

// The runs that bring `shown` to `wanted`, both of `window`; all of `wanted` when `shown` is
// empty.
std::vector<CellRun> changesBetween(const std::vector<ConsoleCell>& shown,
                                    const std::vector<ConsoleCell>& wanted, WindowSize window) {
    std::vector<CellRun> runs;
    for (int row = 0; row < window.rows; ++row) {
        int first = window.columns;
        int last = -1;
        for (int column = 0; column < window.columns; ++column) {
            const std::size_t at = indexIn(window, row, column);
            if (shown.empty() || shown[at] != wanted[at]) {
                first = std::min(first, column);
                last = column;
            }
        }
        if (last >= 0) {
            const auto begin =
                wanted.begin() + static_cast<std::ptrdiff_t>(indexIn(window, row, first));
            runs.push_back(CellRun{row, first, {begin, begin + (last - first + 1)}});
        }
    }
    return runs;
}

}  // namespace

std::uint16_t attributesOf(const console::CellColours& colours) {
    return static_cast<std::uint16_t>((colours.foreground & 0x0F) | (colours.background & 0x07)
                                                                        << 4);
}

PictureChanges ConsolePicture::show(const TextScreen& screen, WindowSize window, bool blinkShown) {
    grid_ = terminal::gridOf(screen);
    cursor_ =
        ConsoleCursor{screen.cursor().row - 1, screen.cursor().column - 1, screen.cursorVisible()};
    return showAgain(window, blinkShown);
}

PictureChanges ConsolePicture::showAgain(WindowSize window, bool blinkShown) {
    const int rows = rowsNeeded();
    const bool fits = window.columns >= TextScreen::columnCount && window.rows >= rows;
    if (window.rows != shownSize_.rows || window.columns != shownSize_.columns) {
        shown_.clear();
    }
    std::vector<ConsoleCell> wanted =
        fits ? gridCells(grid_, window, blinkShown) : noticeCells(window, rows);
    PictureChanges changes{changesBetween(shown_, wanted, window),
                           fits ? cursor_ : ConsoleCursor{}};
    shown_ = std::move(wanted);
    shownSize_ = window;
    noticeShown_ = !fits;
    blinks_ = fits && hasBlinkingText(grid_);
    return changes;
}

PictureClosing ConsolePicture::closing(terminal::ClosingCursor where) const {
    PictureClosing closing;
    if (noticeShown_) {
        // The notice would outlive the game: the screen's text takes its place, to be read.
        const WindowSize screenSize{TextScreen::rowCount, TextScreen::columnCount};
        closing.runs = changesBetween({}, gridCells(grid_, screenSize, true), screenSize);
    } else {
        // Blinking text hidden as the game ends would stay hidden: it is shown for good.
        closing.runs = changesBetween(shown_, gridCells(grid_, shownSize_, true), shownSize_);
    }
    if (where == terminal::ClosingCursor::belowTheText) {
        closing.cursor = ConsoleCursor{terminal::lastRowShowing(grid_), 0, true};
    } else {
        closing.cursor = ConsoleCursor{cursor_.row, cursor_.column, true};
        closing.endLine = cursor_.column != 0;
    }
    return closing;
}

// Row 25 holds nothing in normal play: only guesses written there after a lost game was taken
// back again and again, or the cursor that comes with them.
int ConsolePicture::rowsNeeded() const {
    const bool lastRowUsed = terminal::lastColumnShowing(grid_, TextScreen::rowCount) > 0 ||
                             (cursor_.visible && cursor_.row == TextScreen::rowCount - 1);
    return lastRowUsed ? TextScreen::rowCount : TextScreen::rowCount - 1;
}

// The screen from the window's top-left corner, as much of it as the window holds; the rest of
// the window black, as the first clear left it.
std::vector<ConsoleCell> ConsolePicture::gridCells(const Grid& grid, WindowSize window,
                                                   bool blinkShown) {
    std::vector<ConsoleCell> cells(cellCount(window), blankOnBlack);
    for (int row = 0; row < window.rows && row < TextScreen::rowCount; ++row) {
        for (int column = 0; column < window.columns && column < TextScreen::columnCount;
             ++column) {
            cells[indexIn(window, row, column)] =
                consoleCellOf(grid[terminal::cellIndex(row + 1, column + 1)], blinkShown);
        }
    }
    return cells;
}

// The notice's lines from the window's top-left corner, cut to its width, in the console's own
// colours, so that it reads well whatever they are.
std::vector<ConsoleCell> ConsolePicture::noticeCells(WindowSize window, int rowsNeeded) const {
    const ConsoleCell blank{u' ', ownAttributes_};
    std::vector<ConsoleCell> cells(cellCount(window), blank);
    const std::vector<std::u32string> lines =
        terminal::windowNoticeLines(window.columns, window.rows, rowsNeeded, interruptKey_);
    for (int row = 0; row < window.rows && static_cast<std::size_t>(row) < lines.size(); ++row) {
        const std::u32string& line = lines[static_cast<std::size_t>(row)];
        for (int column = 0;
             column < window.columns && static_cast<std::size_t>(column) < line.size(); ++column) {
            cells[indexIn(window, row, column)] = ConsoleCell{
                static_cast<char16_t>(line[static_cast<std::size_t>(column)]), ownAttributes_};
        }
    }
    return cells;
}

}  // namespace quirlane::wincon
