/*
 * Turns one number handed over by the page into a key event of the game, or into nothing when no
 * key matches. The number's range or its top byte picks one of three paths: typed text, keys known
 * by name, or ASCII characters pressed with Ctrl or Alt. No state is kept between calls, so each
 * input is decoded alone.
 */
#include "wasm/page_keys.h"

#include <array>

#include "console/pc_keys.h"
#include "terminal/cp437.h"

namespace quirlane::web {

namespace {

using console::KeyEvent;
using console::Modifiers;

constexpr std::uint32_t shiftHeld = 1;
constexpr std::uint32_t altHeld = 2;
constexpr std::uint32_t ctrlHeld = 4;

// Bits other than these three are ignored; a value of 5 means Shift and Ctrl.
Modifiers modifiersOf(std::uint32_t held) {
    return {.shift = (held & shiftHeld) != 0,
            .alt = (held & altHeld) != 0,
            .ctrl = (held & ctrlHeld) != 0};
}

std::optional<KeyEvent> typedCharacter(char32_t codePoint) {
    if (codePoint == U'\r' || codePoint == U'\n') {
        return console::enterKey;
    }
    if (codePoint == U'\t') {
        return console::tabKey;
    }
    // The glyphs of the control bytes are not typed characters either: a pasted "♪" must not act
    // as Enter.
    const std::optional<std::uint8_t> byte = terminal::cp437::fromUnicode(codePoint);
    if (!byte || *byte < 0x20 || *byte == 0x7F) {
        return std::nullopt;
    }
    return KeyEvent{*byte, 0};
}

std::optional<KeyEvent> namedKey(std::uint32_t name, Modifiers held) {
    // Must keep the order of PageKey from `up` to `del`, as the index is the name less `up`:
    // `left` is 6, so 6 - 4 = 2 picks leftKey.
    static constexpr std::array<console::PcKey, 10> editingKeys = {
        console::upKey,     console::downKey,   console::leftKey,   console::rightKey,
        console::homeKey,   console::endKey,    console::pageUpKey, console::pageDownKey,
        console::insertKey, console::deleteKey,
    };
    const auto first = static_cast<std::uint32_t>(PageKey::up);
    const auto f1 = static_cast<std::uint32_t>(PageKey::f1);
    switch (static_cast<PageKey>(name)) {
        case PageKey::enter:
            return console::enterKey;
        case PageKey::backspace:
            return console::backspaceKey;
        case PageKey::escape:
            return console::escapeKey;
        case PageKey::tab:
            // Shift-Tab is an extended key of its own on the PC.
            return held.shift ? KeyEvent{0, console::tabKey.scanCode} : console::tabKey;
        default:
            break;
    }
    if (name >= first && name < first + editingKeys.size()) {
        return console::extendedKey(editingKeys[name - first], held);
    }
    // The function key's index counts from 0: F12 is 27, which gives 11. Names 14 and 15 lie
    // between the two ranges and give nothing.
    if (name >= f1 && name < f1 + 12) {
        return console::extendedKey(console::functionKey(static_cast<int>(name - f1)), held);
    }
    return std::nullopt;
}

std::optional<KeyEvent> characterKey(std::uint8_t byte, Modifiers held) {
    // Ctrl is tested first, so it wins when Alt is held too.
    if (held.ctrl) {
        // Ctrl with a letter types its control character, as the PC does.
        const std::uint8_t scanCode = console::letterScanCode(byte);
        if (scanCode == 0) {
            return std::nullopt;
        }
        // Keeping the low five bits gives both cases the same result: 'c' (0x63) and 'C' (0x43)
        // become 3.
        return KeyEvent{static_cast<std::uint8_t>(byte & 0x1F), scanCode};
    }
    if (const std::uint8_t scanCode = console::altScanCode(byte); held.alt && scanCode != 0) {
        return KeyEvent{0, scanCode};
    }
    return std::nullopt;
}

}  // namespace

std::optional<KeyEvent> keyFromPage(std::uint32_t input) {
    if (input < 0x110000) {
        return typedCharacter(static_cast<char32_t>(input));
    }
    // For example, 0x1000401 is a named key with name 4 (`up`) and Shift held.
    const std::uint32_t held = input & 0xFF;
    const std::uint32_t value = (input >> 8) & 0xFFFF;
    switch (input & 0xFF000000) {
        case namedKeyInput:
            return namedKey(value, modifiersOf(held));
        case characterKeyInput:
            // The range is checked before narrowing to a byte, or 0x141 would pass for 'A' (0x41).
            return value < 0x80 ? characterKey(static_cast<std::uint8_t>(value), modifiersOf(held))
                                : std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace quirlane::web
