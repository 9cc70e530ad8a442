#pragma once

#include <string>
#include <string_view>

namespace quirlane::wincon {

// Windows speaks UTF-16 (its file names, its command line, its console's characters) and the
// program's texts are UTF-8. A byte or a code unit that is not part of a well-formed character
// becomes U+FFFD, so that no conversion ever fails.
std::u16string utf16FromUtf8(std::string_view text);
std::string utf8FromUtf16(std::u16string_view text);

}  // namespace quirlane::wincon
