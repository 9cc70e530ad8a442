#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "console/text_screen.h"

namespace quirlane::bench {

// One screen of 80x25 as a player sees it, stored so that another program can draw it again:
// the bench records the game's screens and has ncurses draw the same ones.
struct ScreenFrame {
    static constexpr int rowCount = console::TextScreen::rowCount;
    static constexpr int columnCount = console::TextScreen::columnCount;
    // The terminal's own colour, never set by the program, in place of a console colour 0-15.
    static constexpr int terminalColour = -1;

    // A blank cell keeps the colour and blinking it was written or erased with: nobody sees
    // them, but a program that draws the screen again may write it in them, as the game did.
    struct Cell {
        char32_t glyph = U' ';
        int foreground = 7;
        int background = 0;
        bool blink = false;
    };

    std::vector<Cell> cells = std::vector<Cell>(rowCount * columnCount);  // row by row
    bool cursorVisible = false;
    // From 1, as on the text screen.
    int cursorRow = 1;
    int cursorColumn = 1;

    // Rows and columns count from 1.
    Cell& at(int row, int column);
    const Cell& at(int row, int column) const;
};

// Where `seen` does not look like `expected` to a player, in words; empty when they look the
// same. A player sees the glyph and background of every cell, the colour and blinking of a cell
// that shows a glyph, and the cursor where it is shown.
std::string differenceBetween(const ScreenFrame& seen, const ScreenFrame& expected);
bool looksSame(const ScreenFrame& seen, const ScreenFrame& expected);

// A file of frames, one number after another in text, so that it can be read when a figure
// looks wrong.
void writeFrames(const std::filesystem::path& file, const std::vector<ScreenFrame>& frames);
// Throws std::runtime_error when the file is missing or not such a file.
std::vector<ScreenFrame> readFrames(const std::filesystem::path& file);

}  // namespace quirlane::bench
