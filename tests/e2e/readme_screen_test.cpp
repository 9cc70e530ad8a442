#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/file_bytes.h"
#include "support/game_in_terminal.h"
#include "support/game_texts.h"
#include "support/virtual_terminal.h"

namespace quirlane {
namespace {

namespace fs = std::filesystem;

const fs::path readme = fs::path(QUIRLANE_SOURCE_DIR) / "README.md";
// The picture stands in the first text block after this line.
const std::string pictureMark = "<!-- game screen -->";
const std::string blockStart = "```text\n";
const std::string blockEnd = "```\n";

// The screen of a won game, as the game itself draws it in a terminal of 80x25: one text line a
// row, blanks at the ends of rows left out.
std::string screenOfAWonGame() {
    testing::GameInTerminal game;
    game.writeList(" Quirlane\r\n maison\r\n");
    game.start();
    game.type("partir\rmoment\rdepuis\rraison\rsaison\rmaison\r");
    EXPECT_TRUE(game.waitForText(23, 1, testing::shown::winMenuLine))
        << "the game never reached its win menu";
    std::string picture;
    for (int row = 1; row <= 25; ++row) {
        std::string line = testing::utf8(game.screen().rowText(row));
        line.erase(line.find_last_not_of(' ') + 1);
        picture += line + '\n';
    }
    game.type("q");
    return picture;
}

// After a change to what the game shows, `QUIRLANE_UPDATE_README=1 ctest --preset default -R
// ReadmeScreen` writes the new picture into README.md.
TEST(ReadmeScreen, IsTheScreenTheGameDraws) {
    std::string text = testing::fileBytes(readme);
    const std::size_t mark = text.find(pictureMark);
    ASSERT_NE(mark, std::string::npos) << "README.md has no line " << pictureMark;
    const std::size_t start = text.find(blockStart, mark);
    ASSERT_NE(start, std::string::npos) << "no text block follows " << pictureMark;
    const std::size_t first = start + blockStart.size();
    const std::size_t end = text.find(blockEnd, first);
    ASSERT_NE(end, std::string::npos) << "the text block after " << pictureMark << " never ends";

    const std::string picture = screenOfAWonGame();
    if (HasFailure()) {
        return;  // a game that went wrong draws no picture worth keeping
    }
    if (std::getenv("QUIRLANE_UPDATE_README") != nullptr) {
        text.replace(first, end - first, picture);
        std::ofstream(readme, std::ios::binary) << text;
        return;
    }
    EXPECT_EQ(text.substr(first, end - first), picture)
        << "README.md's picture is not what the game shows; QUIRLANE_UPDATE_README=1 writes it "
           "anew";
}

}  // namespace
}  // namespace quirlane
