/*
 * Checks hasAmbiguousWidth against Unicode's property files for the glyphs of bytes 1 to 255. The
 * reader turns each data line into a range of code points with its value and general category. The
 * test then looks each glyph up in the width and script ranges and derives the expected answer
 * from the two.
 */
#include "terminal/ambiguous_width.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "terminal/cp437.h"

namespace quirlane::terminal {
namespace {

// The ranges of one of Unicode's property files, as Debian's unicode-data has them:
// "0391..03A1;A     # Lu    [17] GREEK CAPITAL LETTER ALPHA..", or "00A1;A # Po ..." for one
// character. The general category is the comment's first word.
struct PropertyRange {
    char32_t first;
    char32_t last;
    std::string value;
    std::string category;
};

std::string trimmed(const std::string& text) {
    // For blank text both searches give npos, which substr would reject with an exception, hence
    // the early empty result.
    const auto start = text.find_first_not_of(" \t");
    const auto end = text.find_last_not_of(" \t");
    return start == std::string::npos ? "" : text.substr(start, end - start + 1);
}

std::vector<PropertyRange> readPropertyFile(const std::string& path) {
    std::ifstream file(path);
    // An ASSERT needs a function returning void, so this one only records the failure; the
    // caller's checks for empty ranges stop the test.
    EXPECT_TRUE(file) << "cannot read " << path;
    std::vector<PropertyRange> ranges;
    for (std::string line; std::getline(file, line);) {
        // Without a '#', npos makes substr keep the whole line. Blank and comment-only lines leave
        // no fields and are skipped.
        const auto hash = line.find('#');
        const std::string fields = trimmed(line.substr(0, hash));
        if (fields.empty()) {
            continue;
        }
        const auto semicolon = fields.find(';');
        const std::string codes = trimmed(fields.substr(0, semicolon));
        const auto dots = codes.find("..");
        PropertyRange range;
        // "0391..03A1" gives first 0x391 and last 0x3A1; "00A1" has no dots, so both ends are
        // 0xA1.
        range.first = static_cast<char32_t>(std::stoul(codes.substr(0, dots), nullptr, 16));
        range.last = dots == std::string::npos
                         ? range.first
                         : static_cast<char32_t>(std::stoul(codes.substr(dots + 2), nullptr, 16));
        range.value = trimmed(fields.substr(semicolon + 1));
        if (hash != std::string::npos) {
            std::istringstream(line.substr(hash + 1)) >> range.category;
        }
        ranges.push_back(range);
    }
    return ranges;
}

// Both ends of a range belong to it. The pointer refers into `ranges` and is null when no range
// holds the code point.
const PropertyRange* rangeOf(const std::vector<PropertyRange>& ranges, char32_t codePoint) {
    for (const PropertyRange& range : ranges) {
        if (range.first <= codePoint && codePoint <= range.last) {
            return &range;
        }
    }
    return nullptr;
}

// Every glyph of code page 437 against Unicode's own data: of ambiguous width there, and not a
// letter of the Latin script.
TEST(AmbiguousWidth, IsUnicodesForEveryGlyphOfTheCodePageButLatinLetters) {
    const auto widths = readPropertyFile(QUIRLANE_UNICODE_DATA "/EastAsianWidth.txt");
    const auto scripts = readPropertyFile(QUIRLANE_UNICODE_DATA "/Scripts.txt");
    ASSERT_FALSE(widths.empty());
    ASSERT_FALSE(scripts.empty());
    for (int byte = 1; byte < 256; ++byte) {
        const char32_t glyph = cp437::toUnicode(static_cast<std::uint8_t>(byte));
        const PropertyRange* width = rangeOf(widths, glyph);
        const PropertyRange* script = rangeOf(scripts, glyph);
        const bool latinLetter =
            script && script->value == "Latin" && script->category.starts_with('L');
        // A glyph missing from the width file counts as not ambiguous. é is listed as "A" but is a
        // Latin letter of category Ll, so false is expected.
        const bool ambiguous = width && width->value == "A" && !latinLetter;
        EXPECT_EQ(hasAmbiguousWidth(glyph), ambiguous)
            << "byte " << byte << ", U+" << std::hex << std::uppercase
            << static_cast<std::uint32_t>(glyph);
    }
}

}  // namespace
}  // namespace quirlane::terminal
