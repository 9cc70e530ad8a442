#pragma once

#include <optional>

#include "console/clock.h"
#include "console/file_system.h"
#include "console/player_terminal.h"
#include "console/program_end.h"

namespace quirlane::app {

// Plays the game on `terminal` from its first screen until the player quits or a fatal report
// ends it, and returns that report, if one did. The word list is read from `files`, or from
// `installedData` (when given) if `files` has none, and the secret word is drawn by `clock`'s
// time; before each wait for its next tick the player is shown what the game has written. A
// clock whose waits are spent in the terminal's pauses lets it attend to its player meanwhile. At
// the end the list is closed and the screen shown as it stands, ready for the terminal to be
// handed back.
std::optional<console::EndingReport> playGame(console::PlayerTerminal& terminal,
                                              console::Clock& clock, console::FileSystem& files,
                                              console::FileSystem* installedData);

}  // namespace quirlane::app
