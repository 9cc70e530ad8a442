#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <regex>
#include <string>

#include "support/file_bytes.h"
#include "version.h"

namespace quirlane {
namespace {

namespace fs = std::filesystem;

// The guides and man pages name the game's version (the man pages' header, what --version
// prints, the packages' and archives' file names): each time the one the project gives, so that a
// new version leaves no document behind.
class DocumentedVersion : public ::testing::TestWithParam<const char*> {};

TEST_P(DocumentedVersion, IsTheGamesVersionEachTime) {
    const std::string text = testing::fileBytes(fs::path(QUIRLANE_SOURCE_DIR) / GetParam());
    static const std::regex named(R"([Qq]uirlane[ _-](\d+(?:\.\d+)+))");
    int times = 0;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), named);
         match != std::sregex_iterator(); ++match, ++times) {
        EXPECT_EQ((*match)[1].str(), version) << "in " << (*match)[0].str();
    }
    EXPECT_GT(times, 0) << GetParam() << " names no version";
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentedVersion,
                         ::testing::Values("README.md", "LISEZMOI.md", "man/quirlane.6",
                                           "man/fr/quirlane.6"),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param;
                             std::erase_if(name, [](char c) { return !std::isalnum(c); });
                             return name;
                         });

}  // namespace
}  // namespace quirlane
