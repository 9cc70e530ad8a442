/*
 * Checks how keyFromPage turns the packed 32-bit input of a web page into the game's key events.
 * Small constexpr helpers build inputs for named keys, function keys and characters with
 * modifiers, while plain typed or pasted text goes in as a bare code point. A table pairs each
 * input with the key event expected, or with none, and one parameterized test runs once per row.
 */
#include "wasm/page_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "support/key_events.h"

namespace quirlane::web {
namespace {

using console::KeyEvent;

// Modifier bits sit in the lowest byte of an input and combine with OR, so ctrl | alt is 6.
constexpr std::uint32_t shift = 1;
constexpr std::uint32_t alt = 2;
constexpr std::uint32_t ctrl = 4;

// The key's number goes in from bit 8 up, leaving the low byte to the modifiers and the higher
// bits to the kind of input.
constexpr std::uint32_t named(PageKey key, std::uint32_t held = 0) {
    return namedKeyInput | static_cast<std::uint32_t>(key) << 8 | held;
}
// Counts from PageKey::f1, so `number` starts at 1 and the function keys must have consecutive
// values: F10 is f1 + 9.
constexpr std::uint32_t functionKey(int number, std::uint32_t held = 0) {
    return namedKeyInput |
           (static_cast<std::uint32_t>(PageKey::f1) + static_cast<std::uint32_t>(number) - 1) << 8 |
           held;
}
// `byte` must be ASCII: where char is signed, a negative value would sign-extend and overwrite the
// kind bits. For 'a' with ctrl the part below the kind is 0x6104.
constexpr std::uint32_t withCharacter(char byte, std::uint32_t held) {
    return characterKeyInput | static_cast<std::uint32_t>(byte) << 8 | held;
}

// An empty `key` means the input must give no key event at all.
struct PageKeyCase {
    std::string name;
    std::uint32_t input;
    std::optional<KeyEvent> key;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PageKeyCase; failures then show the row's name.
void PrintTo(const PageKeyCase& c, std::ostream* out) {
    *out << c.name;
}

class PageInput : public ::testing::TestWithParam<PageKeyCase> {};

TEST_P(PageInput, IsTheGamesKey) {
    EXPECT_EQ(keyFromPage(GetParam().input), GetParam().key);
}

// The keys the page names come as the PC gives them: the line-editing keys with their scan
// codes, the extended keys with the scan code of the modifier held; typed text comes as code
// page 437 characters with no scan code, as a terminal's keys do.
const PageKeyCase pageKeyCases[] = {
    {"a letter", U'm', KeyEvent{'m', 0}},
    {"é, typed or composed", U'é', KeyEvent{0x82, 0}},
    {"ê from a dead key", U'ê', KeyEvent{0x88, 0}},
    {"a character code page 437 lacks", U'€', std::nullopt},
    {"a character beyond the BMP", U'😀', std::nullopt},
    {"a glyph of a control byte, pasted", U'♪', std::nullopt},
    {"a control character, pasted", U'\x1b', std::nullopt},
    {"a line end in pasted text", U'\n', console::enterKey},
    {"a carriage return in pasted text", U'\r', console::enterKey},
    {"a tab in pasted text", U'\t', console::tabKey},
    {"Enter", named(PageKey::enter), console::enterKey},
    {"Backspace", named(PageKey::backspace), console::backspaceKey},
    {"Esc", named(PageKey::escape), console::escapeKey},
    {"Tab", named(PageKey::tab), console::tabKey},
    {"Shift-Tab", named(PageKey::tab, shift), testing::extendedKey(15)},
    {"Left", named(PageKey::left), testing::leftKey},
    {"Up", named(PageKey::up), testing::upKey},
    {"Ctrl-Right", named(PageKey::right, ctrl), testing::extendedKey(116)},
    {"Alt-Home", named(PageKey::home, alt), testing::extendedKey(151)},
    {"Ctrl-Alt-Delete: Ctrl wins", named(PageKey::del, ctrl | alt), testing::extendedKey(147)},
    {"Shift-PgDn", named(PageKey::pageDown, shift), testing::extendedKey(81)},
    {"Insert", named(PageKey::insert), testing::extendedKey(82)},
    {"F1", functionKey(1), testing::f1Key},
    {"Shift-F10", functionKey(10, shift), testing::extendedKey(93)},
    {"F12", functionKey(12), testing::extendedKey(134)},
    {"Alt-F11", functionKey(11, alt), testing::extendedKey(139)},
    {"a name past F12", named(static_cast<PageKey>(28)), std::nullopt},
    {"a name between Delete and F1", named(static_cast<PageKey>(15)), std::nullopt},
    {"Ctrl-A", withCharacter('a', ctrl), KeyEvent{1, 30}},
    {"Ctrl-Shift-Z", withCharacter('Z', ctrl | shift), KeyEvent{26, 44}},
    {"Ctrl with a digit", withCharacter('5', ctrl), std::nullopt},
    {"Alt-Q", withCharacter('q', alt), testing::extendedKey(16)},
    {"Alt-1", withCharacter('1', alt), testing::extendedKey(120)},
    {"Alt with a key the PC gives no code", withCharacter('!', alt), std::nullopt},
    {"an unknown kind of input", 0x3000000 | 'a' << 8, std::nullopt},
};

// Tests are numbered by their place in the table, so a row inserted in the middle renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(Cases, PageInput, ::testing::ValuesIn(pageKeyCases));

}  // namespace
}  // namespace quirlane::web
