#include "platform/catalogue_lookup.h"

#include <cstddef>

namespace quirlane::platform {

namespace {

// The magic number, as the first four bytes read in little-endian order give it.
constexpr std::uint32_t littleEndianMagic = 0x950412de;
constexpr std::size_t countWord = 8;
constexpr std::size_t originalsWord = 12;
constexpr std::size_t translationsWord = 16;

// A sound catalogue's bytes, read as its 32-bit words in its own byte order.
class CatalogueWords {
public:
    explicit CatalogueWords(std::span<const std::uint8_t> bytes)
        : bytes_(bytes), littleEndian_(littleEndianWord(0) == littleEndianMagic) {}

    std::uint32_t word(std::size_t offset) const {
        if (littleEndian_) {
            return littleEndianWord(offset);
        }
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = (value << 8) | bytes_[offset + i];
        }
        return value;
    }

    // The first form of the string that a table's entry at `entry` describes (its length, then
    // its offset): the whole string but for a message with plural forms, which holds them one
    // after the other, each ended by a NUL byte.
    std::string_view firstForm(std::size_t entry) const {
        const std::string_view forms(reinterpret_cast<const char*>(bytes_.data() + word(entry + 4)),
                                     word(entry));
        return forms.substr(0, forms.find('\0'));
    }

private:
    std::uint32_t littleEndianWord(std::size_t offset) const {
        std::uint32_t value = 0;
        for (std::size_t i = 4; i-- > 0;) {
            value = (value << 8) | bytes_[offset + i];
        }
        return value;
    }

    std::span<const std::uint8_t> bytes_;
    bool littleEndian_;
};

}  // namespace

std::optional<std::string_view> findTranslation(std::span<const std::uint8_t> catalogue,
                                                std::string_view message) {
    const CatalogueWords words(catalogue);
    const std::size_t originals = words.word(originalsWord);
    const std::size_t translations = words.word(translationsWord);
    // The messages from `low` to before `high` are those that may still be `message`; the
    // originals are in strictly increasing order, the empty message, the header, first.
    std::size_t low = 0;
    std::size_t high = words.word(countWord);
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const int order = words.firstForm(originals + 8 * middle).compare(message);
        if (order < 0) {
            low = middle + 1;
        } else if (order > 0) {
            high = middle;
        } else {
            return words.firstForm(translations + 8 * middle);
        }
    }
    return std::nullopt;
}

}  // namespace quirlane::platform
