#include "posix/installed_data.h"

#include <unistd.h>

#include <utility>

namespace quirlane::posix {

namespace {

// From the installed game's folder to the installation's share/, and from there to its installed
// data and to its message catalogues, worked out by the build from the installation's folders:
// "../share", then "quirlane" and "locale" in the usual layout. Relative paths, so that the prefix
// can still be chosen when installing, and so that no folder of the build is compiled in.
constexpr std::string_view dataTopFromProgramFolder = QUIRLANE_DATA_TOP_FROM_PROGRAM_FOLDER;
constexpr std::string_view dataBelowTop = QUIRLANE_DATA_BELOW_TOP;
constexpr std::string_view localeTopFromProgramFolder = QUIRLANE_LOCALE_TOP_FROM_PROGRAM_FOLDER;
constexpr std::string_view localeBelowTop = QUIRLANE_LOCALE_BELOW_TOP;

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

// The installed folder `below` the one that `topFromProgram` leads to from the program's own
// folder.
std::optional<InstalledFolder> installedFolder(std::string_view topFromProgram,
                                               std::string_view below) {
    const std::optional<std::string> program = ownFile();
    if (!program) {
        return std::nullopt;
    }
    std::optional<std::string> top = folderFrom(*program, topFromProgram);
    if (!top) {
        return std::nullopt;
    }
    return InstalledFolder{std::move(*top), std::string(below)};
}

}  // namespace

PosixFileSystem InstalledFolder::ownersFiles(std::string_view further) const {
    std::string way = below;
    if (!further.empty()) {
        way += (way.empty() ? "" : "/") + std::string(further);
    }
    return PosixFileSystem::ownersFolder(top, way);
}

std::optional<InstalledFolder> installedDataFolder() {
    return installedFolder(dataTopFromProgramFolder, dataBelowTop);
}

std::optional<PosixFileSystem> installedData() {
    const std::optional<InstalledFolder> folder = installedDataFolder();
    if (!folder) {
        return std::nullopt;
    }
    return folder->ownersFiles();
}

std::optional<InstalledFolder> installedLocaleFolder() {
    return installedFolder(localeTopFromProgramFolder, localeBelowTop);
}

std::optional<std::string> folderFrom(std::string_view program, std::string_view relativePath) {
    const std::size_t lastSlash = program.rfind('/');
    if (lastSlash == std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(program.substr(0, lastSlash + 1)) + std::string(relativePath);
}

}  // namespace quirlane::posix
