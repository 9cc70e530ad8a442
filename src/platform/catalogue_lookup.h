#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quirlane::platform {

// The translation of `message` that gettext would find in `catalogue`, a message catalogue that
// isSoundCatalogue takes (catalogue_check.h), in either byte order; nothing when it holds no
// translation of it. The empty message gives the catalogue's header, as it does with gettext. A
// message with plural forms is found by its singular, and gives the first form of its
// translation. The text found lies within `catalogue` and a NUL byte follows it there, so that
// its data() can be handed on as a C string for as long as the catalogue's bytes live.
//
// The messages are found by a binary search of their sorted originals, as gettext searches a
// catalogue without a hash table, rather than by the hash table: the check makes sure the
// originals are sorted, so the search finds every message the catalogue holds, which in the
// catalogues msgfmt makes is what gettext's search by the hash table finds too.
std::optional<std::string_view> findTranslation(std::span<const std::uint8_t> catalogue,
                                                std::string_view message);

}  // namespace quirlane::platform
