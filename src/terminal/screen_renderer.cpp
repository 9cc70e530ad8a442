#include "terminal/screen_renderer.h"

#include "terminal/hand_back.h"

namespace quirlane::terminal {

using console::ScreenPosition;
using console::TextScreen;

std::string ScreenRenderer::render(const TextScreen& screen) {
    cursor_ = {screen.cursor(), screen.cursorVisible()};
    if (positioned_ || screen.clearCount() > 0) {
        renderGrid(screen);
    } else {
        stream_.sendNewSteps(screen, terminal_);
    }
    return terminal_.take();
}

std::string ScreenRenderer::closing(ClosingCursor cursor) {
    const bool belowTheText = cursor == ClosingCursor::belowTheText;
    if (notice_.shown() ||
        (positioned_ && !belowTheText && window_ && cursor_.position.row > window_->rows)) {
        // The notice would outlive the game, and a cursor below the window's last row cannot be
        // shown where it stands: what the game last showed takes its place, as lines of text.
        const Grid& shown = grid_.shown();
        const ScreenPosition end =
            belowTheText ? ScreenPosition{lastRowShowing(shown) + 1, 1} : cursor_.position;
        writeScreenAsLines(shown, end, terminal_);
        notice_.markDrawnOver();
        endLineAt(end, terminal_);
    } else if (positioned_ && belowTheText) {
        placeCursorBelowText(grid_.shown(), terminal_);
    } else {
        if (positioned_) {
            terminal_.moveTo(cursor_.position);
        }
        endLineAt(cursor_.position, terminal_);
    }
    terminal_.handBack();
    return terminal_.take();
}

std::string ScreenRenderer::redrawWindow(std::optional<WindowSize> window) {
    window_ = window;
    terminal_.forgetEverything();
    if (positioned_) {
        if (const int rows = rowsNeeded(grid_.shown()); !windowHolds(rows)) {
            notice_.draw(*window_, rows, terminal_);
        } else {
            grid_.drawAgain(cursor_, terminal_);
            notice_.markDrawnOver();
        }
    }
    return terminal_.take();
}

void ScreenRenderer::renderGrid(const TextScreen& screen) {
    const Grid wanted = gridOf(screen);
    const bool cleared = !positioned_ || screen.clearCount() != clearCount_;
    positioned_ = true;
    clearCount_ = screen.clearCount();
    if (const int rows = rowsNeeded(wanted); !windowHolds(rows)) {
        // None of it would show as it should: it counts as shown, and is drawn whole once the
        // window is large enough.
        if (!notice_.asksFor(rows)) {
            notice_.draw(*window_, rows, terminal_);
        }
        grid_.recordShownWithoutDrawing(wanted);
        return;
    }
    // Behind the notice the window shows none of the grid: it is drawn whole.
    grid_.draw(wanted, cursor_, cleared || notice_.shown(), terminal_);
    notice_.markDrawnOver();
}

// Row 25 holds nothing in normal play: only guesses written there after a lost game was taken
// back again and again, or the cursor that comes with them. Until then a window of 24 rows shows
// the whole grid.
int ScreenRenderer::rowsNeeded(const Grid& grid) const {
    const bool lastRowUsed = lastColumnShowing(grid, TextScreen::rowCount) > 0 ||
                             (cursor_.visible && cursor_.position.row == TextScreen::rowCount);
    return lastRowUsed ? TextScreen::rowCount : TextScreen::rowCount - 1;
}

bool ScreenRenderer::windowHolds(int rows) const {
    return !window_ || (window_->rows >= rows && window_->columns >= TextScreen::columnCount);
}

}  // namespace quirlane::terminal
