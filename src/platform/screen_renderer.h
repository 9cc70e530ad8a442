#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "console/text_screen.h"

namespace quirlane::platform {

// How colours are sent: the 16 standard terminal colours, or the console's exact palette in
// 24-bit colour for terminals that announce it.
enum class ColourMode { sixteenColours, trueColour };

// The colour mode a terminal asks for through its COLORTERM value (may be null).
ColourMode colourModeFor(const char* colorterm);

// Where the terminal's cursor is left when the terminal is handed back.
enum class ClosingCursor {
    whereTheScreenHasIt,  // the game ended there of its own accord: a quit, a report
    belowTheText,  // at the start of the line below the screen's text: the game was cut short or
                   // stopped, and the shell writes its own lines there
};

// The size of the terminal's window, in character cells.
struct WindowSize {
    int rows = 0;
    int columns = 0;
};

// Turns the text screen into the bytes that make a terminal show it. It remembers what the
// terminal shows, so each render sends only the cells that changed, and the cursor and colour
// changes they need.
//
// Until the screen is first cleared its output is streamed at the terminal's own cursor, with a
// line feed sent as CR LF, so that text written at start (an error report) appears below the
// shell prompt in a window of any size. From the first clear on, the screen is drawn from the
// window's top-left corner with the terminal's autowrap off. A window too small for the screen
// shows a notice asking for a larger one, and saying how to leave, instead; the screen goes on
// changing unseen and is drawn whole once the window is large enough again. A window of 24 rows
// is large enough for as long as row 25 shows nothing, as in normal play.
class ScreenRenderer {
public:
    // `window` is the size of the terminal's window, nothing when it is unknown (and taken to be
    // large enough). `interruptKey` is the byte of the key that ends the program at once, nothing
    // when no key does.
    explicit ScreenRenderer(ColourMode mode, std::optional<WindowSize> window = std::nullopt,
                            std::optional<unsigned char> interruptKey = std::nullopt)
        : mode_(mode), window_(window), interruptKey_(interruptKey) {}

    // The bytes that bring the terminal from what it shows to `screen`; empty when it already
    // shows it.
    std::string render(const console::TextScreen& screen);

    // The bytes that hand the terminal back at exit: its cursor placed as `cursor` says, shown,
    // colours reset and autowrap on again. The screen stays as it is; in a window too small for
    // it, the notice makes way for the screen's text down to where the cursor is left. Text
    // streamed at start that ends in the middle of a line gets its line ended, so that the
    // shell's prompt starts on a line of its own.
    std::string closing(ClosingCursor cursor = ClosingCursor::whereTheScreenHasIt);

    // The bytes that draw the whole window again, as its terminal needs after the window was
    // resized or the program was stopped and resumed: the screen as last rendered or, in a window
    // too small for it, the notice. `window` is the window's size now, nothing when it is unknown
    // (and taken to be large enough). Text streamed before the first clear stays as it was.
    std::string redrawWindow(std::optional<WindowSize> window);

private:
    struct Pen {
        std::optional<std::uint8_t> foreground;  // unknown after a reset
        std::uint8_t background = 0;
        bool blink = false;
    };
    // Where the terminal's cursor stands: its row, and its column unless a glyph beyond ASCII
    // was just written, which a terminal may draw two columns wide.
    struct TerminalCursor {
        int row = 1;
        std::optional<int> column;

        bool operator==(const TerminalCursor&) const = default;
    };

    using Cells =
        std::array<console::Cell, console::TextScreen::rowCount * console::TextScreen::columnCount>;
    // The most unchanged cells between two changes of a row that are written, not moved over.
    static constexpr int longestRewrittenGap = 8;

    void renderStream(const console::TextScreen& screen, std::string& out);
    void renderCells(const console::TextScreen& screen, std::string& out);
    // Brings the window from what it shows (erased first, when asked) to `wanted`, cell by
    // cell, and places and shows or hides the cursor as the screen has it.
    void drawGrid(const Cells& wanted, bool eraseFirst, std::string& out);
    void drawChangedRow(const Cells& wanted, int row, std::string& out);
    // The notice, which asks for a window of `rows` rows.
    void drawNotice(int rows, std::string& out);
    // The rows of the window that `cells` need with the screen's cursor: 24 while row 25 is
    // blank and the cursor, when shown, stands above it; 25 otherwise.
    int rowsNeeded(const Cells& cells) const;
    // Whether the window has `rows` rows of the grid's width; an unknown window is taken to be
    // large enough.
    bool windowHolds(int rows) const;
    void writeScreenAsLines(console::ScreenPosition end, std::string& out);
    // The last row of the screen last rendered that shows anything but black; 0 when none does.
    int lastRowShown() const;
    // The last column of `row` in `cells` that shows anything but black; 0 when none does.
    static int lastColumnShowing(const Cells& cells, int row);
    void eraseWindow(std::string& out);
    void turnAutowrapOff(std::string& out);
    void moveTo(console::ScreenPosition target, std::string& out);
    void putCell(const console::Cell& cell, std::string& out);
    void setPen(const console::CellColours& colours, bool withForeground, std::string& out);
    void setCursorShown(bool shown, std::string& out);
    // The SGR parameter of a colour: base16 + the terminal's colour number, or base24;2;R;G;B.
    std::string colourParam(int base16, int base24, std::uint8_t colour) const;

    ColourMode mode_;
    bool positioned_ = false;        // the window shows the grid from its top-left corner
    bool autowrapOff_ = false;       // as the grid needs; turned back on by closing()
    std::uint64_t clearCount_ = 0;   // of the screen last rendered
    std::size_t streamedSteps_ = 0;  // steps of the stream already sent
    // The grid as the window shows it; while the window is too small, as it will show it.
    Cells shown_{};
    std::optional<WindowSize> window_;  // nothing when unknown
    std::optional<unsigned char> interruptKey_;
    bool noticeShown_ = false;  // instead of the grid, in a window too small for it
    int noticeRows_ = 0;        // the rows the notice shown asks for
    std::optional<TerminalCursor> terminalCursor_;  // unknown until moved there
    std::optional<Pen> pen_;                        // unknown until set
    std::optional<bool> cursorShown_;               // unknown until set
    console::ScreenPosition screenCursor_{};        // of the screen last rendered
    bool screenCursorVisible_ = false;              // of the screen last rendered
};

}  // namespace quirlane::platform
