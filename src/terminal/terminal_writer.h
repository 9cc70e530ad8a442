#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/text_screen.h"
#include "terminal/cell_look.h"

namespace quirlane::terminal {

// How colours are sent: the 16 standard terminal colours, or the console's exact palette in
// 24-bit colour for terminals that announce it.
enum class ColourMode { sixteenColours, trueColour };

// The colour mode a terminal asks for through its COLORTERM value (may be null).
ColourMode colourModeFor(const char* colorterm);

// Writes the bytes that change what a terminal shows, and follows what they leave it set to:
// where its cursor stands, the colours it writes in, whether its cursor mark is shown and
// whether autowrap is off. A change to what the terminal is known to be set to already is not
// sent. The bytes gather until taken, so that each frame goes out in one write.
class TerminalWriter {
public:
    explicit TerminalWriter(ColourMode mode) : mode_(mode) {}

    // The bytes written since they were last taken.
    std::string take();

    // Where the cursor stands, when that is known: not after a glyph of ambiguous width, a new
    // line or anything else that leaves its column to the terminal.
    std::optional<console::ScreenPosition> knownPosition() const;
    // An absolute move (CUP), but forward along the row the cursor is known to stand in, where
    // CUF is always the shorter.
    void moveTo(console::ScreenPosition target);
    // The cell's glyph, as it looks, at the cursor.
    void put(const console::Cell& cell);
    // A character in the colours the terminal writes in (its own ones after
    // eraseWindowInOwnColours), without following the cursor.
    void putCharacter(char32_t character);
    // CR LF: to column 1 of the row below, which scrolls the window from its last row.
    void newLine();
    // One column left (BS).
    void stepBack();
    // From column 1 to the grid's last column of the row above.
    void backToRowAbove();
    // From the cursor to the window's right edge, in black.
    void eraseRowEnd();
    // The whole window, wherever the grid lies in it, in black; the cursor to its top-left.
    void eraseWindow();
    // The whole window in the terminal's own colours; the cursor to its top-left.
    void eraseWindowInOwnColours();
    void showCursor(bool shown);
    // So that a cell written in the last column makes the terminal neither wrap nor scroll.
    void turnAutowrapOff();
    // So that a line wider than the window runs on into the next row rather than being lost.
    void turnAutowrapOn();
    // The terminal as it is handed back at exit: every mode the program sets undone
    // (escape::modesTheProgramSets), so its cursor shown, its own colours and autowrap on. The
    // cursor stays where it stands.
    void handBack();

    // The cursor may not be where it was followed to: output the terminal never got was
    // flushed, say.
    void forgetCursorPosition();
    // Nothing the terminal was set to can be relied on any more: it was resized, or another
    // program had it while the game was stopped.
    void forgetEverything();

private:
    struct Pen {
        std::optional<std::uint8_t> foreground;  // unknown after a reset
        std::uint8_t background = 0;
        bool blink = false;
    };
    // Where the terminal's cursor stands: its row, and its column unless a glyph of ambiguous
    // width was just written, which a terminal may draw two columns wide.
    struct Cursor {
        int row = 1;
        std::optional<int> column;

        bool operator==(const Cursor&) const = default;
    };

    // The colours that `look` is written in, changed only where they differ from the pen's.
    void setPen(const CellLook& look);
    // The SGR parameter of a colour: base16 + the terminal's colour number, or base24;2;R;G;B.
    std::string colourParameter(int base16, int base24, std::uint8_t colour) const;

    ColourMode mode_;
    std::string out_;
    std::optional<Cursor> cursor_;     // unknown until moved to a known place
    std::optional<Pen> pen_;           // unknown until set
    std::optional<bool> cursorShown_;  // unknown until set
    bool autowrapOff_ = false;         // unknown counts as on, so that it is sent
};

}  // namespace quirlane::terminal
