// Any bytes as a message catalogue: the check says whether gettext may be given them. Those it
// takes are then searched as gettext searches them, for each of their messages and for one they
// do not hold, reading the bytes straight off: every read lies within them, every search ends,
// and every translation found is one the program can use. The program's own search
// (findTranslation, which the Windows program translates with) must find each of their messages,
// and what gettext's search finds.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "fuzz_check.h"
#include "platform/catalogue_check.h"
#include "platform/catalogue_lookup.h"
#include "platform/translation_check.h"

namespace {

using quirlane::fuzzing::check;

struct Catalogue {
    const std::uint8_t* bytes;
    std::size_t size;
    bool swapped;

    std::span<const std::uint8_t> span() const { return {bytes, size}; }

    std::uint32_t word(std::size_t offset) const {
        check(offset + 4 <= size, "a word read past the catalogue");
        std::uint32_t value = 0;
        std::memcpy(&value, bytes + offset, 4);
        return swapped ? __builtin_bswap32(value) : value;
    }

    // The string of a table's entry, up to its first NUL, as gettext's strcmp reads it.
    std::string_view string(std::size_t entry) const {
        const std::size_t length = word(entry);
        const std::size_t offset = word(entry + 4);
        check(offset + length < size, "a string past the catalogue");
        return {reinterpret_cast<const char*>(bytes + offset),
                std::strlen(reinterpret_cast<const char*>(bytes + offset))};
    }
};

// gettext's hash of a message.
std::uint32_t hashOf(std::string_view message) {
    std::uint32_t value = 0;
    for (const char c : message) {
        value = (value << 4) + static_cast<unsigned char>(c);
        if (const std::uint32_t high = value & 0xF0000000U; high != 0) {
            value ^= high >> 24;
            value ^= high;
        }
    }
    return value;
}

// Searches `message` as gettext does, by its hash table when it has one of three entries or more;
// checks that the search ends and that what it finds can be used.
void search(const Catalogue& catalogue, std::string_view message) {
    const std::uint32_t count = catalogue.word(8);
    const std::uint32_t originals = catalogue.word(12);
    const std::uint32_t translations = catalogue.word(16);
    const std::uint32_t hashSize = catalogue.word(20);
    const std::uint32_t hashOffset = catalogue.word(24);
    if (hashSize <= 2) {
        return;
    }
    const std::uint32_t hash = hashOf(message);
    std::uint32_t index = hash % hashSize;
    const std::uint32_t stride = 1 + hash % (hashSize - 2);
    for (std::uint32_t step = 0;; ++step) {
        check(step <= hashSize, "a search of the hash table that never ends");
        const std::uint32_t entry =
            catalogue.word(hashOffset + 4 * static_cast<std::size_t>(index));
        if (entry == 0) {
            return;
        }
        check(entry <= count, "a hash table entry past the messages");
        if (catalogue.string(originals + 8 * static_cast<std::size_t>(entry - 1)) == message) {
            const std::string_view translation =
                catalogue.string(translations + 8 * static_cast<std::size_t>(entry - 1));
            check(message.empty() ||
                      quirlane::platform::isSafeTranslation(message, translation,
                                                            quirlane::platform::TextEncoding::utf8),
                  "a translation the program cannot use");
            check(quirlane::platform::findTranslation(catalogue.span(), message) == translation,
                  "the program's search finds another translation than gettext's");
            return;
        }
        index = index >= hashSize - stride ? index - (hashSize - stride) : index + stride;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!quirlane::platform::isSoundCatalogue(std::span(data, size))) {
        return 0;
    }
    std::uint32_t magic = 0;
    std::memcpy(&magic, data, 4);
    const Catalogue catalogue{data, size, magic != 0x950412de};
    const std::uint32_t count = catalogue.word(8);
    const std::uint32_t originals = catalogue.word(12);
    const std::uint32_t translations = catalogue.word(16);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string_view message =
            catalogue.string(originals + 8 * static_cast<std::size_t>(i));
        search(catalogue, message);
        check(quirlane::platform::findTranslation(catalogue.span(), message) ==
                  catalogue.string(translations + 8 * static_cast<std::size_t>(i)),
              "the program's search misses a message the catalogue holds");
    }
    search(catalogue, "a message no catalogue holds");
    return 0;
}
