/*
 * Runs tables of strings through two checks on translated messages. takesTheSameValues compares
 * the printf conversions of a translation with those of the English text, so that both can be
 * given the same arguments. isPlainText looks at the bytes themselves and refuses control
 * characters, reading the text either as UTF-8 or as single bytes.
 */
#include "platform/translation_check.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quirlane::platform {
namespace {

TEST(TakesTheSameValues, AcceptsOnlyTheSameConversionsInTheSameOrder) {
    struct Case {
        std::string_view english;
        std::string_view translation;
        bool same;
    };
    // Wording and spacing are free, and %% takes no value, so it may move. Conversions must match
    // in spelling as well as in type: %1$s and %10s are refused for %s, although they too would
    // print a string. %d for %zu would read a size_t as an int, %*d takes an extra int for its
    // width, and a lone % at the end is no complete conversion.
    const Case cases[] = {
        {"unknown option '%s'", "option inconnue « %s »", true},
        {"%s: %s", "%s : %s", true},
        {"Usage: quirlane\n", "Utilisation : quirlane\n", true},
        {"100%% sure", "sûr à 100 %%", true},
        {"%s: %s", "%s", false},
        {"%s", "%s %s", false},
        {"%s", "", false},
        {"no value", "%s", false},
        {"unknown option '%s'", "%n%n%n%n", false},
        {"%s", "%x%x%p", false},
        {"%s", "%99$s", false},
        {"%s", "%1$s", false},
        {"%s", "%10s", false},
        {"%s", "%ls", false},
        {"%zu items", "%d articles", false},
        {"%d then %s", "%s puis %d", false},
        {"%s", "%s %", false},
        {"%s", "%s %*d", false},
        {"no value", "100 %", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(takesTheSameValues(c.english, c.translation), c.same)
            << '"' << c.english << "\" as \"" << c.translation << '"';
    }
}

TEST(IsPlainText, RefusesEveryControlCharacterButTheLineFeed) {
    struct Case {
        std::string_view text;
        bool plainInUtf8;
        bool plainInSingleBytes;
    };
    // The same bytes can differ by encoding. \xe2\x80\xaf is one printable character in UTF-8, but
    // as single bytes its \x80 falls in the C1 controls, 0x80 to 0x9f. \xc0\xaf is malformed
    // UTF-8, yet both bytes lie above that range and pass on their own.
    const Case cases[] = {
        {"Utilisation : quirlane\n", true, true},
        {"option inconnue \xc2\xab %s \xc2\xbb", true, true},  // « » in UTF-8
        {"d\xe9j\xe0", false, true},                           // déjà in ISO 8859-1
        {"\x1b]52;c;b3duZWQ=\x07", false, false},              // OSC 52: the clipboard
        {"\x1b]0;owned\x07", false, false},
        {"a\x07", false, false},
        {"a\rb", false, false},
        {"a\bb", false, false},
        {"a\tb", false, false},
        {"a\x7f", false, false},
        {"\x9bJ", false, false},             // CSI of C1 (erase the screen), as one byte
        {"\xc2\x9bJ", false, false},         // CSI of C1, in UTF-8
        {"\xc2\x85", false, false},          // NEL
        {"\xc3", false, true},               // a character cut short
        {"\xc0\xaf", false, true},           // '/' spelled long
        {"\xed\xa0\x80", false, false},      // a surrogate
        {"\xf4\x90\x80\x80", false, false},  // past U+10FFFF, and C1 bytes
        {"\xe2\x80\xaf:", true, false},      // a narrow no-break space, in UTF-8
        {"", true, true},
    };
    for (const Case& c : cases) {
        // PrintToString escapes control characters, so a failure message does not send them to the
        // terminal running the tests.
        EXPECT_EQ(isPlainText(c.text, TextEncoding::utf8), c.plainInUtf8)
            << ::testing::PrintToString(c.text);
        EXPECT_EQ(isPlainText(c.text, TextEncoding::singleBytes), c.plainInSingleBytes)
            << ::testing::PrintToString(c.text);
    }
}

}  // namespace
}  // namespace quirlane::platform
