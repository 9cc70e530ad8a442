#include "posix/program_messages.h"

#include <libintl.h>

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>

#include "posix/installed_data.h"

namespace quirlane::posix {

namespace {

constexpr const char* messagesDomain = "quirlane";

// Back to the C locale's messages, in English, and its character set.
void keepEnglish() {
    std::setlocale(LC_MESSAGES, "C");
    std::setlocale(LC_CTYPE, "C");
}

// What `failure` says failed, in the user's language. A system error reads "<what failed>: <the
// system's reason>": the first part is one of the program's messages, the second the C library's
// own words, in the user's language already.
std::string failureText(const std::exception& failure) {
    const std::string_view what = failure.what();
    if (const auto* systemError = dynamic_cast<const std::system_error*>(&failure)) {
        const std::string reason = systemError->code().message();
        const std::string ending = ": " + reason;
        if (what.size() > ending.size() && what.ends_with(ending)) {
            const std::string cause(what.substr(0, what.size() - ending.size()));
            return withReason(translated(cause.c_str()), reason.c_str());
        }
    }
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
        return translated("out of memory");
    }
    return translated(failure.what());
}

}  // namespace

void setUpProgramMessages() {
    // Without its own folder the game cannot tell its catalogues from another installation's.
    const std::optional<std::string> catalogues = installedLocaleFolder();
    if (!catalogues || std::setlocale(LC_MESSAGES, "") == nullptr) {
        return;
    }
    // gettext writes a translation in the character set LC_CTYPE names, UTF-8 or another.
    std::setlocale(LC_CTYPE, "");
    if (bindtextdomain(messagesDomain, catalogues->c_str()) == nullptr ||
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

std::string failureLine(const std::exception& failure) {
    return programLine(failureText(failure));
}

}  // namespace quirlane::posix
