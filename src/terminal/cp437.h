#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quirlane::terminal::cp437 {

// The Unicode character of a code page 437 byte, with the graphic glyphs of the values below 32
// and of 127 (0x01 is U+263A, 0x7F is U+2302). Byte 0 has no glyph and gives U+0000.
char32_t toUnicode(std::uint8_t byte);

// The code page 437 byte of a Unicode character, or nothing when the code page lacks it. ASCII
// is itself; the graphic glyphs give the bytes below 32 and 127, and U+00A0 gives 255.
std::optional<std::uint8_t> fromUnicode(char32_t codePoint);

// Whether the byte shows as an empty cell: the space, 0 and 255 (the no-break space).
bool isBlank(std::uint8_t byte);

// Appends the UTF-8 form of a Unicode character.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace quirlane::terminal::cp437
