/*
 * Lends the thread a static alternate signal stack unless it already has one.
 */
#include "posix/crash_stack.h"

#include <array>

namespace quirlane::posix {

namespace {

std::array<char, 64 * 1024> crashStack;

}  // namespace

CrashStack::CrashStack() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) {
        return;
    }
    stack_t own{};
    own.ss_sp = crashStack.data();
    own.ss_size = crashStack.size();
    if (sigaltstack(&own, nullptr) == 0) {
        // Set only once the switch succeeded, so the destructor undoes nothing else.
        replaced_ = current;
    }
}

CrashStack::~CrashStack() {
    if (replaced_) {
        sigaltstack(&*replaced_, nullptr);
    }
}

}  // namespace quirlane::posix
