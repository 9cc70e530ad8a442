/*
 * Checks how keyEventFor turns one console key record into the key event a PC would give, or into
 * nothing. The records come from two builders that differ in the first field alone. They go
 * through a table of single records, a grid of named keys against held modifiers, and a sequence
 * typed with Alt on the keypad. keyEventFor gets one record at a time, so the sequence test
 * gathers its answers in order and leaves out the empty ones. Expected characters are code page
 * 437 bytes, while the records carry UTF-16 units.
 */
#include "wincon/console_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/key_event.h"
#include "console/pc_keys.h"
#include "support/key_events.h"

namespace quirlane::wincon {
namespace {

using console::KeyEvent;
using console::PcKey;

// The bits of the console's key state that are no modifier: a grey key, and Num Lock on.
constexpr std::uint32_t enhancedKey = 0x0100;
constexpr std::uint32_t numLockOn = 0x0020;
// Windows reports AltGr as right Alt together with left Ctrl. The cases below depend on telling
// that pair from right Alt alone: with both bits the typed character keeps its own code, with
// right Alt alone the key counts as an Alt key.
constexpr std::uint32_t altGr = controlKey::rightAlt | controlKey::leftCtrl;

ConsoleKeyRecord pressed(std::uint16_t virtualKeyCode, std::uint16_t scanCode, char16_t character,
                         std::uint32_t controlKeys = 0) {
    return ConsoleKeyRecord{true, 1, virtualKeyCode, scanCode, character, controlKeys};
}
ConsoleKeyRecord released(std::uint16_t virtualKeyCode, std::uint16_t scanCode, char16_t character,
                          std::uint32_t controlKeys = 0) {
    return ConsoleKeyRecord{false, 1, virtualKeyCode, scanCode, character, controlKeys};
}

struct KeyCase {
    std::string name;
    ConsoleKeyRecord record;
    // Empty when the record must give the game no key at all, as for a release or a modifier
    // pressed alone.
    std::optional<KeyEvent> key;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// KeyCase. A failure then shows the case's name instead of the bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class ConsoleKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ConsoleKey, IsTheKeyThePcGives) {
    EXPECT_EQ(keyEventFor(GetParam().record), GetParam().key);
}

// Alt with a letter gives the extended key of its scan code: S gives 31. Alt with a digit gives
// the scan code plus 118: 1 has scan code 2 and gives 120, 0 has 11 and gives 129. Alt on the key
// that types é gives nothing, though that key has virtual key '2' and scan code 3, so the
// character decides and not the position. Ctrl letters arrive as control codes, 1 for A and 26 for
// Z, and keep their scan code. The names become test names, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Keys, ConsoleKey,
    ::testing::Values(
        KeyCase{"Letter", pressed('A', 30, u'a'), KeyEvent{'a', 30}},
        KeyCase{"ShiftedLetter", pressed('A', 30, u'A', controlKey::shift), KeyEvent{'A', 30}},
        KeyCase{"LetterWithCapsLockAndNumLock", pressed('Q', 16, u'Q', numLockOn | 0x0080),
                KeyEvent{'Q', 16}},
        KeyCase{"AccentedLetterOfTheFrenchLayout", pressed('2', 3, u'é'), KeyEvent{0x82, 3}},
        KeyCase{"Enter", pressed(0x0D, 28, u'\r'), console::enterKey},
        KeyCase{"KeypadEnter", pressed(0x0D, 28, u'\r', enhancedKey), console::enterKey},
        KeyCase{"Backspace", pressed(0x08, 14, u'\b'), console::backspaceKey},
        KeyCase{"Tab", pressed(0x09, 15, u'\t'), console::tabKey},
        KeyCase{"ShiftTab", pressed(0x09, 15, u'\t', controlKey::shift), testing::extendedKey(15)},
        KeyCase{"CtrlA", pressed('A', 30, u'\x01', controlKey::leftCtrl), KeyEvent{1, 30}},
        KeyCase{"RightCtrlZ", pressed('Z', 44, u'\x1A', controlKey::rightCtrl), KeyEvent{26, 44}},
        KeyCase{"EscapeAsWineSendsIt", pressed(0x1B, 1, u'\0'), console::escapeKey},
        KeyCase{"EscapeAsWindowsSendsIt", pressed(0x1B, 1, u'\x1B'), console::escapeKey},
        KeyCase{"EscapeWithShift", pressed(0x1B, 1, u'\x1B', controlKey::shift),
                console::escapeKey},
        KeyCase{"AltLetter", pressed('S', 31, u's', controlKey::leftAlt), testing::extendedKey(31)},
        KeyCase{"AltShiftLetter", pressed('Q', 16, u'Q', controlKey::leftAlt | controlKey::shift),
                testing::extendedKey(16)},
        KeyCase{"RightAltLetterOfAUsLayout", pressed('G', 34, u'g', controlKey::rightAlt),
                testing::extendedKey(34)},
        KeyCase{"AltDigit", pressed('1', 2, u'1', controlKey::leftAlt), testing::extendedKey(120)},
        KeyCase{"AltZero", pressed('0', 11, u'0', controlKey::leftAlt), testing::extendedKey(129)},
        KeyCase{"AltWithACharacterOfNoAltKey", pressed('2', 3, u'é', controlKey::leftAlt),
                std::nullopt},
        KeyCase{"AltGrCharacter", pressed('0', 11, u'@', altGr), KeyEvent{'@', 11}},
        KeyCase{"AltGrTilde", pressed('2', 3, u'~', altGr), KeyEvent{'~', 3}},
        KeyCase{"AltGrCharacterCodePage437Lacks", pressed('E', 18, u'€', altGr), std::nullopt},
        KeyCase{"CharacterCodePage437Lacks", pressed('O', 24, u'œ'), std::nullopt},
        KeyCase{"HalfOfASurrogatePair", pressed(0xE7, 0, u'\xD83D'), std::nullopt},
        KeyCase{"CtrlTwoTypingNoCharacter", pressed('2', 3, u'\0', controlKey::leftCtrl),
                std::nullopt},
        KeyCase{"LetterReleased", released('A', 30, u'a'), std::nullopt},
        KeyCase{"EnterReleased", released(0x0D, 28, u'\r'), std::nullopt},
        KeyCase{"EscapeReleased", released(0x1B, 1, u'\0'), std::nullopt},
        KeyCase{"ShiftAlone", pressed(0x10, 42, u'\0', controlKey::shift), std::nullopt},
        KeyCase{"CtrlAlone", pressed(0x11, 29, u'\0', controlKey::leftCtrl), std::nullopt},
        KeyCase{"AltAlone", pressed(0x12, 56, u'\0', controlKey::leftAlt), std::nullopt},
        KeyCase{"AltReleasedWithNoCharacter", released(0x12, 56, u'\0'), std::nullopt},
        KeyCase{"CapsLockAlone", pressed(0x14, 58, u'\0', 0x0080), std::nullopt},
        KeyCase{"WindowsKeyAlone", pressed(0x5B, 91, u'\0', enhancedKey), std::nullopt}),
    [](const ::testing::TestParamInfo<KeyCase>& tested) { return tested.param.name; });

// The keys that type no character, by virtual key and PC scan code: the arrows and the keys
// above them, grey keys, and F1 to F12.
struct NamedKey {
    const char* name;
    std::uint16_t virtualKeyCode;
    std::uint16_t scanCode;
    PcKey key;
    // Control key bits the console sets for this key even with no modifier held; the tests add the
    // held modifiers to them.
    std::uint32_t state;
};

std::vector<NamedKey> namedKeys() {
    std::vector<NamedKey> keys = {
        {"Up", 0x26, 72, console::upKey, enhancedKey},
        {"Down", 0x28, 80, console::downKey, enhancedKey},
        {"Left", 0x25, 75, console::leftKey, enhancedKey},
        {"Right", 0x27, 77, console::rightKey, enhancedKey},
        {"Home", 0x24, 71, console::homeKey, enhancedKey},
        {"End", 0x23, 79, console::endKey, enhancedKey},
        {"PageUp", 0x21, 73, console::pageUpKey, enhancedKey},
        {"PageDown", 0x22, 81, console::pageDownKey, enhancedKey},
        {"Insert", 0x2D, 82, console::insertKey, enhancedKey},
        {"Delete", 0x2E, 83, console::deleteKey, enhancedKey},
    };
    static constexpr const char* functionNames[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                    "F7", "F8", "F9", "F10", "F11", "F12"};
    for (int index = 0; index < 12; ++index) {
        // F1 to F10 have consecutive scan codes from 59, so F10 is 59 + 9 = 68. F11 and F12 stand
        // apart at 87 and 88, hence the second branch: index 10 gives 87 + 10 - 10 = 87. The
        // virtual keys have no such gap and run from 0x70 to 0x7B.
        const auto scanCode = static_cast<std::uint16_t>(index < 10 ? 59 + index : 87 + index - 10);
        keys.push_back({functionNames[index], static_cast<std::uint16_t>(0x70 + index), scanCode,
                        console::functionKey(index), numLockOn});
    }
    return keys;
}

struct Held {
    const char* name;
    std::uint32_t controlKeys;
    console::Modifiers modifiers;
};

// Left and right Ctrl must give the same modifier, and so must left and right Alt. The designated
// initialisers have to follow the order in which Modifiers declares its members, so alt comes
// before ctrl.
constexpr Held holds[] = {
    {"alone", 0, {}},
    {"with Shift", controlKey::shift, {.shift = true}},
    {"with left Ctrl", controlKey::leftCtrl, {.ctrl = true}},
    {"with right Ctrl", controlKey::rightCtrl, {.ctrl = true}},
    {"with left Alt", controlKey::leftAlt, {.alt = true}},
    {"with right Alt", controlKey::rightAlt, {.alt = true}},
    {"with Shift and Alt", controlKey::shift | controlKey::leftAlt, {.shift = true, .alt = true}},
    {"with Ctrl and Alt", controlKey::leftCtrl | controlKey::leftAlt, {.alt = true, .ctrl = true}},
};

TEST(ConsoleNamedKey, IsThePcsExtendedKeyWithItsModifier) {
    for (const NamedKey& named : namedKeys()) {
        for (const Held& held : holds) {
            // The character is zero, so the key has to be recognised by its codes. The state bits
            // for a grey key or Num Lock are combined with the held ones and must not change the
            // result.
            const ConsoleKeyRecord record = pressed(named.virtualKeyCode, named.scanCode, u'\0',
                                                    named.state | held.controlKeys);
            EXPECT_EQ(keyEventFor(record), console::extendedKey(named.key, held.modifiers))
                << named.name << ' ' << held.name;
        }
    }
}

TEST(ConsoleNamedKey, IsDroppedAsItIsReleased) {
    for (const NamedKey& named : namedKeys()) {
        EXPECT_EQ(keyEventFor(released(named.virtualKeyCode, named.scanCode, u'\0', named.state)),
                  std::nullopt)
            << named.name;
    }
}

// Alt held while 0233 is typed on the keypad: nothing until Alt is let go, and then é.
TEST(ConsoleAltKeypadEntry, GivesItsCharacterAsAltIsReleased) {
    // Num Lock is on, so these are the keypad's digits. They share scan codes 82, 80 and 81 with
    // the grey Insert, Down and Page Down above but lack the grey key bit, and must not pass for
    // Alt with one of those keys.
    const std::uint32_t alt = controlKey::leftAlt | numLockOn;
    // The keypad's 0, 2, 3 and 3, by virtual key and scan code.
    constexpr std::pair<std::uint16_t, std::uint16_t> digits[] = {
        {0x60, 82}, {0x62, 80}, {0x63, 81}, {0x63, 81}};
    std::vector<ConsoleKeyRecord> records = {pressed(0x12, 56, u'\0', alt)};
    for (const auto& [virtualKeyCode, scanCode] : digits) {
        records.push_back(pressed(virtualKeyCode, scanCode, u'\0', alt));
        records.push_back(released(virtualKeyCode, scanCode, u'\0', alt));
    }
    // The release of Alt carries the composed character, and its own state no longer has the Alt
    // bit. It is the one release here that gives a key; a release of Alt with character zero gives
    // none, as the table above checks.
    records.push_back(released(0x12, 56, u'é', numLockOn));

    std::vector<KeyEvent> keys;
    for (const ConsoleKeyRecord& record : records) {
        if (const std::optional<KeyEvent> key = keyEventFor(record)) {
            keys.push_back(*key);
        }
    }

    // é is byte 0x82 in code page 437. The scan code is 0 and not the 56 of the Alt key, since no
    // single key typed the character.
    EXPECT_EQ(keys, (std::vector<KeyEvent>{KeyEvent{0x82, 0}}));
}

TEST(ConsoleAltKeypadEntry, DropsACharacterCodePage437Lacks) {
    EXPECT_EQ(keyEventFor(released(0x12, 56, u'€', numLockOn)), std::nullopt);
}

}  // namespace
}  // namespace quirlane::wincon
