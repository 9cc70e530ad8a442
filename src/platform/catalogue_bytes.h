#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quirlane::platform {

// The layout of a GNU message catalogue (.mo): its magic number as the first word reads in the
// catalogue's own byte order, and in the other; the size of its header, and the offsets of the
// header's words.
namespace catalogueLayout {
inline constexpr std::uint32_t magic = 0x950412de;
inline constexpr std::uint32_t magicSwapped = 0xde120495;
inline constexpr std::size_t headerSize = 28;
inline constexpr std::size_t revisionWord = 4;
inline constexpr std::size_t countWord = 8;
inline constexpr std::size_t originalsWord = 12;
inline constexpr std::size_t translationsWord = 16;
inline constexpr std::size_t hashSizeWord = 20;
inline constexpr std::size_t hashOffsetWord = 24;
}  // namespace catalogueLayout

// A catalogue's bytes, read as its 32-bit words in its own byte order: `swapped` when it is not
// the little-endian one.
class CatalogueBytes {
public:
    CatalogueBytes(std::span<const std::uint8_t> bytes, bool swapped)
        : bytes_(bytes), swapped_(swapped) {}

    // The catalogue of `bytes` in the byte order its magic number gives; nothing when the bytes
    // are too few for a header or begin with no magic number.
    static std::optional<CatalogueBytes> of(std::span<const std::uint8_t> bytes) {
        if (bytes.size() < catalogueLayout::headerSize) {
            return std::nullopt;
        }
        const std::uint32_t first = CatalogueBytes(bytes, false).word(0);
        if (first != catalogueLayout::magic && first != catalogueLayout::magicSwapped) {
            return std::nullopt;
        }
        return CatalogueBytes(bytes, first == catalogueLayout::magicSwapped);
    }

    std::uint64_t size() const { return bytes_.size(); }

    // The word at `offset`, which must lie within the bytes.
    std::uint32_t word(std::uint64_t offset) const {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t byte =
                bytes_[offset + static_cast<std::uint64_t>(swapped_ ? i : 3 - i)];
            value = (value << 8) | byte;
        }
        return value;
    }

    // Whether `count` words from `offset` lie within the bytes, on a word's boundary as gettext
    // reads them.
    bool holdsWords(std::uint64_t offset, std::uint64_t count) const {
        return offset % 4 == 0 && offset <= size() && count <= (size() - offset) / 4;
    }

    // The string a table's entry at `entry` describes (its length, then its offset), which must
    // end in a NUL byte within the bytes; nothing otherwise.
    std::optional<std::string_view> string(std::uint64_t entry) const {
        const std::uint64_t length = word(entry);
        const std::uint64_t offset = word(entry + 4);
        if (offset >= size() || length >= size() - offset || bytes_[offset + length] != 0) {
            return std::nullopt;
        }
        return std::string_view(reinterpret_cast<const char*>(bytes_.data() + offset), length);
    }

private:
    std::span<const std::uint8_t> bytes_;
    bool swapped_;
};

// The first of the forms a string of the catalogue holds: a message with plural forms holds them
// one after the other, each ended by a NUL byte.
inline std::string_view firstForm(std::string_view forms) {
    return forms.substr(0, forms.find('\0'));
}

}  // namespace quirlane::platform
