/*
 * Composes the French text that replaces the screen in a window too small for it, and draws it
 * through the TerminalWriter. Drawing builds the lines afresh from the window's size, then writes
 * as much of them as fits. The row count asked for is kept afterwards, which is how the renderer
 * knows that a notice is up.
 */
#include "terminal/window_notice.h"

#include <cstddef>
#include <string>
#include <vector>

#include "console/text_screen.h"
#include "terminal/cp437.h"
#include "terminal/window_notice_lines.h"

namespace quirlane::terminal {

namespace {

// The interrupt key as `stty` names it: "Ctrl-C" for byte 3.
std::u32string keyName(unsigned char key) {
    // Flipping bit 0x40 turns a control byte into its caret letter: 3 becomes 0x43, 'C', and 0x7F
    // becomes 0x3F, '?'.
    if (key < 0x20 || key == 0x7F) {
        return U"Ctrl-" + std::u32string(1, static_cast<char32_t>(key ^ 0x40));
    }
    return std::u32string(1, cp437::toUnicode(key));
}

std::u32string number(int value) {
    const std::string digits = std::to_string(value);
    return std::u32string(digits.begin(), digits.end());
}

}  // namespace

std::vector<std::u32string> windowNoticeLines(int windowColumns, int windowRows, int rowsNeeded,
                                              std::optional<unsigned char> interruptKey) {
    using console::TextScreen;
    std::vector<std::u32string> lines = {
        U"Fen\u00eatre trop petite (" + number(windowColumns) + U" x " + number(windowRows) + U")",
        U"Il faut " + number(TextScreen::columnCount) + U" x " + number(rowsNeeded) + U" au moins.",
    };
    // With 25 rows needed, a full-width window of 24 rows gets this line; one of 23 does not.
    if (rowsNeeded == TextScreen::rowCount && windowRows >= TextScreen::rowCount - 1 &&
        windowColumns >= TextScreen::columnCount) {
        lines.emplace_back(U"N au menu pour un nouveau jeu.");
    }
    lines.push_back(interruptKey ? keyName(*interruptKey) + U" pour quitter."
                                 : std::u32string(U"stop puis Q pour quitter."));
    return lines;
}

// In the terminal's own colours, so that it reads well whatever they are. Its lines are short
// enough for a small window, and cut to fit a narrower one.
void WindowNotice::draw(WindowSize window, int rows, TerminalWriter& terminal) {
    terminal.showCursor(false);
    // The cut below counts characters, so a glyph drawn two columns wide could still pass the
    // right edge; without autowrap it cannot spill into the next row.
    terminal.turnAutowrapOff();
    terminal.eraseWindowInOwnColours();
    const std::vector<std::u32string> lines =
        windowNoticeLines(window.columns, window.rows, rows, interruptKey_);
    const auto windowRows = static_cast<std::size_t>(window.rows);
    const auto windowColumns = static_cast<std::size_t>(window.columns);
    for (std::size_t row = 0; row < lines.size() && row < windowRows; ++row) {
        // Breaking before a line, not after it, keeps a notice that fills the window from
        // scrolling its first line away.
        if (row > 0) {
            terminal.newLine();
        }
        const std::u32string& line = lines[row];
        for (std::size_t i = 0; i < line.size() && i < windowColumns; ++i) {
            terminal.putCharacter(line[i]);
        }
    }
    // Only the row count is remembered, not the window's size, so a resize has to draw again
    // without consulting asksFor.
    rowsAskedFor_ = rows;
}

}  // namespace quirlane::terminal
