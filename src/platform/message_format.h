#pragma once

#include <string>
#include <string_view>

namespace quirlane::platform {

// `pattern`, a printf format, filled in with the arguments that follow it.
[[gnu::format(printf, 1, 2)]] std::string formatted(const char* pattern, ...);

// "cause: reason" in the user's language: what failed, then the system's reason for it.
std::string withReason(const char* cause, const char* reason);

// `message` as a line of the program's own: "quirlane: message", and the line's end.
std::string programLine(const std::string& message);

// An argument or a path as it can be shown in a terminal: bytes outside printable ASCII, escape
// sequences among them, are written as \xHH, so that a message never sends the terminal a command.
std::string escapedForTerminal(std::string_view text);

}  // namespace quirlane::platform
