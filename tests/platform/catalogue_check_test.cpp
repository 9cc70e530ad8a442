/*
 * Damages the built French catalogue in one way at a time and checks that isSoundCatalogue refuses
 * each result, after checking that it takes the undamaged catalogue in both byte orders. Each test
 * reads a fresh copy into a std::string, so a damage function may patch words, cut the end or
 * change text in place. A DamageCase pairs a test name with such a function; the parameterised
 * test applies it and then asks for the verdict. The text cases also need their French words to be
 * in the catalogue.
 */
#include "platform/catalogue_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "support/catalogue_words.h"
#include "support/file_bytes.h"

namespace quirlane::platform {
namespace {

using testing::countWord;
using testing::hashOffsetWord;
using testing::hashSizeWord;
using testing::originalsWord;
using testing::setWord;
using testing::translationsWord;
using testing::wordAt;

// The French catalogue as the build makes it, with msgfmt.
std::string frenchCatalogue() {
    return testing::fileBytes(QUIRLANE_FRENCH_CATALOGUE);
}

bool isSound(const std::string& bytes) {
    return isSoundCatalogue(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// `from` replaced by `to`, of the same length, where it first stands in `bytes`.
void replace(std::string& bytes, std::string_view from, std::string_view to) {
    // Equal lengths keep the stored offsets and lengths true, so the new text is the only thing
    // wrong with the catalogue.
    ASSERT_EQ(from.size(), to.size());
    const std::size_t at = bytes.find(from);
    // A catalogue whose wording has changed stops here; replacing at npos would throw instead.
    ASSERT_NE(at, std::string::npos) << from;
    bytes.replace(at, from.size(), to);
}

// The catalogue as a machine of the other byte order writes it (msgfmt --endianness).
std::string inTheOtherByteOrder(std::string bytes) {
    const auto swap = [&bytes](std::size_t offset) {
        setWord(bytes, offset, __builtin_bswap32(wordAt(bytes, offset)));
    };
    // The header is read before any swap, because the last loop reverses these very words and they
    // would then no longer lead to the tables.
    const std::size_t count = wordAt(bytes, countWord);
    const std::size_t tables[] = {wordAt(bytes, originalsWord), wordAt(bytes, translationsWord)};
    const std::size_t hashSize = wordAt(bytes, hashSizeWord);
    const std::size_t hashOffset = wordAt(bytes, hashOffsetWord);
    for (const std::size_t table : tables) {
        // Each message has two words in a table, a length and an offset: 3 messages make 6 words,
        // 24 bytes.
        for (std::size_t word = 0; word < 2 * count; ++word) {
            swap(table + 4 * word);
        }
    }
    for (std::size_t entry = 0; entry < hashSize; ++entry) {
        swap(hashOffset + 4 * entry);
    }
    // Seven words are the whole 28-byte header, the magic number among them, which tells a reader
    // the byte order. The strings are plain bytes and stay as they are.
    for (std::size_t word = 0; word < 7; ++word) {
        swap(4 * word);
    }
    return bytes;
}

struct DamageCase {
    const char* name;
    std::function<void(std::string& bytes)> damage;
};

// GoogleTest finds this by the type's namespace and prints the name where it would otherwise dump
// the struct's bytes.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

TEST(IsSoundCatalogue, TakesTheCataloguesMsgfmtMakes) {
    const std::string catalogue = frenchCatalogue();
    EXPECT_TRUE(isSound(catalogue));
    EXPECT_TRUE(isSound(inTheOtherByteOrder(catalogue)));
}

class DamagedCatalogue : public ::testing::TestWithParam<DamageCase> {};

// A catalogue that would make gettext read past it, search for ever, or give the program a
// format or bytes it must not write.
TEST_P(DamagedCatalogue, IsRefused) {
    std::string catalogue = frenchCatalogue();
    // A failed ASSERT in replace() leaves only that function. This macro ends the test too, so an
    // undamaged catalogue is not judged as if it were damaged.
    ASSERT_NO_FATAL_FAILURE(GetParam().damage(catalogue));
    EXPECT_FALSE(isSound(catalogue));
}

// The offset of the string that entry `index` of the table at header word `table` describes.
std::size_t stringOffset(const std::string& bytes, std::size_t table, std::size_t index) {
    // An entry is 8 bytes, the length and then the offset. With the table at 100, index 3 starts
    // at 124 and its offset word is at 128.
    return wordAt(bytes, table) + 8 * index + 4;
}

// clang-format off
const DamageCase damageCases[] = {
    {"Empty", [](std::string& b) { b.clear(); }},
    {"HeaderOnly", [](std::string& b) { b.resize(28); }},
    {"CutInHalf", [](std::string& b) { b.resize(b.size() / 2); }},
    {"NotACatalogue", [](std::string& b) { b[0] = 'X'; }},
    {"LaterRevision", [](std::string& b) { setWord(b, 4, 1); }},
    {"NoMessage", [](std::string& b) { setWord(b, countWord, 0); }},
    {"HugeCount", [](std::string& b) { setWord(b, countWord, 0x7fffffff); }},
    {"OriginalsPastTheEnd", [](std::string& b) { setWord(b, originalsWord, 0xfffffff0); }},
    {"TranslationsOffTheWordBoundary",
     [](std::string& b) { setWord(b, translationsWord, wordAt(b, translationsWord) + 1); }},
    {"StringPastTheEnd",
     [](std::string& b) { setWord(b, stringOffset(b, translationsWord, 3), 0xffffff00); }},
    {"StringWithoutItsEnd",
     [](std::string& b) {
         // The length stands just before the offset. One more makes the string take in its own NUL
         // and end a byte later.
         const std::size_t lengthWord = stringOffset(b, translationsWord, 3) - 4;
         setWord(b, lengthWord, wordAt(b, lengthWord) + 1);
     }},
    {"MessagesOutOfOrder",
     [](std::string& b) {
         // The 8 skips entry 0, the header's empty message, so entries 1 and 2 change places.
         // Length and offset move together, which leaves each string whole and only the order
         // wrong.
         const std::size_t first = wordAt(b, originalsWord) + 8;
         const std::string entry = b.substr(first, 8);
         b.replace(first, 8, b.substr(first + 8, 8));
         b.replace(first + 8, 8, entry);
     }},
    {"HashTableWithoutAnEmptyEntry",
     [](std::string& b) {
         // A zero marks an empty entry, and a search for an absent message stops only at one.
         // Filling them with 1 names an existing message, so no entry is out of range.
         for (std::size_t i = 0; i < wordAt(b, hashSizeWord); ++i) {
             const std::size_t entry = wordAt(b, hashOffsetWord) + 4 * i;
             setWord(b, entry, wordAt(b, entry) == 0 ? 1 : wordAt(b, entry));
         }
     }},
    {"HashTableOfASizeThatIsNotPrime",
     [](std::string& b) { setWord(b, hashSizeWord, wordAt(b, hashSizeWord) - 1); }},
    {"HashTableNamingNoMessage",
     [](std::string& b) { setWord(b, wordAt(b, hashOffsetWord), wordAt(b, countWord) + 1); }},
    {"HashTablePastTheEnd", [](std::string& b) { setWord(b, hashOffsetWord, 0xfffffff0); }},
    {"NotInUtf8", [](std::string& b) { replace(b, "charset=UTF-8", "charset=UTF-7"); }},
    {"WritesMemory", [](std::string& b) { replace(b, "inconnue «\u00a0%s", "inconnue «\u00a0%n"); }},
    {"ReadsTheStack", [](std::string& b) { replace(b, "inconnue «\u00a0%s", "inconnue «\u00a0%p"); }},
    {"ValueTakenByNumber", [](std::string& b) { replace(b, "inconnue «\u00a0%s", "inconnue\u00a0%99$s"); }},
    {"SendsAnEscapeSequence", [](std::string& b) { replace(b, "Utilisation", "\x1b]0;owned!\x07"); }},
    {"SendsACarriageReturn", [](std::string& b) { replace(b, "Utilisation", "Utilisatio\r"); }},
    {"SendsAC1Control", [](std::string& b) { replace(b, "Utilisation", "Utilisati\xc2\x9b"); }},
    {"NoUtf8", [](std::string& b) { replace(b, "Utilisation", "Utilisatio\xff"); }},
    {"LargerThanAnyCatalogue", [](std::string& b) { b.resize(largestCatalogue + 1); }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, DamagedCatalogue, ::testing::ValuesIn(damageCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace quirlane::platform
