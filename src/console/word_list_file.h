#pragma once

#include <string_view>

namespace quirlane::console {

// The file the game reads its words from: in the folder it is started in, else in the folder the
// game was installed in. Named here, below both the game and the system code, so that the game
// reading it and the help telling the player where it is looked for say the same name.
inline constexpr std::string_view wordListFileName = "list.qrl";

}  // namespace quirlane::console
