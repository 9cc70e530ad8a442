/*
 * Swaps signal actions in and records each one displaced, in order of installation; that one list
 * answers whether a signal was taken over and drives the way back.
 */
#include "posix/signal_actions.h"

#include <algorithm>

namespace quirlane::posix {

struct sigaction actionOf(void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigfillset(&action.sa_mask);
    return action;
}

// No signal is installed twice, so one slot for each number is room enough.
ReplacedSignalActions::ReplacedSignalActions() {
    replaced_.reserve(NSIG);
}

void ReplacedSignalActions::install(int number, const struct sigaction& action, bool keepIgnored) {
    struct sigaction previous {};
    // With a null new action this only reads the current one, so a signal left ignored never has
    // the handler in place, even briefly, and gets no record.
    sigaction(number, nullptr, &previous);
    if (keepIgnored && previous.sa_handler == SIG_IGN) {
        return;
    }
    sigaction(number, &action, &previous);
    replaced_.emplace_back(number, previous);
}

bool ReplacedSignalActions::replaced(int number) const {
    return std::any_of(replaced_.begin(), replaced_.end(),
                       [number](const auto& replaced) { return replaced.first == number; });
}

void ReplacedSignalActions::putBack() {
    for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it) {
        sigaction(it->first, &it->second, nullptr);
    }
    // Emptied so that the destructor, running after an earlier call, restores nothing a second
    // time.
    replaced_.clear();
}

}  // namespace quirlane::posix
