/*
 * Gives the installed word list's path for display, once the list is found to be there.
 */
#include "posix/installed_list.h"

#include <filesystem>
#include <optional>
#include <string>

#include "console/word_list_file.h"
#include "platform/installed_list_check.h"
#include "posix/installed_data.h"
#include "posix/posix_file.h"

namespace quirlane::posix {

std::optional<std::string> installedListPath() {
    std::optional<PosixFileSystem> installed = installedData();
    if (!installed || !platform::holdsTheInstalledList(*installed)) {
        return std::nullopt;
    }
    // Normalised as text, without following links: "/usr/games/../share" becomes "/usr/share".
    return (std::filesystem::path(installed->folder()) / console::wordListFileName)
        .lexically_normal()
        .string();
}

}  // namespace quirlane::posix
