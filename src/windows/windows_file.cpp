#include "windows/windows_file.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "wincon/utf16.h"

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
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        const auto wanted = static_cast<DWORD>(
            std::min<std::size_t>(into.size(), std::numeric_limits<DWORD>::max()));
        DWORD read = 0;
        if (!ReadFile(handle_, into.data(), wanted, &read, &at)) {
            const DWORD error = GetLastError();
            if (error == ERROR_HANDLE_EOF) {
                return std::size_t{0};
            }
            return errorNumberFor(error);
        }
        return std::size_t{read};
    }

private:
    HANDLE handle_;
};

}  // namespace

ErrorNumber errorNumberFor(DWORD windowsError) {
    switch (windowsError) {
        case ERROR_FILE_NOT_FOUND:
            return ErrorNumber::fileNotFound;
        // The path leads to no file: a folder on the way is missing or is a file, or the name is
        // too long.
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_NETPATH:
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_DIRECTORY:
            return ErrorNumber::pathNotFound;
        case ERROR_INVALID_NAME:
            return ErrorNumber::badFileName;
        case ERROR_TOO_MANY_OPEN_FILES:
            return ErrorNumber::tooManyFiles;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ErrorNumber::outOfMemory;
        case ERROR_WRITE_PROTECT:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return ErrorNumber::fileLocked;
        case ERROR_BAD_UNIT:
        case ERROR_NOT_READY:
        case ERROR_DEV_NOT_EXIST:
            return ErrorNumber::unknownDevice;
        case ERROR_CRC:
        case ERROR_SECTOR_NOT_FOUND:
        case ERROR_READ_FAULT:
            return ErrorNumber::mediumError;
        case ERROR_INVALID_HANDLE:
        case ERROR_INVALID_PARAMETER:
            return ErrorNumber::badFileCall;
        default:  // ERROR_ACCESS_DENIED (a folder among them) and everything else
            return ErrorNumber::accessDenied;
    }
}

std::variant<std::unique_ptr<console::InputFile>, ErrorNumber> WindowsFileSystem::openForReading(
    const std::string& name) {
    const std::u16string path =
        wincon::utf16FromUtf8(folder_.empty() ? name : folder_ + "\\" + name);
    // Others may go on reading, writing or deleting the file meanwhile, as on POSIX.
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return errorNumberFor(GetLastError());
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return ErrorNumber::accessDenied;
    }
    return std::make_unique<WindowsInputFile>(handle);
}

}  // namespace quirlane::windows
