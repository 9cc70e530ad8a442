#pragma once

#include <cstdint>
#include <optional>

#include "console/key_event.h"

namespace quirlane::web {

// One input of the page, as its script hands it to the module, a number:
// - below 0x110000: a typed character, its Unicode code point (text typed, composed or pasted);
// - namedKeyInput | name << 8 | modifiers: a key that types no text (PageKey), with the
//   modifiers held;
// - characterKeyInput | byte << 8 | modifiers: an ASCII character key pressed with Ctrl or Alt.
// Modifiers: Shift 1, Alt 2, Ctrl 4.
inline constexpr std::uint32_t namedKeyInput = 0x1000000;
inline constexpr std::uint32_t characterKeyInput = 0x2000000;

// The keys the page names, in the order of their numbers; F1 is 16, F12 is 27.
enum class PageKey : std::uint8_t {
    enter,
    backspace,
    escape,
    tab,
    up,
    down,
    left,
    right,
    home,
    end,
    pageUp,
    pageDown,
    insert,
    del,
    f1 = 16,
};

// The game's key event for one input of the page, or nothing for an input that types no key of
// the game: a character that code page 437 lacks, a control character, or a combination the PC
// keyboard does not have. Accented letters become their code page 437 bytes; a line end or a tab
// in typed text is Enter or Tab, as in a pasted text.
std::optional<console::KeyEvent> keyFromPage(std::uint32_t input);

}  // namespace quirlane::web
