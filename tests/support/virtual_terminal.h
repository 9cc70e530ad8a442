#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/text_screen.h"

struct VTerm;
struct VTermScreen;

namespace quirlane::testing {

// A terminal emulator in memory (libvterm) for reading back what a program's output shows. Its
// palette is the console's standard one, so every colour reads back as the console's RGB value
// whether it was sent as one of the 16 terminal colours or in 24-bit colour.
class VirtualTerminal {
public:
    struct CellView {
        char32_t glyph = U' ';         // an empty cell reads as a space
        std::uint32_t foreground = 0;  // 0xRRGGBB
        // The number of the terminal's colour the foreground was sent as (SGR 30-37, 90-97 read
        // back as 0-15), nothing when it was sent in 24-bit colour or never set.
        std::optional<int> foregroundNumber;
        std::uint32_t background = 0;    // 0xRRGGBB
        bool defaultForeground = false;  // never set by the program
        bool defaultBackground = false;
        bool blink = false;
    };

    explicit VirtualTerminal(int rows = console::TextScreen::rowCount,
                             int columns = console::TextScreen::columnCount);
    ~VirtualTerminal();
    VirtualTerminal(const VirtualTerminal&) = delete;
    VirtualTerminal& operator=(const VirtualTerminal&) = delete;

    void feed(std::string_view bytes);
    // The window is resized, as a player drags its corner.
    void resize(int rows, int columns);

    // Rows and columns count from 1, as on the text screen.
    CellView cell(int row, int column) const;
    std::u32string rowText(int row, int firstColumn = 1,
                           int lastColumn = console::TextScreen::columnCount) const;
    console::ScreenPosition cursor() const;
    bool cursorVisible() const { return cursorVisible_; }
    // Whether what is written next appears in the terminal's own colours, without blinking: the
    // colours were reset or never changed.
    bool penIsReset() const;

    // The console's RGB value of a console colour number: its standard palette, which the
    // terminal's 16 colours are given.
    static std::uint32_t consoleRgb(int colour);

private:
    static int onTermProp(int prop, void* value, void* self);

    VTerm* vterm_;
    VTermScreen* screen_;
    bool cursorVisible_ = true;
};

// Where two 80x25 screens look different to a player in their first `rows` rows: the glyph and
// background of a cell, and the foreground and blinking of a cell that shows a glyph. Empty when
// they look the same.
std::string screenDifference(const VirtualTerminal& seen, const VirtualTerminal& expected,
                             int rows = console::TextScreen::rowCount);

// The UTF-32 form of a UTF-8 literal, for comparing with rowText.
std::u32string utf32(std::string_view utf8);
// The UTF-8 form of what rowText read, for showing or storing it.
std::string utf8(std::u32string_view text);

}  // namespace quirlane::testing
