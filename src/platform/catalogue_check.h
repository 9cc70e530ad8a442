#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace quirlane::platform {

// The largest message catalogue the program reads: many times its own.
constexpr std::size_t largestCatalogue = 1024 * 1024;

// Whether `bytes`, a GNU message catalogue (.mo) in the byte order of the machine that made it,
// can be handed to gettext: every table and string it holds lies within it, its messages are in
// order, its hash table leads every search to an end, it is written in UTF-8, and each of its
// translations is one the program can use in place of its message (isSafeTranslation). Any other
// would make gettext read past the file, search for ever or give the program a format or bytes
// it must not write.
bool isSoundCatalogue(std::span<const std::uint8_t> bytes);

}  // namespace quirlane::platform
