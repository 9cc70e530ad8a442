#pragma once

#include <string>
#include <string_view>

namespace quirlane::testing {

// What a reader of a terminal's byte stream that knows no escape sequences keeps of it, as a
// terminal log read as text or a screen reader announcing what is printed: the printed
// characters (UTF-8 kept as it is) and the line breaks. Control sequences (CSI), operating
// system commands (OSC, ended by BEL or ST) and the other escape sequences are dropped, as are
// the other control characters; CR LF reads as one line break.
inline std::string plainText(std::string_view bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte != 0x1b) {
            if (byte == '\n' || (byte >= 0x20 && byte != 0x7f)) {
                text += static_cast<char>(byte);
            }
            ++i;
            continue;
        }
        const char introducer = i + 1 < bytes.size() ? bytes[i + 1] : '\0';
        std::size_t end = i + 2;
        if (introducer == '[') {
            // Parameters and intermediates up to the final byte, 0x40 to 0x7E.
            while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) {
                ++end;
            }
            ++end;
        } else if (introducer == ']') {
            while (end < bytes.size() && bytes[end] != '\a' &&
                   !(bytes[end] == '\x1b' && end + 1 < bytes.size() && bytes[end + 1] == '\\')) {
                ++end;
            }
            end += end < bytes.size() && bytes[end] == '\x1b' ? 2u : 1u;
        } else {
            // Intermediates, 0x20 to 0x2F, then one final byte.
            end = i + 1;
            while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x2f) {
                ++end;
            }
            ++end;
        }
        i = end;
    }
    return text;
}

}  // namespace quirlane::testing
