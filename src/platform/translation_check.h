#pragma once

#include <string_view>

namespace quirlane::platform {

// Whether `translation` takes exactly the printf conversions of `english`, in the same order and
// spelled the same ("%s" for "%s", never "%1$s", "%n" or "%x"): filled in with the values the
// program gives `english`, it reads each of them as `english` does and nothing else.
bool takesTheSameValues(std::string_view english, std::string_view translation);

// The character set a text is written in.
enum class TextEncoding {
    utf8,
    // Any other: ASCII, or a character set of one byte a character such as ISO 8859-15.
    singleBytes,
};

// Whether `text` is printable text and line ends only: no control character of C0 (but the line
// feed), DEL or C1, and in UTF-8 no byte that is not part of a character, so that nothing in it
// sends a terminal a command.
bool isPlainText(std::string_view text, TextEncoding encoding);

// Whether the program can use `translation` in place of its own message `english`.
bool isSafeTranslation(std::string_view english, std::string_view translation,
                       TextEncoding encoding);

}  // namespace quirlane::platform
