#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/text_screen.h"
#include "terminal/grid_diff.h"
#include "terminal/stream_replay.h"
#include "terminal/terminal_writer.h"
#include "terminal/window_notice.h"

namespace quirlane::terminal {

// Where the terminal's cursor is left when the terminal is handed back.
enum class ClosingCursor {
    whereTheScreenHasIt,  // the game ended there of its own accord: a quit, a report
    belowTheText,  // at the start of the line below the screen's text: the game was cut short or
                   // stopped, and the shell writes its own lines there
};

// Turns the text screen into the bytes that make a terminal show it. It remembers what the
// terminal shows, so each render sends only the cells that changed, and the cursor and colour
// changes they need.
//
// Until the screen is first cleared its output is streamed at the terminal's own cursor
// (StreamReplay). From the first clear on, the screen is drawn from the window's top-left corner
// with the terminal's autowrap off (GridDiff). A window too small for the screen shows a notice
// asking for a larger one, and saying how to leave, instead (WindowNotice); the screen goes on
// changing unseen and is drawn whole once the window is large enough again. A window of 24 rows
// is large enough for as long as row 25 shows nothing, as in normal play.
class ScreenRenderer {
public:
    // `window` is the size of the terminal's window, nothing when it is unknown (and taken to be
    // large enough). `interruptKey` is the byte of the key that ends the program at once, nothing
    // when no key does.
    explicit ScreenRenderer(ColourMode mode, std::optional<WindowSize> window = std::nullopt,
                            std::optional<unsigned char> interruptKey = std::nullopt)
        : terminal_(mode), window_(window), notice_(interruptKey) {}

    // The bytes that bring the terminal from what it shows to `screen`; empty when it already
    // shows it.
    std::string render(const console::TextScreen& screen);

    // The bytes that hand the terminal back at exit: its cursor placed as `cursor` says, shown,
    // colours reset and autowrap on again. The screen stays as it is; in a window too small for
    // it, the notice makes way for the screen's text down to where the cursor is left. A cursor
    // left in the middle of a line, after a report say, gets its line ended, so that the shell's
    // prompt starts on a line of its own.
    std::string closing(ClosingCursor cursor = ClosingCursor::whereTheScreenHasIt);

    // The bytes that draw the whole window again, as its terminal needs after the window was
    // resized or the program was stopped and resumed: the screen as last rendered or, in a window
    // too small for it, the notice. `window` is the window's size now, nothing when it is unknown
    // (and taken to be large enough). Text streamed before the first clear stays as it was.
    std::string redrawWindow(std::optional<WindowSize> window);

private:
    void renderGrid(const console::TextScreen& screen);
    // The rows of the window that `grid` needs with the screen's cursor: 24 while row 25 is
    // blank and the cursor, when shown, stands above it; 25 otherwise.
    int rowsNeeded(const Grid& grid) const;
    // Whether the window has `rows` rows of the grid's width; an unknown window is taken to be
    // large enough.
    bool windowHolds(int rows) const;

    TerminalWriter terminal_;
    std::optional<WindowSize> window_;  // nothing when unknown
    StreamReplay stream_;
    GridDiff grid_;
    WindowNotice notice_;
    bool positioned_ = false;       // the window shows the grid from its top-left corner
    std::uint64_t clearCount_ = 0;  // of the screen last rendered
    ScreenCursor cursor_;           // of the screen last rendered
};

}  // namespace quirlane::terminal
