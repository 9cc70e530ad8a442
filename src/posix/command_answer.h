#pragma once

#include <optional>

#include "posix/command_line.h"

namespace quirlane::posix {

// Answers a command line that does not ask for a game, on standard output or, for a refusal, on
// standard error, in the language setUpProgramMessages chose, without touching the terminal, and
// gives the program's exit status: 0, 1 when the answer cannot be written, 2 for a refusal.
// Nothing when the game is to be played.
std::optional<int> answer(const CommandLine& command);

}  // namespace quirlane::posix
