#pragma once

#include <ostream>
#include <string>

#include "console/text_screen.h"

namespace quirlane::console {

// Positions print as (row, column) in failure messages.
inline void PrintTo(const ScreenPosition& position, std::ostream* out) {
    *out << '(' << position.row << ", " << position.column << ')';
}

}  // namespace quirlane::console

namespace quirlane::testing {

// The glyph bytes of one row of the text screen, all 80 of them.
inline std::string rowText(const console::TextScreen& screen, int row) {
    std::string text;
    for (int column = 1; column <= console::TextScreen::columnCount; ++column) {
        text += static_cast<char>(screen.cell(row, column).glyph);
    }
    return text;
}

// The colours the screen's next write draws in, written on a copy: the screen itself stays as it
// is.
inline console::CellColours coloursOfTheNextWrite(console::TextScreen screen) {
    screen.placeCursor(1, 1);
    screen.writeBytes("x");
    return screen.cell(1, 1).colours;
}

// A row that shows `text` from column 1 and is blank after it.
inline std::string blankRow(const std::string& text = "") {
    return text + std::string(console::TextScreen::columnCount - text.size(), ' ');
}

}  // namespace quirlane::testing
