#pragma once

#include <array>
#include <optional>
#include <string>

namespace quirlane::terminal {

// The lines of the notice a window too small for the screen shows, said here once for the
// renderer and the tests: the window's size (`windowColumns` x `windowRows`), the size it needs,
// with `rowsNeeded` rows, and how to leave the game without seeing it, by `interruptKey` (the
// byte of the key that ends the program at once) or, when no key does, from the game itself.
std::array<std::u32string, 3> windowNoticeLines(int windowColumns, int windowRows, int rowsNeeded,
                                                std::optional<unsigned char> interruptKey);

}  // namespace quirlane::terminal
