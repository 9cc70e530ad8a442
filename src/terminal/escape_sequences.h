#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// The escape sequences the program sends to its terminal, each spelt out once, with ESC written
// as \x1b throughout. Sequences that carry a number (CUP, CUF, CHA, SGR) are built on `csi`.
namespace quirlane::terminal::escape {

inline constexpr std::string_view csi = "\x1b[";

// A mode the program sets on its terminal: the sequence that sets it, and the one that gives the
// terminal its own back.
struct TerminalMode {
    std::string_view set;
    std::string_view undo;
};

inline constexpr TerminalMode cursorHidden{"\x1b[?25l", "\x1b[?25h"};  // DECTCEM off, on
// The pen's colours and blinking: SGR, its parameters (the cell's colours) written between `set`
// and an "m"; SGR 0 gives the terminal its own colours back.
inline constexpr TerminalMode colours{csi, "\x1b[0m"};
inline constexpr TerminalMode autowrapOff{"\x1b[?7l", "\x1b[?7h"};  // DECAWM off, on

// Every mode the program sets, in the order the hand-back undoes them. A mode the program comes
// to set is listed here, and the hand-back below undoes it, at the end and in the emergency
// restore of a crash alike.
inline constexpr std::array modesTheProgramSets = {cursorHidden, colours, autowrapOff};

// The cursor to the window's top-left corner (CUP), then the whole window erased in the pen's
// background (ED 2).
inline constexpr std::string_view windowErase = "\x1b[H\x1b[2J";
// From the cursor to the window's right edge, in the pen's background (EL); the cursor stays.
inline constexpr std::string_view rowEndErase = "\x1b[K";
inline constexpr std::string_view cursorUp = "\x1b[A";  // CUU 1, stopping at the window's top
// CAN: an escape sequence the terminal has begun and not finished is dropped; on its own it does
// nothing. Sent before the hand-back when the output before it may have been cut short.
inline constexpr std::string_view sequenceCancel = "\x18";

// The whole window erased in the terminal's own colours: the colours undone, then windowErase.
inline constexpr std::string_view windowEraseInOwnColours = "\x1b[0m\x1b[H\x1b[2J";
static_assert(windowEraseInOwnColours.substr(0, colours.undo.size()) == colours.undo &&
              windowEraseInOwnColours.substr(colours.undo.size()) == windowErase);

namespace joined {

// sequenceCancel, then the undo of every mode the program sets, in their order: made once, when
// the program is compiled, so that the emergency restore of a crash writes it as it stands.
inline constexpr auto cancelThenUndoEveryMode = [] {
    constexpr std::size_t undoLength = [] {
        std::size_t length = 0;
        for (const TerminalMode& mode : modesTheProgramSets) {
            length += mode.undo.size();
        }
        return length;
    }();
    std::array<char, sequenceCancel.size() + undoLength> bytes{};
    auto end = std::copy(sequenceCancel.begin(), sequenceCancel.end(), bytes.begin());
    for (const TerminalMode& mode : modesTheProgramSets) {
        end = std::copy(mode.undo.begin(), mode.undo.end(), end);
    }
    return bytes;
}();

}  // namespace joined

// What the terminal is handed back with after output that may have been cut short inside an
// escape sequence: sequenceCancel, then every mode the program sets undone (the cursor shown, the
// terminal's own colours and autowrap on). Written by the emergency restore of a crash.
inline constexpr std::string_view handBackAfterCut{joined::cancelThenUndoEveryMode.data(),
                                                   joined::cancelThenUndoEveryMode.size()};
// The same without the cancel, whatever the program left the terminal in: sent at the end.
inline constexpr std::string_view handBack = handBackAfterCut.substr(sequenceCancel.size());

}  // namespace quirlane::terminal::escape
