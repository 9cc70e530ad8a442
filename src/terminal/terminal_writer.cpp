#include "terminal/terminal_writer.h"

#include <array>
#include <string_view>
#include <utility>

#include "terminal/ambiguous_width.h"
#include "terminal/console_palette.h"
#include "terminal/cp437.h"
#include "terminal/escape_sequences.h"

namespace quirlane::terminal {

using console::Cell;
using console::ScreenPosition;
using console::TextScreen;

namespace {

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

}  // namespace

ColourMode colourModeFor(const char* colorterm) {
    const std::string_view value = colorterm ? colorterm : "";
    return value == "truecolor" || value == "24bit" ? ColourMode::trueColour
                                                    : ColourMode::sixteenColours;
}

std::string TerminalWriter::take() {
    return std::exchange(out_, {});
}

std::optional<ScreenPosition> TerminalWriter::knownPosition() const {
    if (!cursor_ || !cursor_->column) {
        return std::nullopt;
    }
    return ScreenPosition{cursor_->row, *cursor_->column};
}

void TerminalWriter::moveTo(ScreenPosition target) {
    const Cursor wanted{target.row, target.column};
    if (cursor_ == wanted) {
        return;
    }
    if (cursor_ && cursor_->row == target.row && cursor_->column &&
        *cursor_->column < target.column) {
        out_ += withCount('C', target.column - *cursor_->column);
    } else {
        out_ += cursorPosition(target);
    }
    cursor_ = wanted;
}

void TerminalWriter::put(const Cell& cell) {
    const CellLook look = lookOf(cell);
    const char32_t glyph = cp437::toUnicode(look.glyph);
    setPen(look);
    cp437::appendUtf8(out_, glyph);
    if (!cursor_ || !cursor_->column) {
        return;
    }
    // In the last column the cursor stays put with autowrap off, or moves on in a wider window.
    // A glyph of ambiguous width may be drawn two columns wide (in CJK locales, or by a terminal
    // set to draw such glyphs wide). Either way the row is still known, and the next cell is
    // placed in it afresh. A Latin letter such as é is followed like ASCII, so that the bytes
    // carry its word whole to whoever reads them as text.
    if (*cursor_->column < TextScreen::columnCount && !hasAmbiguousWidth(glyph)) {
        ++*cursor_->column;
    } else {
        cursor_->column.reset();
    }
}

void TerminalWriter::putCharacter(char32_t character) {
    cp437::appendUtf8(out_, character);
    cursor_.reset();
}

// The row below is not known: the window may have scrolled, or the cursor may have stood
// anywhere (text streamed at the terminal's own cursor, a notice cut to a narrow window).
void TerminalWriter::newLine() {
    out_ += "\r\n";
    cursor_.reset();
}

void TerminalWriter::stepBack() {
    out_ += '\b';
    cursor_.reset();
}

// CUU stops at the window's top, where the row above would be, and never scrolls.
void TerminalWriter::backToRowAbove() {
    out_ += escape::cursorUp;
    out_ += withCount('G', TextScreen::columnCount);
    cursor_.reset();
}

void TerminalWriter::eraseRowEnd() {
    setPen(blankOnBlack);
    out_ += escape::rowEndErase;
}

void TerminalWriter::eraseWindow() {
    // From SGR 0 whatever the pen is: every erase then starts from the same state, with
    // nothing carried over into the window's new black.
    pen_.reset();
    setPen(blankOnBlack);
    out_ += escape::windowErase;
    cursor_ = Cursor{1, 1};
}

// The cursor is left unknown: what follows is written in a window that may be narrower than the
// grid, where a column cannot be followed by the grid's width.
void TerminalWriter::eraseWindowInOwnColours() {
    out_ += escape::windowEraseInOwnColours;
    pen_.reset();
    cursor_.reset();
}

void TerminalWriter::showCursor(bool shown) {
    if (cursorShown_ == shown) {
        return;
    }
    out_ += shown ? escape::cursorHidden.undo : escape::cursorHidden.set;
    cursorShown_ = shown;
}

void TerminalWriter::turnAutowrapOff() {
    if (!autowrapOff_) {
        out_ += escape::autowrapOff.set;
        autowrapOff_ = true;
    }
}

void TerminalWriter::turnAutowrapOn() {
    out_ += escape::autowrapOff.undo;
    autowrapOff_ = false;
}

void TerminalWriter::handBack() {
    out_ += escape::handBack;
    pen_.reset();
    cursorShown_ = true;
    autowrapOff_ = false;
}

void TerminalWriter::forgetCursorPosition() {
    cursor_.reset();
}

void TerminalWriter::forgetEverything() {
    cursor_.reset();
    pen_.reset();
    cursorShown_.reset();
    autowrapOff_ = false;
}

// A glyph needs its foreground and blinking; a blank only its background, and no blinking (see
// CellLook), so that writing blanks leaves the foreground as it was.
void TerminalWriter::setPen(const CellLook& look) {
    std::string parameters;
    Pen pen;
    if (pen_) {
        pen = *pen_;
    } else {
        parameters = "0";  // from the terminal's own colours, whatever else it was set to
    }
    const auto add = [&parameters](const std::string& parameter) {
        parameters += parameters.empty() ? parameter : ';' + parameter;
    };
    if (pen.blink != look.blink) {
        add(look.blink ? "5" : "25");
        pen.blink = look.blink;
    }
    if (look.foreground && pen.foreground != look.foreground) {
        add(colourParameter(30, 38, *look.foreground));
        pen.foreground = look.foreground;
    }
    if (!pen_ || pen.background != look.background) {
        add(colourParameter(40, 48, look.background));
        pen.background = look.background;
    }
    pen_ = pen;
    if (!parameters.empty()) {
        out_ += escape::colours.set;
        out_ += parameters;
        out_ += 'm';
    }
}

std::string TerminalWriter::colourParameter(int base16, int base24, std::uint8_t colour) const {
    if (mode_ == ColourMode::trueColour) {
        const std::uint32_t rgb = consolePalette[colour & 15u];
        return std::to_string(base24) + ";2;" + std::to_string(rgb >> 16) + ';' +
               std::to_string(rgb >> 8 & 0xFF) + ';' + std::to_string(rgb & 0xFF);
    }
    // Bright colours 8 to 15 take the terminal's bright range (90-97); backgrounds are 0 to 7.
    const int bright = colour >= 8 ? 60 : 0;
    return std::to_string(base16 + bright + terminalColourOf[colour & 7u]);
}

}  // namespace quirlane::terminal
