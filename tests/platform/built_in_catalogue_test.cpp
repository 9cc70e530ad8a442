#include "windows/built_in_catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "platform/catalogue_check.h"
#include "platform/catalogue_lookup.h"
#include "support/file_bytes.h"

namespace quirlane::windows {
namespace {

// The source that builds the catalogue into the Windows program is made the same way here, where
// it can be set against the catalogue msgfmt made.
TEST(BuiltInCatalogue, HoldsEveryByteOfTheCatalogueTheBuildMakes) {
    const std::span<const std::uint8_t> builtIn = frenchCatalogue();
    EXPECT_EQ(std::string(builtIn.begin(), builtIn.end()),
              testing::fileBytes(QUIRLANE_FRENCH_CATALOGUE));
}

TEST(BuiltInCatalogue, IsSoundAndTranslatesTheProgramsMessages) {
    ASSERT_TRUE(platform::isSoundCatalogue(frenchCatalogue()));
    EXPECT_EQ(platform::findTranslation(frenchCatalogue(), "out of memory"), "mémoire épuisée");
}

}  // namespace
}  // namespace quirlane::windows
