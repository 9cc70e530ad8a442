#include "posix/program_locale.h"

#include <libintl.h>

#include <clocale>
#include <optional>
#include <string>

#include "posix/installed_data.h"

namespace quirlane::posix {

namespace {

constexpr const char* messagesDomain = "quirlane";

// Back to the C locale's messages, in English, and its character set.
void keepEnglish() {
    std::setlocale(LC_MESSAGES, "C");
    std::setlocale(LC_CTYPE, "C");
}

}  // namespace

void setUpProgramMessages() {
    // Without its own folder the game cannot tell its catalogues from another installation's.
    const std::optional<InstalledFolder> catalogues = installedLocaleFolder();
    if (!catalogues || std::setlocale(LC_MESSAGES, "") == nullptr) {
        return;
    }
    // gettext writes a translation in the character set LC_CTYPE names, UTF-8 or another.
    std::setlocale(LC_CTYPE, "");
    if (bindtextdomain(messagesDomain, catalogues->path().c_str()) == nullptr ||
        textdomain(messagesDomain) == nullptr) {
        keepEnglish();
        return;
    }
    // The empty message gives a catalogue's header, and itself when no catalogue was found for
    // the user's language: then the C library's words for a system error stay in English too,
    // rather than mixing two languages on one line.
    if (*gettext("") == '\0') {
        keepEnglish();
    }
}

const char* translated(const char* message) {
    // The empty message is the catalogue's header, no message of the program's.
    return *message == '\0' ? message : gettext(message);
}

}  // namespace quirlane::posix
