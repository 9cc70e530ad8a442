/*
 * Finds the word list beside the running program. The module's path is cut to its folder, a file
 * system is rooted there, and the list's path is given only when that folder passes the check.
 */
#include "windows/installed_list.h"

#include <windows.h>

#include <string>

#include "console/word_list_file.h"
#include "platform/installed_list_check.h"
#include "wincon/utf16.h"

namespace quirlane::windows {

std::optional<std::string> programFolder() {
    // A path can be far longer than MAX_PATH: the buffer grows until the whole path fits.
    std::u16string path(MAX_PATH, u'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(path.data()),
                                                static_cast<DWORD>(path.size()));
        if (length == 0) {
            return std::nullopt;
        }
        // A path that does not fit is cut, and the length returned is then the buffer's size: 260
        // from a buffer of 260 means another round with 520.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t lastSeparator = path.find_last_of(u"\\/");
    if (lastSeparator == std::u16string::npos) {
        return std::nullopt;
    }
    // The separator is left out, as joining a name adds one: `C:\q.exe` gives `C:`.
    return wincon::utf8FromUtf16(std::u16string_view(path).substr(0, lastSeparator));
}

std::optional<WindowsFileSystem> installedData() {
    if (const std::optional<std::string> folder = programFolder()) {
        return WindowsFileSystem(*folder);
    }
    return std::nullopt;
}

std::optional<std::string> installedListPath() {
    std::optional<WindowsFileSystem> installed = installedData();
    if (!installed || !platform::holdsTheInstalledList(*installed)) {
        return std::nullopt;
    }
    return installed->folder() + "\\" + std::string(console::wordListFileName);
}

}  // namespace quirlane::windows
