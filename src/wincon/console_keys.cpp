#include "wincon/console_keys.h"

#include <array>
#include <utility>

#include "console/pc_keys.h"
#include "terminal/cp437.h"

namespace quirlane::wincon {

namespace {

using console::KeyEvent;
using console::PcKey;

// The keys that type no character, by virtual key: the arrows and the keys above them.
constexpr std::array<std::pair<std::uint16_t, PcKey>, 10> namedKeys = {{
    {0x26, console::upKey},
    {0x28, console::downKey},
    {0x25, console::leftKey},
    {0x27, console::rightKey},
    {0x24, console::homeKey},
    {0x23, console::endKey},
    {0x21, console::pageUpKey},
    {0x22, console::pageDownKey},
    {0x2D, console::insertKey},
    {0x2E, console::deleteKey},
}};
constexpr int functionKeyCount = 12;

console::Modifiers modifiersOf(std::uint32_t controlKeys) {
    return console::Modifiers{
        .shift = (controlKeys & controlKey::shift) != 0,
        .alt = (controlKeys & (controlKey::leftAlt | controlKey::rightAlt)) != 0,
        .ctrl = (controlKeys & (controlKey::leftCtrl | controlKey::rightCtrl)) != 0,
    };
}

std::optional<PcKey> namedKey(std::uint16_t virtualKeyCode) {
    for (const auto& [code, key] : namedKeys) {
        if (code == virtualKeyCode) {
            return key;
        }
    }
    if (virtualKeyCode >= virtualKey::f1 && virtualKeyCode < virtualKey::f1 + functionKeyCount) {
        return console::functionKey(virtualKeyCode - virtualKey::f1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<KeyEvent> keyEventFor(const ConsoleKeyRecord& record) {
    if (!record.keyDown) {
        // Alt held while a character's code is typed on the keypad: the character comes as Alt
        // is let go.
        if (record.virtualKey == virtualKey::menu && record.character != 0) {
            if (const auto byte = terminal::cp437::fromUnicode(record.character)) {
                return KeyEvent{*byte, 0};
            }
        }
        return std::nullopt;
    }
    const auto scanCode = static_cast<std::uint8_t>(record.scanCode & 0xFF);
    if (record.virtualKey == virtualKey::escape) {
        return console::escapeKey;
    }
    const console::Modifiers held = modifiersOf(record.controlKeys);
    if (record.character == 0) {
        if (const std::optional<PcKey> key = namedKey(record.virtualKey)) {
            return console::extendedKey(*key, held);
        }
        return std::nullopt;
    }
    const std::optional<std::uint8_t> byte = terminal::cp437::fromUnicode(record.character);
    if (!byte || *byte == 0) {
        return std::nullopt;
    }
    // Shift-Tab types no character on the PC: it is the Tab key's extended key.
    if (*byte == console::tabKey.charCode && held.shift && !held.alt && !held.ctrl) {
        return KeyEvent{0, console::tabKey.scanCode};
    }
    // Alt with Ctrl is AltGr, which types the third character of a key on most European
    // layouts: a character. Alt alone makes the key an extended key.
    if (held.alt && !held.ctrl) {
        if (const std::uint8_t altCode = console::altScanCode(*byte); altCode != 0) {
            return KeyEvent{0, altCode};
        }
        return std::nullopt;
    }
    return KeyEvent{*byte, scanCode};
}

}  // namespace quirlane::wincon
