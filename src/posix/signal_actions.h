#pragma once

#include <signal.h>

#include <utility>
#include <vector>

namespace quirlane::posix {

// The action that runs `handler` with `flags`, every other signal held off while it runs: the
// program's handlers do not interrupt one another.
struct sigaction actionOf(void (*handler)(int), int flags);

// The signal actions the program installs in place of those it had, put back when asked or at
// the latest when this goes.
class ReplacedSignalActions {
public:
    // Makes room for every signal at once: once a handler is in, nothing may fail before it is
    // recorded.
    ReplacedSignalActions();
    ~ReplacedSignalActions() { putBack(); }
    ReplacedSignalActions(const ReplacedSignalActions&) = delete;
    ReplacedSignalActions& operator=(const ReplacedSignalActions&) = delete;

    // Installs `action` for `number`, unless `keepIgnored` and the signal is ignored: a signal
    // ignored when the program started (SIGHUP under nohup, say) stays ignored.
    void install(int number, const struct sigaction& action, bool keepIgnored);
    // Whether an action was installed for `number`.
    bool replaced(int number) const;
    // Puts the former actions back, the last installed first.
    void putBack();

private:
    std::vector<std::pair<int, struct sigaction>> replaced_;
};

}  // namespace quirlane::posix
