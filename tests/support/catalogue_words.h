#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace quirlane::testing {

// The 32-bit word at `offset` of a message catalogue made on this machine, in its byte order.
inline std::uint32_t wordAt(const std::string& catalogue, std::size_t offset) {
    std::uint32_t word = 0;
    std::memcpy(&word, catalogue.data() + offset, 4);
    return word;
}

inline void setWord(std::string& catalogue, std::size_t offset, std::uint32_t word) {
    std::memcpy(catalogue.data() + offset, &word, 4);
}

}  // namespace quirlane::testing
