#include "platform/translation_check.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quirlane::platform {

namespace {

// The next conversion of `format` from `position` on, as it is spelled from its '%' to its
// conversion character, "%%" left out; empty when there is none. `position` moves past it. A '%'
// that starts no complete conversion gives the rest of the text, which no message of the
// program's matches.
std::string_view nextConversion(std::string_view format, std::size_t& position) {
    constexpr std::string_view beforeConversion = "0123456789$-+ #'I.*hlLqjzZt";
    constexpr std::string_view conversions = "diouxXfFeEgGaAcsCSpnm";
    for (;;) {
        const std::size_t start = format.find('%', position);
        if (start == std::string_view::npos) {
            position = format.size();
            return {};
        }
        if (start + 1 < format.size() && format[start + 1] == '%') {
            position = start + 2;
            continue;
        }
        const std::size_t end = format.find_first_not_of(beforeConversion, start + 1);
        if (end == std::string_view::npos ||
            conversions.find(format[end]) == std::string_view::npos) {
            position = format.size();
            return format.substr(start);
        }
        position = end + 1;
        return format.substr(start, end + 1 - start);
    }
}

// The code point of the UTF-8 character at `position` of `text`, and its length; a length of 0
// when the bytes there are no character: a byte out of place, a character cut short, one spelled
// longer than it need be, a surrogate or a code point past U+10FFFF.
struct Decoded {
    std::uint32_t codePoint = 0;
    std::size_t length = 0;
};

Decoded decodeUtf8(std::string_view text, std::size_t position) {
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(position);
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    std::uint32_t smallest = 0;
    if (lead < 0x80) {
        return {lead, 1};
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        return {};
    }
    if (position + length > text.size()) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byteAt(position + i);
        if ((next & 0xC0) != 0x80) {
            return {};
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return {};
    }
    return {codePoint, length};
}

// Whether the character `codePoint` is printable or a line feed: the controls of C0, DEL and
// those of C1 are not.
bool isPrintable(std::uint32_t codePoint) {
    return codePoint == '\n' || (codePoint >= 0x20 && codePoint < 0x7F) || codePoint >= 0xA0;
}

}  // namespace

bool takesTheSameValues(std::string_view english, std::string_view translation) {
    std::size_t inEnglish = 0;
    std::size_t inTranslation = 0;
    for (;;) {
        const std::string_view expected = nextConversion(english, inEnglish);
        if (nextConversion(translation, inTranslation) != expected) {
            return false;
        }
        if (expected.empty()) {
            return true;
        }
    }
}

bool isPlainText(std::string_view text, TextEncoding encoding) {
    for (std::size_t position = 0; position < text.size();) {
        Decoded character{static_cast<unsigned char>(text[position]), 1};
        if (encoding == TextEncoding::utf8) {
            character = decodeUtf8(text, position);
            if (character.length == 0) {
                return false;
            }
        }
        if (!isPrintable(character.codePoint)) {
            return false;
        }
        position += character.length;
    }
    return true;
}

bool isSafeTranslation(std::string_view english, std::string_view translation,
                       TextEncoding encoding) {
    return takesTheSameValues(english, translation) && isPlainText(translation, encoding);
}

}  // namespace quirlane::platform
