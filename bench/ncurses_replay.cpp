// Draws the screens of a file the bench wrote with ncurses, one refresh each, as a plain ncurses
// program would draw them: the bench reads what it sends to compare with what the game sent for
// the same screens.
//
//     ncurses_replay          (reads the file "screens" in the current folder)
//
// It draws the first screen at once and each next one when a key is typed; the key after the
// last ends it. Exit status 2 when the file cannot be read.

// Before curses.h, whose macros (scroll, clear, erase) would rename the console's own members.
#include "screen_frame.h"
// And then the rest.
#include <curses.h>

#include <array>
#include <clocale>
#include <exception>
#include <iostream>
#include <map>
#include <utility>

using quirlane::bench::ScreenFrame;

namespace {

// Console colour n is curses colour cursesOf[n % 8], in its bright form from 8 on.
constexpr std::array<short, 8> cursesOf = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                           COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

short cursesColour(int console) {
    if (console == ScreenFrame::terminalColour) {
        return -1;
    }
    return static_cast<short>(cursesOf[static_cast<std::size_t>(console % 8)] +
                              (console >= 8 ? 8 : 0));
}

// The colour pairs, made as the screens need them.
class ColourPairs {
public:
    short of(int foreground, int background) {
        const auto [entry, added] = pairs_.try_emplace({foreground, background}, next_);
        if (added) {
            init_pair(next_++, cursesColour(foreground), cursesColour(background));
        }
        return entry->second;
    }

private:
    std::map<std::pair<int, int>, short> pairs_;
    short next_ = 1;
};

// The background ncurses clears with: black, as the game clears.
constexpr ScreenFrame::Cell background{U' ', 7, 0, false};

// A row's cells as a program that writes lines of text would hold them: a blank has the colours
// and blinking of the glyph before it in the row (the background's before the first), so that a
// line of words is one string in one pen. Nobody sees the colours of a blank cell, so the screen
// looks the same however they are chosen.
std::array<ScreenFrame::Cell, ScreenFrame::columnCount> textRow(const ScreenFrame& frame, int row) {
    std::array<ScreenFrame::Cell, ScreenFrame::columnCount> cells{};
    ScreenFrame::Cell pen = background;
    for (int column = 1; column <= ScreenFrame::columnCount; ++column) {
        const ScreenFrame::Cell& shown = frame.at(row, column);
        if (shown.glyph != U' ') {
            pen = shown;
        }
        ScreenFrame::Cell& cell = cells[static_cast<std::size_t>(column - 1)];
        cell = pen;
        cell.glyph = shown.glyph;
        cell.background = shown.background;
    }
    return cells;
}

void draw(const ScreenFrame& frame, ColourPairs& pairs) {
    for (int row = 1; row <= ScreenFrame::rowCount; ++row) {
        const auto cells = textRow(frame, row);
        std::array<cchar_t, ScreenFrame::columnCount> line{};
        for (std::size_t column = 0; column < cells.size(); ++column) {
            const ScreenFrame::Cell& cell = cells[column];
            const std::array<wchar_t, 2> text = {static_cast<wchar_t>(cell.glyph), L'\0'};
            setcchar(&line[column], text.data(), cell.blink ? A_BLINK : A_NORMAL,
                     pairs.of(cell.foreground, cell.background), nullptr);
        }
        // Unlike adding cell after cell, this never moves the cursor, so the last cell of the
        // screen cannot scroll it.
        mvadd_wchnstr(row - 1, 0, line.data(), ScreenFrame::columnCount);
    }
    // With the cursor hidden, ncurses need not put it anywhere.
    leaveok(stdscr, frame.cursorVisible ? FALSE : TRUE);
    if (frame.cursorVisible) {
        move(frame.cursorRow - 1, frame.cursorColumn - 1);
    } else {
        curs_set(0);
    }
    refresh();
    if (frame.cursorVisible) {
        curs_set(1);
    }
}

}  // namespace

int main() {
    std::vector<ScreenFrame> frames;
    try {
        frames = quirlane::bench::readFrames("screens");
    } catch (const std::exception& error) {
        std::cerr << "ncurses_replay: " << error.what() << '\n';
        return 2;
    }
    std::setlocale(LC_ALL, "");
    initscr();
    cbreak();
    noecho();
    start_color();
    // Pair 0, to which ncurses returns after every refresh, is then the terminal's own colours,
    // the shortest way back for it.
    use_default_colors();
    ColourPairs pairs;
    bkgdset(' ' | COLOR_PAIR(pairs.of(background.foreground, background.background)));
    for (const ScreenFrame& frame : frames) {
        draw(frame, pairs);
        getch();
    }
    endwin();
    return 0;
}
