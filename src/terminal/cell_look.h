#pragma once

#include <cstdint>
#include <optional>

#include "console/text_screen.h"
#include "terminal/cp437.h"

namespace quirlane::terminal {

// What a player sees of a cell. A blank cell (a space, byte 0 or byte 255) shows only its
// background: its foreground and blinking cannot be seen, so they are no part of its look. That
// also keeps a blank from blinking, which some terminals show as a bright background and would
// turn into a block.
struct CellLook {
    std::uint8_t glyph = ' ';                // code page 437; a space for every blank
    std::optional<std::uint8_t> foreground;  // nothing for a blank
    bool blink = false;                      // never for a blank
    std::uint8_t background = 0;

    friend bool operator==(const CellLook&, const CellLook&) = default;
};

inline CellLook lookOf(const console::Cell& cell) {
    if (cp437::isBlank(cell.glyph)) {
        return CellLook{' ', std::nullopt, false, cell.colours.background};
    }
    return CellLook{cell.glyph, cell.colours.foreground, cell.colours.blink,
                    cell.colours.background};
}

// What the window shows where nothing was drawn, beyond the grid too once it is erased.
inline constexpr CellLook blankOnBlack{};

}  // namespace quirlane::terminal
