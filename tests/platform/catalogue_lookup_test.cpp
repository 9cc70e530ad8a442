#include "platform/catalogue_lookup.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/catalogue_check.h"
#include "support/catalogue_words.h"
#include "support/file_bytes.h"

namespace quirlane::platform {
namespace {

using namespace std::string_literals;

std::span<const std::uint8_t> bytesOf(const std::string& catalogue) {
    return {reinterpret_cast<const std::uint8_t*>(catalogue.data()), catalogue.size()};
}

// What the lookup finds, as a string, checking that a NUL byte ends it in the catalogue.
std::optional<std::string> found(const std::string& catalogue, std::string_view message) {
    const std::optional<std::string_view> translation =
        findTranslation(bytesOf(catalogue), message);
    if (!translation) {
        return std::nullopt;
    }
    EXPECT_EQ(translation->data()[translation->size()], '\0') << message;
    return std::string(*translation);
}

const std::string header = "Content-Type: text/plain; charset=UTF-8\n";

struct Entry {
    std::string original;
    std::string translation;
};

enum class ByteOrder { little, big };

// A catalogue of `entries`, given in order, the header first, and no hash table: the header, the
// tables of the originals and of their translations, then the strings, each ended by a NUL byte
// and padded to a word, as msgfmt lays them out.
std::string madeCatalogue(const std::vector<Entry>& entries, ByteOrder order) {
    const std::size_t count = entries.size();
    const std::size_t originals = 28;
    const std::size_t translations = originals + 8 * count;
    std::string bytes(translations + 8 * count, '\0');
    const auto put = [&bytes, order](std::size_t offset, std::size_t word) {
        for (std::size_t i = 0; i < 4; ++i) {
            bytes[offset + (order == ByteOrder::little ? i : 3 - i)] =
                static_cast<char>((word >> (8 * i)) & 0xff);
        }
    };
    put(testing::magicWord, 0x950412de);
    put(testing::countWord, count);
    put(testing::originalsWord, originals);
    put(testing::translationsWord, translations);
    const auto add = [&bytes, &put](std::size_t entry, const std::string& text) {
        put(entry, text.size());
        put(entry + 4, bytes.size());
        bytes += text;
        bytes.resize((bytes.size() + 4) / 4 * 4, '\0');
    };
    for (std::size_t i = 0; i < count; ++i) {
        add(originals + 8 * i, entries[i].original);
        add(translations + 8 * i, entries[i].translation);
    }
    return bytes;
}

TEST(FindTranslation, FindsTheFrenchCataloguesMessages) {
    // The French catalogue as the build makes it, with msgfmt.
    const std::string catalogue = testing::fileBytes(QUIRLANE_FRENCH_CATALOGUE);
    struct Case {
        std::string_view message;
        std::optional<std::string> translation;
    };
    const Case cases[] = {
        // The first and the last of its messages, in their order, after the header.
        {"  %s, the list installed with the game\n", "  %s, la liste installée avec le jeu\n"},
        {"unknown option '%s'", "option inconnue «\u00a0%s\u00a0»"},
        {"out of memory", "mémoire épuisée"},
        {"quirlane: %s\n", "quirlane\u00a0: %s\n"},
        {"Usage: quirlane [--help | --version]\n",
         "Utilisation\u00a0: quirlane [--help | --version]\n"},
        // Nothing but the very message is found: not a part of it, not more, not it in
        // capitals, not its translation, nothing before the first or after the last.
        {"a message no catalogue holds", std::nullopt},
        {"out of", std::nullopt},
        {"out of memory!", std::nullopt},
        {"out of memory\n", std::nullopt},
        {"Out of memory", std::nullopt},
        {"mémoire épuisée", std::nullopt},
        {" ", std::nullopt},
        {"\xff", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(found(catalogue, c.message), c.translation) << c.message;
    }
}

TEST(FindTranslation, GivesTheHeaderForTheEmptyMessage) {
    const std::optional<std::string> translation =
        found(testing::fileBytes(QUIRLANE_FRENCH_CATALOGUE), "");
    ASSERT_TRUE(translation);
    EXPECT_TRUE(translation->starts_with("Project-Id-Version: quirlane ")) << *translation;
    EXPECT_NE(translation->find("charset=UTF-8"), std::string::npos) << *translation;
}

// Catalogues of one message to many, in both byte orders: the search finds each of their
// messages, the first and the last among them, and nothing before, between or after them.
TEST(FindTranslation, FindsEveryMessageOfASmallCatalogueAndNothingElse) {
    for (const ByteOrder order : {ByteOrder::little, ByteOrder::big}) {
        for (std::size_t count = 1; count <= 9; ++count) {
            std::vector<Entry> entries = {{"", header}};
            std::vector<std::string> absent = {"a"};
            for (std::size_t i = 0; i < count; ++i) {
                const char letter = static_cast<char>('b' + 2 * i);
                entries.push_back({std::string(1, letter), "mot " + std::string(1, letter)});
                absent.push_back(std::string(1, static_cast<char>(letter + 1)));
                absent.push_back(std::string(2, letter));
            }
            const std::string catalogue = madeCatalogue(entries, order);
            SCOPED_TRACE(std::to_string(count) + " messages, " +
                         (order == ByteOrder::little ? "little" : "big") + "-endian");
            ASSERT_TRUE(isSoundCatalogue(bytesOf(catalogue)));
            for (const Entry& entry : entries) {
                EXPECT_EQ(found(catalogue, entry.original), entry.translation) << entry.original;
            }
            for (const std::string& message : absent) {
                EXPECT_EQ(found(catalogue, message), std::nullopt) << message;
            }
        }
    }
}

TEST(FindTranslation, FindsAMessageWithPluralFormsByItsSingular) {
    const std::string catalogue = madeCatalogue({{"", header},
                                                 {"%d file\0%d files"s, "%d fichier\0%d fichiers"s},
                                                 {"%d word\0%d words"s, "%d mot\0%d mots"s}},
                                                ByteOrder::little);
    ASSERT_TRUE(isSoundCatalogue(bytesOf(catalogue)));
    EXPECT_EQ(found(catalogue, "%d file"), "%d fichier");
    EXPECT_EQ(found(catalogue, "%d word"), "%d mot");
    EXPECT_EQ(found(catalogue, "%d files"), std::nullopt);
    EXPECT_EQ(found(catalogue, "%d file\0%d files"s), std::nullopt);
}

}  // namespace
}  // namespace quirlane::platform
