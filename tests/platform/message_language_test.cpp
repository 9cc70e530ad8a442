#include "platform/message_language.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace quirlane::platform {
namespace {

TEST(MessageLanguage, IsTheFirstShippedLanguageAsked) {
    constexpr std::string_view shipped[] = {"fr"};
    struct Case {
        std::string_view locale;
        std::string_view languageList;
        std::optional<std::string> language;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", "", "fr"},
        {"fr_CA.ISO-8859-1", "", "fr"},
        {"fr_BE.UTF-8@euro", "", "fr"},
        {"fr", "", "fr"},
        {"de_DE.UTF-8", "", std::nullopt},
        {"en_GB.UTF-8", "", std::nullopt},
        // The C locale is English whatever LANGUAGE asks.
        {"C", "fr", std::nullopt},
        {"POSIX", "fr", std::nullopt},
        {"C.UTF-8", "", std::nullopt},
        {"C.UTF-8", "fr", std::nullopt},
        // LANGUAGE is read over the locale's name, entry by entry.
        {"de_DE.UTF-8", "fr", "fr"},
        {"fr_FR.UTF-8", "de", std::nullopt},
        {"fr_FR.UTF-8", "de:fr_CA", "fr"},
        {"fr_FR.UTF-8", "::fr", "fr"},
        // English is the program's own: asked first, it is written, no catalogue read.
        {"fr_FR.UTF-8", "en", std::nullopt},
        {"fr_FR.UTF-8", "en_US:fr", std::nullopt},
        {"fr_FR.UTF-8", "de:en:fr", std::nullopt},
        // Names that gettext would take as a folder's are no language of the game's.
        {"../../../tmp/x", "", std::nullopt},
        {"fr_FR.UTF-8", "/tmp/fr", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageLanguage(c.locale, c.languageList, shipped), c.language)
            << "locale " << c.locale << ", LANGUAGE " << c.languageList;
    }
}

}  // namespace
}  // namespace quirlane::platform
