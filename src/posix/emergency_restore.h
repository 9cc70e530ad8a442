#pragma once

#include <termios.h>

#include <optional>

namespace quirlane::posix {

// The little of the terminal's hand-back that is safe where nothing else is: in a crash's signal
// handler, or once the C++ runtime gives up on the program.

// From now on an emergency restore writes the hand-back (the cursor shown, the terminal's own
// colours, autowrap on, after a CAN that ends any escape sequence a crash cut short) to `output`,
// and puts `settings` back on `input`.
void armEmergencyRestore(int input, int output, const std::optional<termios>& settings);
// From now on an emergency restore does nothing: the terminal is being handed back as it should.
void disarmEmergencyRestore();

// Restores the terminal as armed, once; does nothing when not armed. Async-signal-safe, and
// never waits for a terminal that does not read its output.
void restoreInEmergency();

}  // namespace quirlane::posix
