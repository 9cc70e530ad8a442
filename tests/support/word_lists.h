#pragma once

#include <string>

namespace quirlane::testing {

// Word lists the tests play with, as list.qrl holds them: CR LF line ends, each word after the
// line's first character.

// A header line and the one word every draw takes: every game played with it is the same.
inline const std::string oneWordList = "x header\r\nxmaison\r\n";

// One drawable word among a thousand lines: the draw waits tick after tick for the clock to
// pick it, for about a minute on average, and once in a few hundred games at once.
inline std::string sparseList() {
    std::string list = "x header\r\n";
    for (int line = 2; line < 1000; ++line) {
        list += "x\r\n";
    }
    return list + "xmaison\r\n";
}

}  // namespace quirlane::testing
