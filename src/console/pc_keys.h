#pragma once

#include <cstdint>

#include "console/key_event.h"

namespace quirlane::console {

// The PC keyboard's extended keys: each key's scan code alone and with each modifier, as the PC
// gives them. Every home of the game that reads keys by name (a terminal's escape sequences, the
// page's key events) turns them into the game's key events through these.
struct PcKey {
    std::uint8_t plain, shift, ctrl, alt;
};

inline constexpr PcKey upKey{72, 72, 141, 152};
inline constexpr PcKey downKey{80, 80, 145, 160};
inline constexpr PcKey leftKey{75, 75, 115, 155};
inline constexpr PcKey rightKey{77, 77, 116, 157};
inline constexpr PcKey homeKey{71, 71, 119, 151};
inline constexpr PcKey endKey{79, 79, 117, 159};
inline constexpr PcKey pageUpKey{73, 73, 132, 153};
inline constexpr PcKey pageDownKey{81, 81, 118, 161};
inline constexpr PcKey insertKey{82, 82, 146, 162};
inline constexpr PcKey deleteKey{83, 83, 147, 163};

// F1 to F12, counted from 0; nothing is asked of any other index.
PcKey functionKey(int index);

// The modifiers held with a key. The PC knows one modifier per key: Ctrl wins over Alt, Alt over
// Shift.
struct Modifiers {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
};

// The extended key event of `key` with `held`.
KeyEvent extendedKey(PcKey key, Modifiers held);

// The PC scan code of the character key that types `byte` (a letter either case, a digit, or a
// punctuation key of the US layout) when pressed with Alt, or 0 when there is none. Letters and
// punctuation keep their own scan code with Alt; the digits' row has codes of its own.
std::uint8_t altScanCode(std::uint8_t byte);

// The PC scan code of the key that types `byte` with no modifier or with Ctrl (the letters'
// keys), or 0 when the byte has none.
std::uint8_t letterScanCode(std::uint8_t byte);

}  // namespace quirlane::console
