/*
 * Opens disk files and reads them at given offsets through Win32. openForReading joins the name to
 * the folder, opens it, turns away what is not on a disk and passes the handle to a
 * WindowsInputFile, which closes it. Win32 failures, in opening or reading, come back as error
 * numbers.
 */
#include "windows/windows_file.h"

#include <windows.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "wincon/utf16.h"
#include "wincon/windows_errors.h"

namespace quirlane::windows {

namespace {

using console::ErrorNumber;

// A file open for reading, closed when it goes; each read says where it starts, so that no
// position is kept between reads.
class WindowsInputFile final : public console::InputFile {
public:
    explicit WindowsInputFile(HANDLE handle) : handle_(handle) {}
    ~WindowsInputFile() override { CloseHandle(handle_); }
    WindowsInputFile(const WindowsInputFile&) = delete;
    WindowsInputFile& operator=(const WindowsInputFile&) = delete;

    std::variant<std::size_t, ErrorNumber> readAt(std::uint64_t offset,
                                                  std::span<std::uint8_t> into) override {
        // The offset travels as two 32-bit halves: 0x100000002 gives Offset 2 and OffsetHigh 1.
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        // ReadFile counts in 32 bits: a longer span is filled only in part, and the count returned
        // tells how far.
        const auto wanted = static_cast<DWORD>(
            std::min<std::size_t>(into.size(), std::numeric_limits<DWORD>::max()));
        DWORD read = 0;
        if (!ReadFile(handle_, into.data(), wanted, &read, &at)) {
            const DWORD error = GetLastError();
            // With an OVERLAPPED given, a read that starts at or past the file's end fails with
            // this error; callers get a count of 0 instead.
            if (error == ERROR_HANDLE_EOF) {
                return std::size_t{0};
            }
            return wincon::errorNumberForWindowsError(error);
        }
        return std::size_t{read};
    }

private:
    HANDLE handle_;
};

}  // namespace

std::variant<std::unique_ptr<console::InputFile>, ErrorNumber> WindowsFileSystem::openForReading(
    const std::string& name) {
    const std::u16string path =
        wincon::utf16FromUtf8(folder_.empty() ? name : folder_ + "\\" + name);
    // Others may go on reading, writing or deleting the file meanwhile, as on POSIX.
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return wincon::errorNumberForWindowsError(GetLastError());
    }
    // No WindowsInputFile owns the handle yet, so refusing it means closing it here.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return ErrorNumber::accessDenied;
    }
    return std::make_unique<WindowsInputFile>(handle);
}

}  // namespace quirlane::windows
