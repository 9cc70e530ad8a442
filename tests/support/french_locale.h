#pragma once

#include "support/shell_command.h"
#include "support/temporary_directory.h"

namespace quirlane::testing {

// A French locale of the tests' own, fr_FR.UTF-8, made once for the test program, on first use,
// from the system's locale sources with localedef (QUIRLANE_LOCALEDEF), so that the tests need
// none of the locales the machine has generated: LOCPATH=<folder> leads a child's C library to
// it.
struct FrenchLocale {
    TemporaryDirectory folder;
    CommandResult made = runCommand(quoted(QUIRLANE_LOCALEDEF) + " -i fr_FR -f UTF-8 " +
                                    quoted(folder.path() / "fr_FR.UTF-8"));
};

inline const FrenchLocale& frenchLocale() {
    static const FrenchLocale locale;
    return locale;
}

}  // namespace quirlane::testing
