#pragma once

#include <filesystem>

namespace quirlane::testing {

// The folder of the tests' own French locale, fr_FR.UTF-8, which the build makes once with
// localedef from the system's locale sources (tests/CMakeLists.txt), so that the tests need none
// of the locales the machine has generated: LOCPATH=<folder> leads a child's C library to it.
inline std::filesystem::path frenchLocaleFolder() {
    return QUIRLANE_FRENCH_LOCALE_FOLDER;
}

}  // namespace quirlane::testing
