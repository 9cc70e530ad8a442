#include "posix/emergency_restore.h"

#include <unistd.h>

#include <atomic>
#include <string_view>

#include "posix/bounded_write.h"
#include "terminal/escape_sequences.h"

namespace quirlane::posix {

namespace {

// The terminal the program plays on, keys from `input` and the screen on `output`, and the
// settings an emergency puts back on it. Read in a signal handler: only written while disarmed.
struct EmergencyRestore {
    int input = -1;
    int output = -1;
    termios settings{};
    bool hasSettings = false;
};
EmergencyRestore emergency;
std::atomic<bool> emergencyArmed{false};

static_assert(std::atomic<bool>::is_always_lock_free, "the signal handlers need lock-free flags");

}  // namespace

void armEmergencyRestore(int input, int output, const std::optional<termios>& settings) {
    emergencyArmed.store(false);
    emergency.input = input;
    emergency.output = output;
    emergency.hasSettings = settings.has_value();
    if (settings) {
        emergency.settings = *settings;
    }
    emergencyArmed.store(true);
}

void disarmEmergencyRestore() {
    emergencyArmed.store(false);
}

void restoreInEmergency() {
    if (!emergencyArmed.exchange(false)) {
        return;
    }
    // Written without waiting: with every signal held off here, a terminal that does not read
    // its output would keep the program from ending. The crash may have cut a write short, and
    // the terminal may stand inside an escape sequence: the hand-back ends it first.
    const std::string_view handBack = terminal::escape::handBackAfterCut;
    if (writeWithoutWaiting(emergency.output, handBack) != static_cast<ssize_t>(handBack.size())) {
        // The terminal takes no more output (its window is frozen, its connection stalled): what
        // waits for it is dropped, so that the hand-back still reaches it when it reads again.
        tcflush(emergency.output, TCOFLUSH);
        writeWithoutWaiting(emergency.output, handBack);
    }
    if (emergency.hasSettings) {
        tcsetattr(emergency.input, TCSANOW, &emergency.settings);
    }
}

}  // namespace quirlane::posix
