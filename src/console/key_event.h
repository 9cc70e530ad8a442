#pragma once

#include <cstdint>

namespace quirlane::console {

// One key press as the PC keyboard delivers it: the character in code page 437 and the key's
// scan code. Keys that produce no character (arrows, function keys, Alt combinations) are
// extended keys, with character code 0; their scan code tells them apart.
struct KeyEvent {
    std::uint8_t charCode = 0;
    std::uint8_t scanCode = 0;

    bool isExtended() const { return charCode == 0; }
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// The character codes line editing acts on.
inline constexpr std::uint8_t enterCode = 13;
inline constexpr std::uint8_t backspaceCode = 8;
inline constexpr std::uint8_t escapeCode = 27;

// The keys that sit in the same place on every keyboard layout, with their PC scan codes.
inline constexpr KeyEvent enterKey{enterCode, 28};
inline constexpr KeyEvent backspaceKey{backspaceCode, 14};
inline constexpr KeyEvent escapeKey{escapeCode, 1};
inline constexpr KeyEvent tabKey{9, 15};

// The scan code of the Left arrow, which erases like Backspace.
inline constexpr std::uint8_t leftArrowScanCode = 75;

}  // namespace quirlane::console
