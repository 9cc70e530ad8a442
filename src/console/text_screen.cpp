#include "console/text_screen.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "console/number_format.h"
#include "console/program_error.h"

namespace quirlane::console {

namespace {

constexpr std::uint8_t blank = ' ';

bool inRange(int value, int first, int last) {
    return value >= first && value <= last;
}

}  // namespace

TextScreen::TextScreen(ScreenPosition start)
    // A console larger than the screen may have had its cursor beyond it: the nearest cell.
    : cursor_{std::clamp(start.row, 1, rowCount), std::clamp(start.column, 1, columnCount)} {
    // The bottom row lies outside the scrolling rows, so output never starts there.
    if (cursor_.row == rowCount) {
        endLine();
    }
}

void TextScreen::setForeground(std::int16_t colour) {
    if (!inRange(colour, 0, 31)) {
        raiseError(ErrorNumber::valueOutOfRange, ErrorPosition::setForeground);
    }
    colours_.foreground = static_cast<std::uint8_t>(colour % 16);
    colours_.blink = colour >= 16;
}

void TextScreen::placeCursor(std::optional<std::int16_t> row, std::optional<std::int16_t> column) {
    if ((row && !inRange(*row, 1, rowCount)) || (column && !inRange(*column, 1, columnCount))) {
        raiseError(ErrorNumber::valueOutOfRange, ErrorPosition::placeCursor);
    }
    if (row) {
        cursor_.row = *row;
    }
    if (column) {
        cursor_.column = *column;
    }
    // A pending wrap belongs to the place the cursor has just left, so a placement drops it,
    // also one with the row alone (the cursor then keeps column 80).
    if (row || column) {
        wrapPending_ = false;
    }
}

void TextScreen::clearScreen() {
    cells_.fill(Cell{blank, colours_});
    cursor_ = {};
    wrapPending_ = false;
    ++clearCount_;
    streamedSteps_.clear();
    streamedSteps_.shrink_to_fit();
}

void TextScreen::writeText(std::string_view text) {
    const int length = static_cast<int>(std::min<std::size_t>(text.size(), columnCount + 1));
    // A pending wrap puts the text at column 1 anyway, so the column counts as 0 then.
    const int column = wrapPending_ ? 0 : cursor_.column;
    if (column + length - 1 > columnCount && length <= columnCount) {
        endLine();
    }
    writeBytes(text);
}

void TextScreen::writeBytes(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        putByte(static_cast<std::uint8_t>(text[i]), i + 1 < text.size());
    }
}

void TextScreen::writeNumber(float value) {
    if (!std::isfinite(value)) {
        raiseError(ErrorNumber::notFinite, ErrorPosition::writeNumber);
    }
    writeText(formatNumber(value));
}

void TextScreen::stepBack() {
    releasePendingWrap();
    if (cursor_.column > 1) {
        --cursor_.column;
        record(StreamStep::Kind::back);
    } else if (cursor_.row > 1) {
        --cursor_.row;
        cursor_.column = columnCount;
        record(StreamStep::Kind::backToRowAbove);
    }
}

const Cell& TextScreen::cell(int row, int column) const {
    if (!inRange(row, 1, rowCount) || !inRange(column, 1, columnCount)) {
        throw std::out_of_range("no such cell on the text screen");
    }
    return cells_[static_cast<std::size_t>((row - 1) * columnCount + (column - 1))];
}

Cell& TextScreen::cellAt(ScreenPosition position) {
    return cells_[static_cast<std::size_t>((position.row - 1) * columnCount +
                                           (position.column - 1))];
}

// The wrap rule, for one byte of a text.
void TextScreen::putByte(std::uint8_t byte, bool moreFollow) {
    releasePendingWrap();
    const Cell written{byte, colours_};
    cellAt(cursor_) = written;
    record(StreamStep::Kind::glyph, written);
    if (cursor_.column < columnCount) {
        ++cursor_.column;
        return;
    }
    if (cursor_.row < lastScrollingRow) {
        ++cursor_.row;
        cursor_.column = 1;
        record(StreamStep::Kind::newLine);
    } else if (moreFollow) {
        scroll();
        cursor_ = {lastScrollingRow, 1};
        record(StreamStep::Kind::newLine);
    } else {
        // The last byte of a text in the bottom corner: the wrap, and the scroll it makes, wait
        // for the next output, so that a text may end in column 80 of row 24 without moving the
        // screen.
        cursor_.row = lastScrollingRow;
        wrapPending_ = true;
    }
}

// The line-feed rule: the end of a write statement, and the fit rule's move to the next row.
void TextScreen::endLine() {
    releasePendingWrap();
    if (cursor_.row < lastScrollingRow) {
        ++cursor_.row;
    } else {
        scroll();
        cursor_.row = lastScrollingRow;
    }
    cursor_.column = 1;
    record(StreamStep::Kind::newLine);
}

void TextScreen::releasePendingWrap() {
    if (!wrapPending_) {
        return;
    }
    wrapPending_ = false;
    scroll();
    cursor_ = {lastScrollingRow, 1};
    record(StreamStep::Kind::newLine);
}

// Rows 2 to 24 move up one row, row 1 is lost, row 24 becomes blank in the current colours and
// row 25 stays as it is.
void TextScreen::scroll() {
    const auto rowStart = [this](int row) { return cells_.begin() + (row - 1) * columnCount; };
    std::copy(rowStart(2), rowStart(lastScrollingRow + 1), rowStart(1));
    std::fill(rowStart(lastScrollingRow), rowStart(lastScrollingRow + 1), Cell{blank, colours_});
}

void TextScreen::record(StreamStep::Kind kind, Cell cell) {
    if (clearCount_ == 0) {
        streamedSteps_.push_back(StreamStep{kind, cell});
    }
}

}  // namespace quirlane::console
