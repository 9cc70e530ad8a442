#pragma once

#include <unistd.h>

#include <array>
#include <string>

namespace quirlane::testing {

// Everything written to a pipe whose writers have all gone.
inline std::string readAll(int fd) {
    std::string bytes;
    std::array<char, 4096> chunk{};
    for (ssize_t got; (got = read(fd, chunk.data(), chunk.size())) > 0;) {
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace quirlane::testing
