#include "windows/program_messages.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/catalogue_check.h"
#include "platform/catalogue_lookup.h"
#include "platform/translated.h"
#include "platform/translation_check.h"
#include "windows/built_in_catalogue.h"

namespace quirlane::windows {

namespace {

// The catalogue the messages are translated from; empty while they are in English.
std::span<const std::uint8_t> messagesCatalogue;

// Whether `language`, a Windows language identifier, is French: its primary language, whatever
// its sublanguage (the country).
constexpr bool isFrench(LANGID language) {
    return PRIMARYLANGID(language) == LANG_FRENCH;
}

// French of France, Belgium, Canada, Switzerland and Luxembourg, and two languages that are not.
static_assert(isFrench(0x040c) && isFrench(0x080c) && isFrench(0x0c0c) && isFrench(0x100c) &&
              isFrench(0x140c));
static_assert(!isFrench(0x0409) && !isFrench(0x0407));

}  // namespace

void setUpProgramMessages() {
    const std::span<const std::uint8_t> french = frenchCatalogue();
    if (isFrench(GetUserDefaultUILanguage()) && platform::isSoundCatalogue(french)) {
        messagesCatalogue = french;
    }
}

}  // namespace quirlane::windows

namespace quirlane::platform {

const char* translated(const char* message) {
    // The empty message is the catalogue's header, no message of the program's.
    if (windows::messagesCatalogue.empty() || *message == '\0') {
        return message;
    }
    const std::optional<std::string_view> translation =
        findTranslation(windows::messagesCatalogue, message);
    // A NUL byte ends the translation in the catalogue, which lives as long as the program.
    return translation && isSafeTranslation(message, *translation, TextEncoding::utf8)
               ? translation->data()
               : message;
}

}  // namespace quirlane::platform
