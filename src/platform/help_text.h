#pragma once

#include <optional>
#include <string>

namespace quirlane::platform {

// The help's text, in the user's language, which names `installedList`, when there is one, as
// the list installed with the game, escaped as refused arguments are: an install folder's name
// could hold escape sequences. Every line fits a terminal of 80 columns, in every language, with
// the list of Debian's package (/usr/share/games/quirlane/list.qrl).
// The help's last line points to where the whole game is told: the man page, where a system has
// man pages, or else the guides the game's zip holds beside it.
enum class Manual { manPage, guidesBesideTheGame };

std::string helpText(const std::optional<std::string>& installedList, Manual manual);

}  // namespace quirlane::platform
