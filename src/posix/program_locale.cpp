#include "posix/program_locale.h"

#include <langinfo.h>
#include <libintl.h>

#include <array>
#include <clocale>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/catalogue_check.h"
#include "platform/message_language.h"
#include "platform/translated.h"
#include "platform/translation_check.h"
#include "posix/installed_data.h"

namespace quirlane::posix {

namespace {

constexpr const char* messagesDomain = "quirlane";
// The languages the game has catalogues for, from po/LINGUAS.
constexpr std::string_view shippedLanguages[] = {QUIRLANE_MESSAGE_LANGUAGES};

// The character set translations are written in, once a catalogue is in use.
platform::TextEncoding messagesEncoding = platform::TextEncoding::utf8;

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
    // Read a piece at a time: a catalogue is a few kilobytes, and one larger than any the game
    // ships is refused as soon as it shows.
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 16384> piece{};
    for (;;) {
        const auto count = (*file)->readAt(bytes.size(), piece);
        if (!std::holds_alternative<std::size_t>(count)) {
            return false;
        }
        if (std::get<std::size_t>(count) == 0) {
            return platform::isSoundCatalogue(bytes);
        }
        bytes.insert(bytes.end(), piece.begin(),
                     piece.begin() + static_cast<std::ptrdiff_t>(std::get<std::size_t>(count)));
        if (bytes.size() > platform::largestCatalogue) {
            return false;
        }
    }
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
    const std::optional<std::string> language = platform::messageLanguage(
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
    messagesEncoding = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0
                           ? platform::TextEncoding::utf8
                           : platform::TextEncoding::singleBytes;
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

}  // namespace quirlane::posix

namespace quirlane::platform {

const char* translated(const char* message) {
    // The empty message is the catalogue's header, no message of the program's.
    if (*message == '\0') {
        return message;
    }
    // Checked again as gettext gives it, in the terminal's character set: a translation that
    // could not be used is never written.
    const char* translation = gettext(message);
    return isSafeTranslation(message, translation, posix::messagesEncoding) ? translation : message;
}

}  // namespace quirlane::platform
