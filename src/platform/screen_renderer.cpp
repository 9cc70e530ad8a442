#include "platform/screen_renderer.h"

#include <algorithm>
#include <string_view>

#include "platform/cp437.h"
#include "platform/escape_sequences.h"

namespace quirlane::platform {

using console::Cell;
using console::CellColours;
using console::ScreenPosition;
using console::TextScreen;

namespace {

// The standard console palette, by console colour number.
constexpr std::array<std::uint32_t, 16> palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The console numbers its colours blue-green-red, the terminal red-green-blue: console 1 (blue)
// is terminal colour 4.
constexpr std::array<int, 8> terminalColourOf = {0, 4, 2, 6, 1, 5, 3, 7};

bool looksAlike(const Cell& a, const Cell& b) {
    // An empty cell shows only its background: its foreground and blinking are invisible.
    if (cp437::isBlank(a.glyph) && cp437::isBlank(b.glyph)) {
        return a.colours.background == b.colours.background;
    }
    return a == b;
}

bool blankOnBlack(const Cell& cell) {
    return cp437::isBlank(cell.glyph) && cell.colours.background == 0;
}

std::size_t indexOf(int row, int column) {
    return static_cast<std::size_t>((row - 1) * TextScreen::columnCount + (column - 1));
}

// A control sequence with one number, left out where it is 1, the default.
std::string withCount(char final, int count) {
    return std::string(escape::csi) + (count == 1 ? "" : std::to_string(count)) + final;
}

// CUP, with the parameters that are 1 left out.
std::string cursorPosition(ScreenPosition target) {
    std::string sequence(escape::csi);
    if (target != ScreenPosition{1, 1}) {
        sequence += std::to_string(target.row);
        if (target.column != 1) {
            sequence += ';' + std::to_string(target.column);
        }
    }
    return sequence + 'H';
}

// The interrupt key as `stty` names it: "Ctrl-C" for byte 3.
std::u32string keyName(unsigned char key) {
    if (key < 0x20 || key == 0x7F) {
        return U"Ctrl-" + std::u32string(1, static_cast<char32_t>(key ^ 0x40));
    }
    return std::u32string(1, cp437::toUnicode(key));
}

}  // namespace

ColourMode colourModeFor(const char* colorterm) {
    const std::string_view value = colorterm ? colorterm : "";
    return value == "truecolor" || value == "24bit" ? ColourMode::trueColour
                                                    : ColourMode::sixteenColours;
}

std::string ScreenRenderer::render(const TextScreen& screen) {
    std::string out;
    screenCursor_ = screen.cursor();
    screenCursorVisible_ = screen.cursorVisible();
    if (positioned_ || screen.clearCount() > 0) {
        renderCells(screen, out);
    } else {
        if (!screenCursorVisible_) {
            setCursorShown(false, out);
        }
        renderStream(screen, out);
        if (screenCursorVisible_) {
            setCursorShown(true, out);
        }
    }
    return out;
}

std::string ScreenRenderer::closing(ClosingCursor cursor) {
    std::string out;
    const bool belowTheText = cursor == ClosingCursor::belowTheText;
    if (noticeShown_ ||
        (positioned_ && !belowTheText && window_ && screenCursor_.row > window_->rows)) {
        // The notice would outlive the game, and a cursor below the window's last row cannot be
        // shown where it stands: what the game last showed takes its place, as lines of text.
        writeScreenAsLines(belowTheText ? ScreenPosition{lastRowShown() + 1, 1} : screenCursor_,
                           out);
    } else if (positioned_ && belowTheText) {
        // Placed absolutely: the interrupt key that cut the game short may have flushed output
        // the terminal never got, and with it a move that was counted on.
        terminalCursor_.reset();
        const int lastRow = lastRowShown();
        moveTo({std::max(lastRow, 1), 1}, out);
        if (lastRow > 0) {
            // CR LF, which scrolls the window when the text reaches its last row.
            out += "\r\n";
        }
    } else if (positioned_) {
        moveTo(screenCursor_, out);
    } else if (screenCursor_.column != 1) {
        // A report written at start, or cut short, ends in the middle of its line: the shell's
        // prompt comes on the next one, as after any command.
        out += "\r\n";
    }
    out += escape::handBack;
    pen_.reset();
    cursorShown_ = true;
    autowrapOff_ = false;
    return out;
}

std::string ScreenRenderer::redrawWindow(std::optional<WindowSize> window) {
    window_ = window;
    // Nothing the terminal showed or was set to can be relied on any more.
    terminalCursor_.reset();
    pen_.reset();
    cursorShown_.reset();
    autowrapOff_ = false;
    std::string out;
    if (positioned_) {
        if (const int rows = rowsNeeded(shown_); !windowHolds(rows)) {
            drawNotice(rows, out);
        } else {
            const Cells wanted = shown_;
            drawGrid(wanted, true, out);
        }
    }
    return out;
}

void ScreenRenderer::renderStream(const TextScreen& screen, std::string& out) {
    const auto& steps = screen.streamedSteps();
    for (; streamedSteps_ < steps.size(); ++streamedSteps_) {
        const console::StreamStep& step = steps[streamedSteps_];
        switch (step.kind) {
            case console::StreamStep::Kind::glyph:
                putCell(step.cell, out);
                break;
            case console::StreamStep::Kind::newLine:
                out += "\r\n";
                break;
            case console::StreamStep::Kind::back:
                out += '\b';
                break;
            case console::StreamStep::Kind::backToRowAbove:
                out += escape::cursorUp;
                out += withCount('G', TextScreen::columnCount);
                break;
        }
    }
}

void ScreenRenderer::renderCells(const TextScreen& screen, std::string& out) {
    Cells wanted;
    for (int row = 1; row <= TextScreen::rowCount; ++row) {
        for (int column = 1; column <= TextScreen::columnCount; ++column) {
            wanted[indexOf(row, column)] = screen.cell(row, column);
        }
    }
    const bool cleared = !positioned_ || screen.clearCount() != clearCount_;
    positioned_ = true;
    clearCount_ = screen.clearCount();
    if (const int rows = rowsNeeded(wanted); !windowHolds(rows)) {
        // None of it would show as it should: it is kept for when the window is large enough.
        if (!noticeShown_ || rows != noticeRows_) {
            drawNotice(rows, out);
        }
        shown_ = wanted;
        return;
    }
    // Behind the notice the window shows none of the grid: it is drawn whole.
    drawGrid(wanted, cleared || noticeShown_, out);
}

// Row 25 holds nothing in normal play: only guesses written there after a lost game was taken
// back again and again, or the cursor that comes with them. Until then a window of 24 rows shows
// the whole grid.
int ScreenRenderer::rowsNeeded(const Cells& cells) const {
    const bool lastRowUsed = lastColumnShowing(cells, TextScreen::rowCount) > 0 ||
                             (screenCursorVisible_ && screenCursor_.row == TextScreen::rowCount);
    return lastRowUsed ? TextScreen::rowCount : TextScreen::rowCount - 1;
}

bool ScreenRenderer::windowHolds(int rows) const {
    return !window_ || (window_->rows >= rows && window_->columns >= TextScreen::columnCount);
}

void ScreenRenderer::drawGrid(const Cells& wanted, bool eraseFirst, std::string& out) {
    if (!screenCursorVisible_) {
        setCursorShown(false, out);
    }
    turnAutowrapOff(out);
    if (eraseFirst) {
        eraseWindow(out);
    }
    for (int row = 1; row <= TextScreen::rowCount; ++row) {
        drawChangedRow(wanted, row, out);
    }
    if (screenCursorVisible_) {
        moveTo(screenCursor_, out);
    }
    setCursorShown(screenCursorVisible_, out);
}

// A row that is blank on black from some column on is erased from its first change there to
// the window's edge at once (EL), which leaves the window beyond the grid black, as it is.
// A few unchanged cells between two changes are written again rather than moved over, so that
// whoever reads the bytes as text (a screen reader, a terminal log) gets the blanks between
// words. A blank in the pen's colours costs a byte and a move 3 to 5: up to
// `longestRewrittenGap` cells, at most 4 bytes more. Each is placed as any cell is, afresh after
// a glyph beyond ASCII.
void ScreenRenderer::drawChangedRow(const Cells& wanted, int row, std::string& out) {
    const int blankEnd = lastColumnShowing(wanted, row) + 1;
    int gapStart = 0;  // the column after the last cell drawn in this row, 0 before the first
    for (int column = 1; column <= TextScreen::columnCount; ++column) {
        const std::size_t index = indexOf(row, column);
        if (looksAlike(wanted[index], shown_[index])) {
            continue;
        }
        if (column >= blankEnd) {
            moveTo({row, column}, out);
            setPen(CellColours{}, false, out);
            out += escape::rowEndErase;
            for (; column <= TextScreen::columnCount; ++column) {
                shown_[indexOf(row, column)] = wanted[indexOf(row, column)];
            }
            return;
        }
        const bool gapIsShort = gapStart > 0 && column - gapStart <= longestRewrittenGap;
        for (int drawn = gapIsShort ? gapStart : column; drawn <= column; ++drawn) {
            moveTo({row, drawn}, out);
            putCell(wanted[indexOf(row, drawn)], out);
            shown_[indexOf(row, drawn)] = wanted[indexOf(row, drawn)];
        }
        gapStart = column + 1;
    }
}

// In the terminal's own colours, so that it reads well whatever they are. Its lines are short
// enough for a small window, and cut to fit a narrower one.
void ScreenRenderer::drawNotice(int rows, std::string& out) {
    setCursorShown(false, out);
    turnAutowrapOff(out);
    pen_.reset();
    out += escape::windowEraseInOwnColours;
    const auto number = [](int value) {
        const std::string digits = std::to_string(value);
        return std::u32string(digits.begin(), digits.end());
    };
    const std::array<std::u32string, 3> lines = {
        U"Fen\u00eatre trop petite (" + number(window_->columns) + U" x " + number(window_->rows) +
            U")",
        U"Il faut " + number(TextScreen::columnCount) + U" x " + number(rows) + U" au moins.",
        interruptKey_ ? keyName(*interruptKey_) + U" pour quitter."
                      : std::u32string(U"stop puis Q pour quitter."),
    };
    for (std::size_t row = 0; row < lines.size() && row < static_cast<std::size_t>(window_->rows);
         ++row) {
        if (row > 0) {
            out += "\r\n";
        }
        const std::u32string& line = lines[row];
        for (std::size_t i = 0; i < line.size() && i < static_cast<std::size_t>(window_->columns);
             ++i) {
            cp437::appendUtf8(out, line[i]);
        }
    }
    terminalCursor_.reset();
    noticeShown_ = true;
    noticeRows_ = rows;
}

// In a window too small for the grid, the screen is left as lines of text, from its top down to
// its cursor: each row above the cursor's up to its last glyph, then the cursor's own row up to
// the cursor. Autowrap is on again first, so that a line wider than the window runs on into the
// next row rather than being lost, as the shell's own lines do; lines beyond the window's last
// row scroll its top away. An error report, or the board of a game just quit, stays there to be
// read, and the shell's prompt comes where the cursor stood, below the text.
void ScreenRenderer::writeScreenAsLines(ScreenPosition end, std::string& out) {
    out += escape::autowrapOn;
    out += escape::windowEraseInOwnColours;
    autowrapOff_ = false;
    pen_.reset();
    terminalCursor_.reset();
    for (int row = 1; row <= end.row; ++row) {
        const int lastColumn = row < end.row ? lastColumnShowing(shown_, row) : end.column - 1;
        for (int column = 1; column <= lastColumn; ++column) {
            putCell(shown_[indexOf(row, column)], out);
        }
        if (row < end.row) {
            out += "\r\n";
        }
    }
    noticeShown_ = false;
}

int ScreenRenderer::lastRowShown() const {
    for (int row = TextScreen::rowCount; row > 0; --row) {
        if (lastColumnShowing(shown_, row) > 0) {
            return row;
        }
    }
    return 0;
}

int ScreenRenderer::lastColumnShowing(const Cells& cells, int row) {
    int column = TextScreen::columnCount;
    while (column > 0 && blankOnBlack(cells[indexOf(row, column)])) {
        --column;
    }
    return column;
}

// The whole window becomes black, wherever the grid lies in it.
void ScreenRenderer::eraseWindow(std::string& out) {
    pen_.reset();
    setPen(CellColours{}, false, out);
    out += escape::windowErase;
    terminalCursor_ = TerminalCursor{1, 1};
    shown_.fill(Cell{});
    noticeShown_ = false;
}

void ScreenRenderer::turnAutowrapOff(std::string& out) {
    if (!autowrapOff_) {
        out += escape::autowrapOff;  // a cell written in the last column must not wrap or scroll
        autowrapOff_ = true;
    }
}

// An absolute move (CUP), but forward along the row the cursor is known to stand in, where CUF
// is always the shorter.
void ScreenRenderer::moveTo(ScreenPosition target, std::string& out) {
    const TerminalCursor wanted{target.row, target.column};
    if (terminalCursor_ == wanted) {
        return;
    }
    if (terminalCursor_ && terminalCursor_->row == target.row && terminalCursor_->column &&
        *terminalCursor_->column < target.column) {
        out += withCount('C', target.column - *terminalCursor_->column);
    } else {
        out += cursorPosition(target);
    }
    terminalCursor_ = wanted;
}

void ScreenRenderer::putCell(const Cell& cell, std::string& out) {
    const bool blank = cp437::isBlank(cell.glyph);
    const char32_t glyph = blank ? U' ' : cp437::toUnicode(cell.glyph);
    setPen(cell.colours, !blank, out);
    cp437::appendUtf8(out, glyph);
    if (!terminalCursor_ || !terminalCursor_->column) {
        return;
    }
    // In the last column the cursor stays put with autowrap off, or moves on in a wider window.
    // A character beyond ASCII may be drawn two columns wide (in CJK locales, or by a terminal
    // set to draw ambiguous-width characters wide). Either way the row is still known, and the
    // next cell is placed in it afresh.
    if (*terminalCursor_->column < TextScreen::columnCount && glyph < 0x80) {
        ++*terminalCursor_->column;
    } else {
        terminalCursor_->column.reset();
    }
}

// Changes only what differs from the colours the terminal already writes in. A text cell needs
// its foreground and blinking; an empty cell only its background, and no blinking: some
// terminals show blinking as a bright background, which would turn an empty cell into a block.
void ScreenRenderer::setPen(const CellColours& colours, bool textCell, std::string& out) {
    std::string params;
    Pen pen;
    if (pen_) {
        pen = *pen_;
    } else {
        params = "0";
    }
    const auto add = [&params](const std::string& param) {
        params += params.empty() ? param : ';' + param;
    };
    const bool blink = textCell && colours.blink;
    if (pen.blink != blink) {
        add(blink ? "5" : "25");
        pen.blink = blink;
    }
    if (textCell && pen.foreground != colours.foreground) {
        add(colourParam(30, 38, colours.foreground));
        pen.foreground = colours.foreground;
    }
    if (!pen_ || pen.background != colours.background) {
        add(colourParam(40, 48, colours.background));
        pen.background = colours.background;
    }
    pen_ = pen;
    if (!params.empty()) {
        out += escape::csi;
        out += params;
        out += 'm';
    }
}

std::string ScreenRenderer::colourParam(int base16, int base24, std::uint8_t colour) const {
    if (mode_ == ColourMode::trueColour) {
        const std::uint32_t rgb = palette[colour & 15u];
        return std::to_string(base24) + ";2;" + std::to_string(rgb >> 16) + ';' +
               std::to_string(rgb >> 8 & 0xFF) + ';' + std::to_string(rgb & 0xFF);
    }
    // Bright colours 8 to 15 take the terminal's bright range (90-97); backgrounds are 0 to 7.
    const int bright = colour >= 8 ? 60 : 0;
    return std::to_string(base16 + bright + terminalColourOf[colour & 7u]);
}

void ScreenRenderer::setCursorShown(bool shown, std::string& out) {
    if (cursorShown_ == shown) {
        return;
    }
    out += shown ? escape::cursorShow : escape::cursorHide;
    cursorShown_ = shown;
}

}  // namespace quirlane::platform
