/*
 * Has Windows split the process's command line and copies each argument after the first out as
 * UTF-8.
 */
#include "windows/command_arguments.h"

#include <windows.h>
// After windows.h, which it stands on.
#include <shellapi.h>

#include <string_view>

#include "wincon/utf16.h"
#include "windows/last_error.h"

namespace quirlane::windows {

std::vector<std::string> commandArguments() {
    int count = 0;
    LPWSTR* const arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) {
        failWithLastError("cannot read the command line");
    }
    std::vector<std::string> texts;
    for (int i = 1; i < count; ++i) {
        // The cast holds because wchar_t is 16 bits wide on Windows.
        texts.push_back(wincon::utf8FromUtf16(
            std::u16string_view(reinterpret_cast<const char16_t*>(arguments[i]))));
    }
    // One block holds the pointers and their strings, so it goes only once all are copied.
    LocalFree(arguments);
    return texts;
}

}  // namespace quirlane::windows
