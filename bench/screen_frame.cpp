/*
 * Compares screens as a player would see them and carries them between programs in a text file.
 * Cell access by row and column goes through one checked index, and the yes-or-no comparison rests
 * on the one that words the difference, so the two cannot disagree. The writer and the reader must
 * keep the same order of fields.
 */
#include "screen_frame.h"

#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace quirlane::bench {

namespace {

constexpr const char* fileHeading = "quirlane-screens";

std::size_t indexOf(int row, int column) {
    // Without this check column 81 of row 1 would silently be the first cell of row 2.
    if (row < 1 || row > ScreenFrame::rowCount || column < 1 || column > ScreenFrame::columnCount) {
        throw std::out_of_range("no cell (" + std::to_string(row) + ", " + std::to_string(column) +
                                ") on an 80x25 screen");
    }
    // Row by row from 0: (1, 1) is 0, (2, 1) is 80 and (25, 80) is 1999.
    return static_cast<std::size_t>((row - 1) * ScreenFrame::columnCount + column - 1);
}

std::string describe(const ScreenFrame::Cell& cell) {
    std::ostringstream code;
    // Pads to four digits, so 'A' is shown as U+0041; a longer code point keeps all its digits.
    code << std::uppercase << std::hex << std::setw(4) << std::setfill('0')
         << static_cast<unsigned long>(cell.glyph);
    return "U+" + code.str() + " colour " + std::to_string(cell.foreground) + " on " +
           std::to_string(cell.background) + (cell.blink ? ", blinking" : "");
}

bool looksSame(const ScreenFrame::Cell& a, const ScreenFrame::Cell& b) {
    const bool same = a.glyph == b.glyph && a.background == b.background;
    // The glyphs are equal by now, so testing one of them for a blank is enough.
    return same && (b.glyph == U' ' || (a.foreground == b.foreground && a.blink == b.blink));
}

std::string describeCursor(const ScreenFrame& frame) {
    if (!frame.cursorVisible) {
        return "hidden";
    }
    return "at (" + std::to_string(frame.cursorRow) + ", " + std::to_string(frame.cursorColumn) +
           ")";
}

}  // namespace

ScreenFrame::Cell& ScreenFrame::at(int row, int column) {
    return cells[indexOf(row, column)];
}

const ScreenFrame::Cell& ScreenFrame::at(int row, int column) const {
    return cells[indexOf(row, column)];
}

// Reports only the first difference in reading order, and looks at the cursor once all cells
// match.
std::string differenceBetween(const ScreenFrame& seen, const ScreenFrame& expected) {
    for (int row = 1; row <= ScreenFrame::rowCount; ++row) {
        for (int column = 1; column <= ScreenFrame::columnCount; ++column) {
            if (!looksSame(seen.at(row, column), expected.at(row, column))) {
                return "cell (" + std::to_string(row) + ", " + std::to_string(column) + ") shows " +
                       describe(seen.at(row, column)) + " instead of " +
                       describe(expected.at(row, column));
            }
        }
    }
    // Where the cursor is hidden in both, its position does not count.
    const bool sameCursor = seen.cursorVisible == expected.cursorVisible &&
                            (!seen.cursorVisible || (seen.cursorRow == expected.cursorRow &&
                                                     seen.cursorColumn == expected.cursorColumn));
    if (!sameCursor) {
        return "the cursor is " + describeCursor(seen) + " instead of " + describeCursor(expected);
    }
    return {};
}

bool looksSame(const ScreenFrame& seen, const ScreenFrame& expected) {
    return differenceBetween(seen, expected).empty();
}

void writeFrames(const std::filesystem::path& file, const std::vector<ScreenFrame>& frames) {
    std::ofstream out(file);
    // The count lets the reader size its frames before it reads them.
    out << fileHeading << ' ' << frames.size() << '\n';
    for (const ScreenFrame& frame : frames) {
        out << frame.cursorVisible << ' ' << frame.cursorRow << ' ' << frame.cursorColumn << '\n';
        for (int row = 1; row <= ScreenFrame::rowCount; ++row) {
            for (int column = 1; column <= ScreenFrame::columnCount; ++column) {
                const ScreenFrame::Cell& cell = frame.at(row, column);
                // The glyph is written as a number because reading with >> skips blanks, and most
                // cells of a screen may be just that.
                out << static_cast<unsigned long>(cell.glyph) << ' ' << cell.foreground << ' '
                    << cell.background << ' ' << cell.blink << ' ';
            }
            out << '\n';
        }
    }
    // A failed stream stays failed, so this one test after the flush also catches errors in the
    // writes before it.
    if (!out.flush()) {
        throw std::runtime_error("could not write the screens to " + file.string());
    }
}

std::vector<ScreenFrame> readFrames(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string heading;
    std::size_t count = 0;
    if (!(in >> heading >> count) || heading != fileHeading) {
        throw std::runtime_error(file.string() + " is not a file of screens");
    }
    std::vector<ScreenFrame> frames(count);
    for (ScreenFrame& frame : frames) {
        in >> frame.cursorVisible >> frame.cursorRow >> frame.cursorColumn;
        // Storage order is row by row, the same order in which writeFrames visits the cells.
        for (ScreenFrame::Cell& cell : frame.cells) {
            unsigned long glyph = 0;
            in >> glyph >> cell.foreground >> cell.background >> cell.blink;
            cell.glyph = static_cast<char32_t>(glyph);
        }
    }
    // Checked once at the end, since after a failed read the later ones fail as well. Whatever
    // follows the last frame is not looked at.
    if (!in) {
        throw std::runtime_error(file.string() + " ends within its screens");
    }
    return frames;
}

}  // namespace quirlane::bench
