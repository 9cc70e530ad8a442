/*
 * Checks the shipped word list first as raw bytes, for its line ends and the shape and uniqueness
 * of its words, then through the game's own reader and loader. Both are needed: loading cuts
 * characters two to seven out of a line without checking them.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/word_list.h"
#include "support/file_bytes.h"
#include "support/system_file_system.h"
#include "support/working_directory.h"

namespace quirlane::game {
namespace {

// The word list the game ships with, in the folder the game is played from.
const std::filesystem::path dataFolder = QUIRLANE_DATA_DIR;

std::string shippedBytes() {
    return testing::fileBytes(dataFolder / "list.qrl");
}

TEST(ShippedWordList, IsAHeaderThen999DistinctSixLetterWordsWithCrLfLineEnds) {
    const std::string bytes = shippedBytes();
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(bytes.ends_with("\r\n"));
    std::vector<std::string> lines;
    // The check above that the bytes end in CR LF means find succeeds each time here. Were it to
    // return npos, end + 2 would wrap to 1 and the loop would never end.
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", start);
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_EQ(lines.size(), 1000u);

    const std::regex wordLine(" [a-z]{6}");
    std::set<std::string> seen;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_TRUE(std::regex_match(lines[i], wordLine)) << "line " << i + 1 << ": " << lines[i];
        EXPECT_TRUE(seen.insert(lines[i]).second) << "line " << i + 1 << " repeats " << lines[i];
    }
    // The pattern above skips the header, lines[0], so only this loop keeps a stray CR, LF or
    // Ctrl-Z out of it.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find_first_of("\r\n\x1a"), std::string::npos);
    }
}

TEST(ShippedWordList, LoadsWithEveryWordDrawable) {
    testing::WorkingDirectory inDataFolder(dataFolder);
    testing::SystemFileSystem fileSystem;
    console::TextFileReader reader(fileSystem);
    WordList words;
    loadWordList(reader, words, [] {});
    ASSERT_EQ(words.wordCount(), 1000);
    // Slot 0 holds the header, which wordCount() includes, so 1000 lines give the words of slots 1
    // to 999.
    for (int slot = 1; slot < 1000; ++slot) {
        EXPECT_TRUE(words.isDrawable(slot)) << "slot " << slot;
    }
}

}  // namespace
}  // namespace quirlane::game
