#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quirlane::terminal {

// The lines of the notice a window too small for the screen shows, said here once for the
// renderer and the tests: the window's size (`windowColumns` x `windowRows`), the size it needs,
// with `rowsNeeded` rows, and how to leave the game without seeing it, by `interruptKey` (the
// byte of the key that ends the program at once) or, when no key does, from the game itself.
// When row 25 is all the window lacks, which only a lost game taken back again and again needs,
// a line before the last says how to get the game back: a new game, from the menu, fits.
std::vector<std::u32string> windowNoticeLines(int windowColumns, int windowRows, int rowsNeeded,
                                              std::optional<unsigned char> interruptKey);

}  // namespace quirlane::terminal
