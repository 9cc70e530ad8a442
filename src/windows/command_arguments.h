#pragma once

#include <string>
#include <vector>

namespace quirlane::windows {

// The arguments that follow the program's name on its command line, as Windows gives them in
// UTF-16, in UTF-8. Throws std::system_error when Windows cannot split the command line.
std::vector<std::string> commandArguments();

}  // namespace quirlane::windows
