/*
 * Converts single code page 437 bytes to UTF-8 through the C library's iconv. The constructor
 * opens one descriptor, which utf8Of uses for its conversions and the destructor closes.
 */
#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "support/system_cp437.h"

namespace quirlane::testing {

SystemCp437::SystemCp437() {
    const iconv_t converter = iconv_open("UTF-8", "CP437");
    // iconv_open reports failure as (iconv_t)-1, not as null. Throwing here keeps the destructor
    // from running on that value.
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("the C library has no CP437 converter: iconv_open: ") +
                                 std::strerror(errno));
    }
    converter_ = converter;
}

SystemCp437::~SystemCp437() {
    iconv_close(static_cast<iconv_t>(converter_));
}

std::optional<std::string> SystemCp437::utf8Of(unsigned char byte) const {
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* inPointer = in;
    char* outPointer = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const std::size_t result =
        iconv(static_cast<iconv_t>(converter_), &inPointer, &inLeft, &outPointer, &outLeft);
    if (result == static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    // iconv lowers outLeft by what it wrote: two bytes for é leave 6 of 8, so the string takes 2.
    return std::string(out, sizeof out - outLeft);
}

}  // namespace quirlane::testing
