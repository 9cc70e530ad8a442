#pragma once

#include <ostream>

#include "console/key_event.h"

namespace quirlane::console {

// Keys print as {character code, scan code} in failure messages.
inline void PrintTo(const KeyEvent& key, std::ostream* out) {
    *out << '{' << int{key.charCode} << ", " << int{key.scanCode} << '}';
}

}  // namespace quirlane::console
