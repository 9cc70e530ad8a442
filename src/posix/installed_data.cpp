#include "posix/installed_data.h"

#include <unistd.h>

#include <utility>

namespace quirlane::posix {

namespace {

// From the installed game's folder to its installed data and to its message catalogues, worked
// out by the build from the installation's folders: "../share/quirlane" and "../share/locale" in
// the usual layout. Relative paths, so that the prefix can still be chosen when installing, and so
// that no folder of the build is compiled in.
constexpr std::string_view dataFromProgramFolder = QUIRLANE_DATA_FROM_PROGRAM_FOLDER;
constexpr std::string_view localeFromProgramFolder = QUIRLANE_LOCALE_FROM_PROGRAM_FOLDER;

// The program's own file, as the kernel names it: symbolic links resolved, so that a link to the
// installed game still finds the installed data. Nothing when it cannot tell.
std::optional<std::string> ownFile() {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) {
            return std::nullopt;
        }
        // A name that fills the buffer may have been cut: read it again into a larger one.
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// The installed folder that `relativePath` leads to from the program's own folder.
std::optional<std::string> installedFolder(std::string_view relativePath) {
    const std::optional<std::string> program = ownFile();
    if (!program) {
        return std::nullopt;
    }
    return folderFrom(*program, relativePath);
}

}  // namespace

std::optional<std::string> installedDataFolder() {
    return installedFolder(dataFromProgramFolder);
}

std::optional<PosixFileSystem> installedData() {
    std::optional<std::string> folder = installedDataFolder();
    if (!folder) {
        return std::nullopt;
    }
    return PosixFileSystem(std::move(*folder), Trust::ownersFiles);
}

std::optional<std::string> installedLocaleFolder() {
    return installedFolder(localeFromProgramFolder);
}

std::optional<std::string> folderFrom(std::string_view program, std::string_view relativePath) {
    const std::size_t lastSlash = program.rfind('/');
    if (lastSlash == std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(program.substr(0, lastSlash + 1)) + std::string(relativePath);
}

}  // namespace quirlane::posix
