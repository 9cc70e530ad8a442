#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "console/text_screen.h"
#include "terminal/grid_diff.h"
#include "terminal/screen_renderer.h"
#include "terminal/window_notice.h"

namespace quirlane::wincon {

// A cell of the console's screen buffer, as CHAR_INFO holds it: a UTF-16 character and the
// colour attributes, the foreground in the low four bits and the background in the next four.
struct ConsoleCell {
    char16_t character = u' ';
    std::uint16_t attributes = 0x07;

    friend bool operator==(const ConsoleCell&, const ConsoleCell&) = default;
};

// The console's attributes for the game's colours: the console numbers its 16 colours in the
// game's order. It has no blinking, which the picture makes itself.
std::uint16_t attributesOf(const console::CellColours& colours);

// Cells to write on one row, from `column` on; the row and the column count from 0 at the
// picture's top-left corner.
struct CellRun {
    int row = 0;
    int column = 0;
    std::vector<ConsoleCell> cells;

    friend bool operator==(const CellRun&, const CellRun&) = default;
};

// The console's cursor, counted from 0 at the picture's top-left corner.
struct ConsoleCursor {
    int row = 0;
    int column = 0;
    bool visible = false;

    friend bool operator==(const ConsoleCursor&, const ConsoleCursor&) = default;
};

// What to write to bring the console to a picture, and where its cursor goes then.
struct PictureChanges {
    std::vector<CellRun> runs;  // one a row at most, each from its first change to its last
    ConsoleCursor cursor;
};

// How the console is left when it is handed back: the screen's text in place (over the notice
// when it was shown), its blinking text shown, the cursor at `cursor`, which may stand on the row
// below the screen's last, and then its line ended when `endLine`, so that the shell's prompt
// starts on a line of its own.
struct PictureClosing {
    std::vector<CellRun> runs;
    ConsoleCursor cursor;
    bool endLine = false;
};

// The text screen as the console's cells, once it has been cleared: what the console shows from
// the picture's top-left corner, and what changes bring it to another screen, so that only the
// cells that changed are written. The console cannot blink: blinking text is shown and hidden in
// turn, each time the screen is shown with the blink the other way. A window too small for the
// screen shows the notice that asks for a larger one, and says how to leave, instead, in the
// console's own colours; a window of 24 rows is large enough for as long as row 25 shows nothing.
class ConsolePicture {
public:
    // `ownAttributes` are the console's colours as the player had them. `interruptKey` is the
    // byte of the key that ends the program at once, nothing when no key does.
    ConsolePicture(std::uint16_t ownAttributes, std::optional<unsigned char> interruptKey)
        : ownAttributes_(ownAttributes), interruptKey_(interruptKey) {}

    // The changes that bring a window of `window` from what it shows to `screen`, its blinking
    // text shown or hidden as `blinkShown` says.
    PictureChanges show(const console::TextScreen& screen, terminal::WindowSize window,
                        bool blinkShown);
    // The same for the screen last shown, in a window of `window`: as the blink turns, or once
    // the window changed.
    PictureChanges showAgain(terminal::WindowSize window, bool blinkShown);

    // Whether what is shown has blinking text: it must be shown again as the blink turns.
    bool blinks() const { return blinks_; }

    // Forgets what the window shows, so that the next show draws all of it: its size or its
    // place changed, or its cells cannot be relied on.
    void forgetShown() { shown_.clear(); }

    // The hand-back, once the screen was shown: the cursor where `where` says.
    PictureClosing closing(terminal::ClosingCursor where) const;

private:
    // 24 while row 25 shows nothing and the cursor, when shown, stands above it; 25 otherwise.
    int rowsNeeded() const;
    std::vector<ConsoleCell> noticeCells(terminal::WindowSize window, int rowsNeeded) const;
    static std::vector<ConsoleCell> gridCells(const terminal::Grid& grid,
                                              terminal::WindowSize window, bool blinkShown);

    std::uint16_t ownAttributes_;
    std::optional<unsigned char> interruptKey_;
    terminal::WindowSize shownSize_{};
    std::vector<ConsoleCell> shown_;  // row after row, shownSize_ of them; empty when forgotten
    terminal::Grid grid_{};           // of the screen last shown
    ConsoleCursor cursor_;            // of the screen last shown
    bool noticeShown_ = false;
    bool blinks_ = false;
};

}  // namespace quirlane::wincon
