#pragma once

#include <cstdint>
#include <span>

namespace quirlane::windows {

// The French catalogue of the program's messages (po/fr.po), as msgfmt makes it, built into the
// program: Windows has no gettext to read an installed one. Its source is generated at build
// time (cmake/EmbeddedCatalogue.cmake); the bytes live as long as the program.
std::span<const std::uint8_t> frenchCatalogue();

}  // namespace quirlane::windows
