#pragma once

#include <string_view>

// The escape sequences the program sends to its terminal, each spelt out once, with ESC written
// as \x1b throughout. Sequences that carry a number (CUP, CUF, CHA, SGR) are built on `csi`.
namespace quirlane::terminal::escape {

inline constexpr std::string_view csi = "\x1b[";

inline constexpr std::string_view penReset = "\x1b[0m";      // SGR 0: the terminal's own colours
inline constexpr std::string_view cursorShow = "\x1b[?25h";  // DECTCEM on
inline constexpr std::string_view cursorHide = "\x1b[?25l";  // DECTCEM off
inline constexpr std::string_view autowrapOn = "\x1b[?7h";   // DECAWM on
inline constexpr std::string_view autowrapOff = "\x1b[?7l";  // DECAWM off
// The cursor to the window's top-left corner (CUP), then the whole window erased in the pen's
// background (ED 2).
inline constexpr std::string_view windowErase = "\x1b[H\x1b[2J";
// From the cursor to the window's right edge, in the pen's background (EL); the cursor stays.
inline constexpr std::string_view rowEndErase = "\x1b[K";
inline constexpr std::string_view cursorUp = "\x1b[A";  // CUU 1, stopping at the window's top
// CAN: an escape sequence the terminal has begun and not finished is dropped; on its own it does
// nothing. Sent before the hand-back when the output before it may have been cut short.
inline constexpr std::string_view sequenceCancel = "\x18";

// The sequences below are the ones above joined, each written out whole so that it reads as
// what is sent.

// The whole window erased in the terminal's own colours: penReset, then windowErase.
inline constexpr std::string_view windowEraseInOwnColours = "\x1b[0m\x1b[H\x1b[2J";
// What the terminal is handed back with, whatever the program left it in: the cursor shown,
// the terminal's own colours and autowrap on (cursorShow, penReset, autowrapOn). Sent at the
// end, and by the emergency restore of a crash.
inline constexpr std::string_view handBack = "\x1b[?25h\x1b[0m\x1b[?7h";
// The same after output that may have been cut short inside an escape sequence: sequenceCancel,
// then handBack.
inline constexpr std::string_view handBackAfterCut = "\x18\x1b[?25h\x1b[0m\x1b[?7h";

// Each joined sequence is its parts in order, so that a change to a part reaches it.
static_assert(windowEraseInOwnColours.substr(0, penReset.size()) == penReset &&
              windowEraseInOwnColours.substr(penReset.size()) == windowErase);
static_assert(handBack.substr(0, cursorShow.size()) == cursorShow &&
              handBack.substr(cursorShow.size(), penReset.size()) == penReset &&
              handBack.substr(cursorShow.size() + penReset.size()) == autowrapOn);
static_assert(handBackAfterCut.substr(0, sequenceCancel.size()) == sequenceCancel &&
              handBackAfterCut.substr(sequenceCancel.size()) == handBack);

}  // namespace quirlane::terminal::escape
