#include "platform/catalogue_check.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/catalogue_bytes.h"
#include "platform/translation_check.h"

namespace quirlane::platform {

namespace {

bool isPrime(std::uint64_t number) {
    if (number < 2) {
        return false;
    }
    for (std::uint64_t divisor = 2; divisor * divisor <= number; ++divisor) {
        if (number % divisor == 0) {
            return false;
        }
    }
    return true;
}

// Whether the hash table of `size` words at `offset` leads gettext's every search to an end:
// gettext steps through it by a stride that reaches every entry only when its size is prime, and
// stops at an empty entry, of which there must be one; every other entry names one of the
// `count` messages. A table of two entries or fewer is not used.
bool isSoundHashTable(const CatalogueBytes& catalogue, std::uint64_t offset, std::uint64_t size,
                      std::uint64_t count) {
    if (size <= 2) {
        return true;
    }
    if (!catalogue.holdsWords(offset, size) || !isPrime(size)) {
        return false;
    }
    bool hasAnEmptyEntry = false;
    for (std::uint64_t i = 0; i < size; ++i) {
        const std::uint32_t entry = catalogue.word(offset + 4 * i);
        hasAnEmptyEntry = hasAnEmptyEntry || entry == 0;
        if (entry > count) {
            return false;
        }
    }
    return hasAnEmptyEntry;
}

// Whether each form of `translation` is one the program can use in place of `english`.
bool isSafeForEachForm(std::string_view english, std::string_view translation) {
    for (std::size_t start = 0; start <= translation.size();) {
        const std::string_view form = firstForm(translation.substr(start));
        if (!isSafeTranslation(english, form, TextEncoding::utf8)) {
            return false;
        }
        start += form.size() + 1;
    }
    return true;
}

// Whether the catalogue's header, the translation of the empty message, says it is written in
// UTF-8, as gettext reads it: the character set it converts the translations from.
bool saysUtf8(std::string_view header) {
    constexpr std::string_view charset = "charset=";
    const std::size_t at = header.find(charset);
    if (at == std::string_view::npos) {
        return false;
    }
    std::string_view name = header.substr(at + charset.size());
    name = name.substr(0, name.find_first_of(" \t\n;"));
    return name == "UTF-8" || name == "utf-8";
}

}  // namespace

bool isSoundCatalogue(std::span<const std::uint8_t> bytes) {
    using namespace catalogueLayout;
    const std::optional<CatalogueBytes> read = CatalogueBytes::of(bytes);
    if (!read || bytes.size() > largestCatalogue) {
        return false;
    }
    const CatalogueBytes& catalogue = *read;
    // Revision 0: a later one adds strings that depend on the system, which the program's
    // catalogues never hold.
    const std::uint64_t revision = catalogue.word(revisionWord);
    const std::uint64_t count = catalogue.word(countWord);
    const std::uint64_t originals = catalogue.word(originalsWord);
    const std::uint64_t translations = catalogue.word(translationsWord);
    const std::uint64_t hashSize = catalogue.word(hashSizeWord);
    const std::uint64_t hashOffset = catalogue.word(hashOffsetWord);
    if (revision != 0 || count == 0 || !catalogue.holdsWords(originals, 2 * count) ||
        !catalogue.holdsWords(translations, 2 * count) ||
        !isSoundHashTable(catalogue, hashOffset, hashSize, count)) {
        return false;
    }
    std::string_view previous;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::optional<std::string_view> original = catalogue.string(originals + 8 * i);
        const std::optional<std::string_view> translation = catalogue.string(translations + 8 * i);
        if (!original || !translation) {
            return false;
        }
        const std::string_view english = firstForm(*original);
        // The empty message, the header, comes first: the messages are sorted, as gettext's
        // search without the hash table needs them.
        if (i == 0 ? !english.empty() || !saysUtf8(*translation) : english <= previous) {
            return false;
        }
        if (i > 0 && !isSafeForEachForm(english, *translation)) {
            return false;
        }
        previous = english;
    }
    return true;
}

}  // namespace quirlane::platform
