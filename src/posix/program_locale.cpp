#include "posix/program_locale.h"

#include <langinfo.h>
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "posix/catalogue_check.h"
#include "posix/installed_data.h"
#include "posix/message_language.h"
#include "posix/translation_check.h"

namespace quirlane::posix {

namespace {

constexpr const char* messagesDomain = "quirlane";
// The languages the game has catalogues for, from po/LINGUAS.
constexpr std::string_view shippedLanguages[] = {QUIRLANE_MESSAGE_LANGUAGES};

// The character set translations are written in, once a catalogue is in use.
TextEncoding messagesEncoding = TextEncoding::utf8;

// Back to the C locale's messages, in English, and its character set.
void keepEnglish() {
    std::setlocale(LC_MESSAGES, "C");
    std::setlocale(LC_CTYPE, "C");
}

// Whether the catalogue of `language` installed in `catalogues` is one gettext may read: a file
// that only root or the player can have put there (the installed list's rule), and sound.
bool isTrustedCatalogue(const InstalledFolder& catalogues, const std::string& language) {
    auto opened = catalogues.ownersFiles(language + "/LC_MESSAGES")
                      .openForReading(std::string(messagesDomain) + ".mo");
    const auto* file = std::get_if<std::unique_ptr<console::InputFile>>(&opened);
    if (!file) {
        return false;
    }
    // One byte more than the largest catalogue read tells a larger one.
    std::vector<std::uint8_t> bytes(largestCatalogue + 1);
    std::size_t size = 0;
    while (size < bytes.size()) {
        const auto count = (*file)->readAt(size, std::span<std::uint8_t>(bytes).subspan(size));
        if (!std::holds_alternative<std::size_t>(count)) {
            return false;
        }
        if (std::get<std::size_t>(count) == 0) {
            break;
        }
        size += std::get<std::size_t>(count);
    }
    return isSoundCatalogue(std::span<const std::uint8_t>(bytes).first(size));
}

}  // namespace

void setUpProgramMessages() {
    // Without its own folder the game cannot tell its catalogues from another installation's.
    const std::optional<InstalledFolder> catalogues = installedLocaleFolder();
    if (!catalogues || std::setlocale(LC_MESSAGES, "") == nullptr) {
        keepEnglish();
        return;
    }
    const char* languageList = std::getenv("LANGUAGE");
    const std::optional<std::string> language = messageLanguage(
        std::setlocale(LC_MESSAGES, nullptr), languageList ? languageList : "", shippedLanguages);
    if (!language || !isTrustedCatalogue(*catalogues, *language)) {
        keepEnglish();
        return;
    }
    // gettext is told the one language whose catalogue was checked, so that it reads no other:
    // it takes LANGUAGE over the locale's name, and tries no other name for it.
    if (::setenv("LANGUAGE", language->c_str(), 1) != 0) {
        keepEnglish();
        return;
    }
    // gettext writes a translation in the character set LC_CTYPE names, UTF-8 or another.
    std::setlocale(LC_CTYPE, "");
    messagesEncoding = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? TextEncoding::utf8
                                                                       : TextEncoding::singleBytes;
    if (bindtextdomain(messagesDomain, catalogues->path().c_str()) == nullptr ||
        textdomain(messagesDomain) == nullptr) {
        keepEnglish();
        return;
    }
    // The empty message gives a catalogue's header, and itself when gettext found no catalogue
    // after all: then the C library's words for a system error stay in English too, rather than
    // mixing two languages on one line.
    if (*gettext("") == '\0') {
        keepEnglish();
    }
}

const char* translated(const char* message) {
    // The empty message is the catalogue's header, no message of the program's.
    if (*message == '\0') {
        return message;
    }
    // Checked again as gettext gives it, in the terminal's character set: a translation that
    // could not be used is never written.
    const char* translation = gettext(message);
    return isSafeTranslation(message, translation, messagesEncoding) ? translation : message;
}

}  // namespace quirlane::posix
