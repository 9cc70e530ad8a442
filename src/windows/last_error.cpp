/*
 * Throws the thread's last Win32 error, which another call in between could overwrite.
 */
#include "windows/last_error.h"

#include <windows.h>

#include <system_error>

namespace quirlane::windows {

void failWithLastError(const char* cause) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), cause);
}

}  // namespace quirlane::windows
