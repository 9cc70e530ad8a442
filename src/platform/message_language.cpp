/*
 * Walks a colon-separated list from left to right, cutting each entry to its bare language, until
 * one settles the choice.
 */
#include "platform/message_language.h"

#include <algorithm>

namespace quirlane::platform {

namespace {

// The language of a locale's name or of an entry of LANGUAGE: "fr" for "fr_FR.UTF-8@euro".
std::string_view languageOf(std::string_view name) {
    // With no separator, find_first_of gives npos and the whole name is kept.
    return name.substr(0, name.find_first_of("_.@"));
}

bool isTheCLocale(std::string_view language) {
    return language == "C" || language == "POSIX";
}

}  // namespace

std::optional<std::string> messageLanguage(std::string_view localeName,
                                           std::string_view languageList,
                                           std::span<const std::string_view> shipped) {
    if (isTheCLocale(languageOf(localeName))) {
        return std::nullopt;
    }
    // A locale's name is walked as a list of one entry.
    std::string_view entries = languageList.empty() ? localeName : languageList;
    while (!entries.empty()) {
        const std::size_t end = entries.find(':');
        const std::string_view language = languageOf(entries.substr(0, end));
        // For "de:fr" with only "fr" shipped, "de" matches nothing and "fr" is left; its end is
        // npos, which empties `entries` and ends the loop.
        entries = end == std::string_view::npos ? std::string_view() : entries.substr(end + 1);
        // English needs no catalogue, so "en:fr" stops here and never reaches "fr".
        if (isTheCLocale(language) || language == "en") {
            return std::nullopt;
        }
        if (std::find(shipped.begin(), shipped.end(), language) != shipped.end()) {
            return std::string(language);
        }
    }
    return std::nullopt;
}

}  // namespace quirlane::platform
