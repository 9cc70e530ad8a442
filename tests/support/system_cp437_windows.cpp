/*
 * Converts single code page 437 bytes to UTF-8 through the Windows API, by way of UTF-16 because
 * no call goes there directly. The object holds nothing open; its constructor only checks that the
 * code page exists.
 */
#include <windows.h>

#include <array>
#include <stdexcept>

#include "support/system_cp437.h"

namespace quirlane::testing {

namespace {

constexpr UINT cp437 = 437;

}  // namespace

SystemCp437::SystemCp437() {
    if (!IsValidCodePage(cp437)) {
        throw std::runtime_error("Windows has no table of code page 437");
    }
}

SystemCp437::~SystemCp437() = default;

std::optional<std::string> SystemCp437::utf8Of(unsigned char byte) const {
    const char in = static_cast<char>(byte);
    std::array<wchar_t, 4> wide{};
    // With MB_ERR_INVALID_CHARS a byte without a mapping returns 0 instead of a substitute
    // character.
    const int wideCount = MultiByteToWideChar(cp437, MB_ERR_INVALID_CHARS, &in, 1, wide.data(),
                                              static_cast<int>(wide.size()));
    if (wideCount <= 0) {
        return std::nullopt;
    }
    std::array<char, 8> out{};
    // The explicit input length keeps a terminating null out of the count.
    const int count = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideCount, out.data(),
                                          static_cast<int>(out.size()), nullptr, nullptr);
    if (count <= 0) {
        return std::nullopt;
    }
    return std::string(out.data(), static_cast<std::size_t>(count));
}

}  // namespace quirlane::testing
