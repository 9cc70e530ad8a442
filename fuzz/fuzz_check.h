#pragma once

#include <cstdio>
#include <cstdlib>

namespace quirlane::fuzzing {

// What a fuzz target found wrong, said on standard error before it aborts, so that libFuzzer
// saves the input that caused it.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::abort();
}

inline void check(bool holds, const char* what) {
    if (!holds) {
        fail(what);
    }
}

}  // namespace quirlane::fuzzing
