#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quirlane::console {

// The colours a cell is drawn in: foreground 0..15, background 0..7, and blinking.
struct CellColours {
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool blink = false;

    friend bool operator==(const CellColours&, const CellColours&) = default;
};

// One character cell: a code page 437 byte, shown as its glyph, and its colours.
struct Cell {
    std::uint8_t glyph = ' ';
    CellColours colours;

    friend bool operator==(const Cell&, const Cell&) = default;
};

// A screen position, row first, both counted from 1.
struct ScreenPosition {
    int row = 1;
    int column = 1;

    friend bool operator==(const ScreenPosition&, const ScreenPosition&) = default;
};

// One step of what was written before the screen was first cleared. Until then nothing ties the
// screen to a place in the terminal's window, so a display replays these steps at the terminal's
// own cursor instead of drawing cells at positions.
struct StreamStep {
    enum class Kind : std::uint8_t {
        glyph,           // `cell` was written at the cursor, which moved one column right
        newLine,         // the cursor went to column 1 of the next row (scrolling at the bottom)
        back,            // the cursor went one column left
        backToRowAbove,  // the cursor went from column 1 to column 80 of the row above
    };
    Kind kind = Kind::glyph;
    Cell cell;

    friend bool operator==(const StreamStep&, const StreamStep&) = default;
};

// The output half of the console: 25 rows of 80 cells, the current colours and the cursor, with
// the exact wrap, line-feed and scroll rules the game's screens are laid out by. Rows 1 to 24
// scroll; row 25 never moves. Operations given a value out of range raise error 5 and change
// nothing.
class TextScreen {
public:
    static constexpr int rowCount = 25;
    static constexpr int columnCount = 80;
    static constexpr int lastScrollingRow = 24;

    // `start` is where the console's cursor stood when the program started; a start on the
    // bottom row first moves the cursor into the scrolling rows with one line feed.
    explicit TextScreen(ScreenPosition start = {});

    // 0..15: that foreground, not blinking; 16..31: the colour 16 lower, blinking.
    void setForeground(std::int16_t colour);
    // An omitted row or column keeps its current value.
    void placeCursor(std::optional<std::int16_t> row, std::optional<std::int16_t> column);
    void clearScreen();
    // Moves to the next row first when the text would run past column 80 and fits in one row.
    void writeText(std::string_view text);
    // Writes from the cursor wherever it stands, only wrapping.
    void writeBytes(std::string_view text);
    // The number format: a space or "-", the digits, a space; laid out as by writeText.
    void writeNumber(float value);
    // Ends a write statement: the cursor goes to column 1 of the next row.
    void endLine();
    // Moves the cursor one cell back for line editing, to column 80 of the row above from
    // column 1; no cell changes.
    void stepBack();
    void showCursor() { cursorVisible_ = true; }
    void hideCursor() { cursorVisible_ = false; }

    // The cell at a position on the screen; std::out_of_range for any other position.
    const Cell& cell(int row, int column) const;
    ScreenPosition cursor() const { return cursor_; }
    // A write ended in column 80 of row 24 or 25: the cursor stands logically on row 24, and the
    // wrap that moves it on, with its scroll, is pending until the next write, endLine or
    // stepBack.
    bool wrapPending() const { return wrapPending_; }
    bool cursorVisible() const { return cursorVisible_; }
    // How many times the screen has been cleared: a display erases its window when this changes.
    std::uint64_t clearCount() const { return clearCount_; }
    // What was written before the first clear, in order; empty once cleared.
    const std::vector<StreamStep>& streamedSteps() const { return streamedSteps_; }

private:
    Cell& cellAt(ScreenPosition position);
    void putByte(std::uint8_t byte, bool moreFollow);
    void releasePendingWrap();
    void scroll();
    void record(StreamStep::Kind kind, Cell cell = {});

    std::array<Cell, rowCount * columnCount> cells_{};
    CellColours colours_{};
    ScreenPosition cursor_{};
    bool wrapPending_ = false;
    bool cursorVisible_ = false;
    std::uint64_t clearCount_ = 0;
    std::vector<StreamStep> streamedSteps_;
};

}  // namespace quirlane::console
