/*
 * Tests the code page 437 conversions in both directions, the blank test and the UTF-8 encoder.
 * Printable bytes are compared with the system's own table; the glyphs of control bytes, which
 * that table lacks, are checked on samples written out here. Loops over all 256 bytes cover
 * uniqueness and the way back.
 */
#include "terminal/cp437.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "support/system_cp437.h"

namespace quirlane::terminal::cp437 {
namespace {

std::string utf8Of(std::uint8_t byte) {
    std::string text;
    appendUtf8(text, toUnicode(byte));
    return text;
}

TEST(Cp437, PrintableBytesMatchTheSystemsTable) {
    const testing::SystemCp437 reference;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        // The system's table holds the DEL control character here, while toUnicode gives the glyph
        // ⌂, checked in the next test.
        if (byte == 0x7F) {
            continue;
        }
        // Wrapping the text in an optional makes a byte the system cannot convert a failure.
        EXPECT_EQ(std::optional(utf8Of(static_cast<std::uint8_t>(byte))),
                  reference.utf8Of(static_cast<unsigned char>(byte)))
            << "byte " << byte;
    }
}

TEST(Cp437, ControlBytesShowTheirConsoleGlyphs) {
    EXPECT_EQ(utf8Of(0x01), "☺");
    EXPECT_EQ(utf8Of(0x03), "♥");
    EXPECT_EQ(utf8Of(0x0A), "◙");
    EXPECT_EQ(utf8Of(0x0D), "♪");
    EXPECT_EQ(utf8Of(0x1A), "→");
    EXPECT_EQ(utf8Of(0x1F), "▼");
    EXPECT_EQ(utf8Of(0x7F), "⌂");
}

TEST(Cp437, TheGamesAccentsAreTheirLetters) {
    EXPECT_EQ(utf8Of(0x82), "é");
    EXPECT_EQ(utf8Of(0x96), "û");
}

TEST(Cp437, EveryByteHasItsOwnCharacter) {
    std::set<char32_t> seen;
    for (int byte = 0; byte <= 0xFF; ++byte) {
        // insert reports false in `second` when an earlier byte already gave this character. Such
        // a pair could not both survive the round trip tested next.
        EXPECT_TRUE(seen.insert(toUnicode(static_cast<std::uint8_t>(byte))).second)
            << "byte " << byte;
    }
}

TEST(Cp437, EveryCharacterOfTheCodePageGivesItsByteBack) {
    for (int byte = 0; byte <= 0xFF; ++byte) {
        EXPECT_EQ(fromUnicode(toUnicode(static_cast<std::uint8_t>(byte))), byte) << "byte " << byte;
    }
}

TEST(Cp437, CharactersTheCodePageLacksGiveNothing) {
    // U+0080 fits in a byte yet is not in the code page, so it catches a conversion that merely
    // passes small values through.
    for (const char32_t missing : {U'\u20AC', U'\u0153', U'\u00C0', U'\u0080', U'\U0001F600'}) {
        EXPECT_EQ(fromUnicode(missing), std::nullopt) << static_cast<std::uint32_t>(missing);
    }
}

TEST(Cp437, BlankBytesAreSpaceZeroAndNoBreakSpace) {
    for (int byte = 0; byte <= 0xFF; ++byte) {
        EXPECT_EQ(isBlank(static_cast<std::uint8_t>(byte)),
                  byte == 0x20 || byte == 0x00 || byte == 0xFF);
    }
}

TEST(Cp437, Utf8FormsOfEachLength) {
    const std::pair<char32_t, std::string> cases[] = {{U'A', "A"},
                                                      {U'\u00E9', "\xC3\xA9"},
                                                      {U'\u2302', "\xE2\x8C\x82"},
                                                      {U'\U0001F600', "\xF0\x9F\x98\x80"}};
    for (const auto& [point, bytes] : cases) {
        std::string text;
        appendUtf8(text, point);
        EXPECT_EQ(text, bytes);
    }
}

}  // namespace
}  // namespace quirlane::terminal::cp437
