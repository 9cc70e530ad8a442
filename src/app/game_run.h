#pragma once

#include "console/file_system.h"
#include "console/player_terminal.h"

namespace quirlane::app {

// Plays the game on `terminal` from its first screen until the player quits or a fatal report
// ends it. The word list is read from `files`, or from `installedData` (when given) if `files`
// has none; the draw's waits for the clock are spent in the terminal's pauses, so that it
// attends to its player meanwhile. At the end the list is closed and the screen shown as it
// stands, ready for the terminal to be handed back.
void playGame(console::PlayerTerminal& terminal, console::FileSystem& files,
              console::FileSystem* installedData);

}  // namespace quirlane::app
