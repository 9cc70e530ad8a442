#include "platform/message_format.h"

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/translated.h"

namespace quirlane::platform {

std::string formatted(const char* pattern, ...) {
    std::va_list arguments;
    va_start(arguments, pattern);
    const int length = std::vsnprintf(nullptr, 0, pattern, arguments);
    va_end(arguments);
    if (length < 0) {
        // A pattern the C library cannot fill in is shown as it is rather than lost.
        return pattern;
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    va_start(arguments, pattern);
    std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
    va_end(arguments);
    return text;
}

std::string withReason(const char* cause, const char* reason) {
    // TRANSLATORS: what failed, then the system's reason for it, as in "cannot write to the
    // terminal: Broken pipe".
    return formatted(translated("%s: %s"), cause, reason);
}

std::string programLine(const std::string& message) {
    // TRANSLATORS: the program's name, then a failure or a refusal of its command line.
    return formatted(translated("quirlane: %s\n"), message.c_str());
}

std::string escapedForTerminal(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            constexpr std::string_view digits = "0123456789abcdef";
            shown += "\\x";
            shown += digits[byte >> 4];
            shown += digits[byte & 0x0F];
        }
    }
    return shown;
}

}  // namespace quirlane::platform
