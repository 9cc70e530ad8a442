#pragma once

#include <signal.h>

#include <optional>

namespace quirlane::posix {

// A stack of its own for the crash handlers (SA_ONSTACK), which a stack overflow would otherwise
// leave none to run on, used while this lives. The program's own alternate stack is kept when it
// has one (AddressSanitizer sets up its own). There is one at a time.
class CrashStack {
public:
    CrashStack();
    // Puts back the alternate stack the program had before.
    ~CrashStack();
    CrashStack(const CrashStack&) = delete;
    CrashStack& operator=(const CrashStack&) = delete;

private:
    std::optional<stack_t> replaced_;  // nothing when the stack is not this one's
};

}  // namespace quirlane::posix
