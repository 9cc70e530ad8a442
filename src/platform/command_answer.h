#pragma once

#include <optional>
#include <string>

#include "platform/command_line.h"
#include "platform/help_text.h"

namespace quirlane::platform {

// Answers a command line that does not ask for a game, on standard output or, for a refusal, on
// standard error, in the language setUpProgramMessages chose, without touching the terminal, and
// gives the program's exit status: 0, 1 when the answer cannot be written, 2 for a refusal.
// Nothing when the game is to be played. The help names `installedList`, the path of the list
// installed with the game, when there is one, and `manual`.
std::optional<int> answer(const CommandLine& command,
                          const std::optional<std::string>& installedList, Manual manual);

}  // namespace quirlane::platform
