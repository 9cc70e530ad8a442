#include "platform/catalogue_lookup.h"

#include <cstddef>

#include "platform/catalogue_bytes.h"

namespace quirlane::platform {

namespace {

// The first form of the string that a table's entry at `entry` of a sound catalogue describes.
std::string_view firstFormAt(const CatalogueBytes& catalogue, std::uint64_t entry) {
    return firstForm(catalogue.string(entry).value_or(std::string_view()));
}

}  // namespace

std::optional<std::string_view> findTranslation(std::span<const std::uint8_t> catalogue,
                                                std::string_view message) {
    using namespace catalogueLayout;
    const std::optional<CatalogueBytes> read = CatalogueBytes::of(catalogue);
    if (!read) {
        return std::nullopt;
    }
    const CatalogueBytes& words = *read;
    const std::size_t originals = words.word(originalsWord);
    const std::size_t translations = words.word(translationsWord);
    // The messages from `low` to before `high` are those that may still be `message`; the
    // originals are in strictly increasing order, the empty message, the header, first.
    std::size_t low = 0;
    std::size_t high = words.word(countWord);
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const int order = firstFormAt(words, originals + 8 * middle).compare(message);
        if (order < 0) {
            low = middle + 1;
        } else if (order > 0) {
            high = middle;
        } else {
            return firstFormAt(words, translations + 8 * middle);
        }
    }
    return std::nullopt;
}

}  // namespace quirlane::platform
