#pragma once

#include <cstdint>
#include <optional>

#include "console/key_event.h"

namespace quirlane::wincon {

// A key's event as the console's input gives it (KEY_EVENT_RECORD), in plain types.
struct ConsoleKeyRecord {
    bool keyDown = true;
    std::uint16_t repeatCount = 1;
    std::uint16_t virtualKey = 0;
    std::uint16_t scanCode = 0;
    char16_t character = 0;  // UTF-16; 0 for a key that types none
    std::uint32_t controlKeys = 0;
};

// The bits of ConsoleKeyRecord::controlKeys, as Windows has them.
namespace controlKey {
inline constexpr std::uint32_t rightAlt = 0x0001;
inline constexpr std::uint32_t leftAlt = 0x0002;
inline constexpr std::uint32_t rightCtrl = 0x0004;
inline constexpr std::uint32_t leftCtrl = 0x0008;
inline constexpr std::uint32_t shift = 0x0010;
}  // namespace controlKey

// The virtual key codes the console names its keys by, of those read by name.
namespace virtualKey {
inline constexpr std::uint16_t menu = 0x12;  // Alt
inline constexpr std::uint16_t escape = 0x1B;
inline constexpr std::uint16_t f1 = 0x70;
}  // namespace virtualKey

// The game's key event for one press of a key, as the PC keyboard gives it: a character in code
// page 437 with the key's scan code; an extended key (character 0) with its PC scan code, its
// modifier included, and Shift-Tab as the Tab key's; Alt with a character key as that key's Alt
// scan code. Nothing for a key's release, a modifier key alone, or a character that code page 437
// lacks, which are dropped.
// Esc is known by its key, whatever character the console gives with it. A character typed as
// Alt and its code on the keypad comes with Alt's release, and is that character.
std::optional<console::KeyEvent> keyEventFor(const ConsoleKeyRecord& record);

}  // namespace quirlane::wincon
