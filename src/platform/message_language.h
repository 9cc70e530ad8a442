#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quirlane::platform {

// The language the program's messages are to be written in, of `shipped`, the languages the game
// has catalogues for ("fr"), as gettext would choose it: from `languageList` (LANGUAGE, such as
// "de:fr") when it is not empty, from `localeName` (the locale of messages, such as
// "fr_CA.UTF-8") otherwise, the first of them in a shipped language. Nothing for English, the
// program's own: the C locale, of any character set ("C", "C.UTF-8" or "POSIX"), whatever
// LANGUAGE says, as gettext reads LANGUAGE only for a locale that is not C; an English entry; or
// no entry in a shipped language.
std::optional<std::string> messageLanguage(std::string_view localeName,
                                           std::string_view languageList,
                                           std::span<const std::string_view> shipped);

}  // namespace quirlane::platform
