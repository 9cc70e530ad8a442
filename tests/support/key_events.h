#pragma once

#include <ostream>

#include "console/key_event.h"

namespace quirlane::console {

// Keys print as {character code, scan code} in failure messages.
inline void PrintTo(const KeyEvent& key, std::ostream* out) {
    *out << '{' << int{key.charCode} << ", " << int{key.scanCode} << '}';
}

}  // namespace quirlane::console

namespace quirlane::testing {

// A key that types a character, as a terminal's keys arrive: with no scan code.
constexpr console::KeyEvent typedKey(char byte) {
    return {static_cast<std::uint8_t>(byte), 0};
}
constexpr console::KeyEvent extendedKey(std::uint8_t scanCode) {
    return {0, scanCode};
}

inline constexpr console::KeyEvent upKey = extendedKey(72);
inline constexpr console::KeyEvent downKey = extendedKey(80);
inline constexpr console::KeyEvent leftKey = extendedKey(75);
inline constexpr console::KeyEvent rightKey = extendedKey(77);
inline constexpr console::KeyEvent f1Key = extendedKey(59);
inline constexpr console::KeyEvent ctrlBreakKey = extendedKey(0);

}  // namespace quirlane::testing
