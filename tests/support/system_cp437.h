#pragma once

#include <optional>
#include <string>

namespace quirlane::testing {

// The system's own table of code page 437, as an independent reference for the printable range:
// GNU libc's converter (its gconv module IBM437, Debian package libc6) on POSIX, the code page's
// table on Windows. Both map the bytes below 32 to control characters, not to their glyphs.
class SystemCp437 {
public:
    // Fails (std::runtime_error) when the system has no such table.
    SystemCp437();
    ~SystemCp437();
    SystemCp437(const SystemCp437&) = delete;
    SystemCp437& operator=(const SystemCp437&) = delete;

    // The byte's character in UTF-8; nothing when the byte does not convert.
    std::optional<std::string> utf8Of(unsigned char byte) const;

private:
    void* converter_ = nullptr;  // the C library's converter on POSIX; unused on Windows
};

}  // namespace quirlane::testing
