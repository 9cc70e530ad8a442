/*
 * Converts text between UTF-8 and UTF-16 one character at a time, going on past malformed input.
 * Surrogate pairs are made and joined here, while appendUtf8 writes the UTF-8 bytes.
 */
#include "wincon/utf16.h"

#include <cstddef>
#include <cstdint>

#include "terminal/cp437.h"

namespace quirlane::wincon {

namespace {

constexpr char32_t replacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The character that starts at `text[at]`, and moves `at` past it; U+FFFD for a byte that starts
// none, an overlong form, a surrogate or a value past U+10FFFF.
char32_t nextCharacter(std::string_view text, std::size_t& at) {
    // Needs `at` inside the text. At least this byte is always taken, so the caller's loop ends.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) {
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    // The smallest value that needs this many bytes: C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        value = lead & 0x1Fu;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        value = lead & 0x0Fu;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        value = lead & 0x07u;
        least = 0x10000;
    } else {
        return replacement;
    }
    for (std::size_t i = 0; i < length; ++i) {
        // The byte that breaks the sequence is not taken, so it starts the next character: E2 41
        // gives U+FFFD, then "A".
        if (at >= text.size() || !isContinuation(static_cast<unsigned char>(text[at]))) {
            return replacement;
        }
        value = (value << 6) | (static_cast<unsigned char>(text[at++]) & 0x3Fu);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return replacement;
    }
    return value;
}

}  // namespace

std::u16string utf16FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t character = nextCharacter(text, at);
        if (character < 0x10000) {
            out.push_back(static_cast<char16_t>(character));
        } else {
            // U+1F600 leaves 0xF600: its top ten bits, 0x3D, give D83D and its low ten, 0x200,
            // give DE00.
            const char32_t above = character - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (above >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (above & 0x3FF)));
        }
    }
    return out;
}

std::string utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        char32_t character = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
            text[at + 1] <= 0xDFFF) {
            // Moving `at` here takes the low surrogate too; otherwise the loop would meet it
            // again, alone, and add a U+FFFD.
            character = 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (text[++at] - 0xDC00u);
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            character = replacement;
        }
        terminal::cp437::appendUtf8(out, character);
    }
    return out;
}

}  // namespace quirlane::wincon
