#include "posix/installed_list.h"

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "console/error_number.h"
#include "console/word_list_file.h"
#include "posix/installed_data.h"
#include "posix/posix_file.h"

namespace quirlane::posix {

std::optional<std::string> installedListPath() {
    std::optional<PosixFileSystem> installed = installedData();
    if (!installed) {
        return std::nullopt;
    }
    // Looked for as the game looks for it, through the same file system: missing, or on a way
    // that leads to no file, there is none.
    const auto opened = installed->openForReading(std::string(console::wordListFileName));
    if (const console::ErrorNumber* failure = std::get_if<console::ErrorNumber>(&opened);
        failure && (*failure == console::ErrorNumber::fileNotFound ||
                    *failure == console::ErrorNumber::pathNotFound)) {
        return std::nullopt;
    }
    return (std::filesystem::path(installed->folder()) / console::wordListFileName)
        .lexically_normal()
        .string();
}

}  // namespace quirlane::posix
