#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace quirlane::testing {

// The header's words: the magic number, then the number of messages, where their two tables
// (of a length and an offset for each message) are, and the hash table's size and place.
constexpr std::size_t magicWord = 0;
constexpr std::size_t countWord = 8;
constexpr std::size_t originalsWord = 12;
constexpr std::size_t translationsWord = 16;
constexpr std::size_t hashSizeWord = 20;
constexpr std::size_t hashOffsetWord = 24;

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
