#pragma once

namespace quirlane::platform {

// `message` in the user's language; `message` itself when the catalogue has no translation of it,
// or none the program can use in its place (isSafeTranslation). Each home defines it with the
// messages it sets up: POSIX's from the installed catalogue through gettext, Windows' from the
// catalogue built into the program.
[[gnu::format_arg(1)]] const char* translated(const char* message);

}  // namespace quirlane::platform
