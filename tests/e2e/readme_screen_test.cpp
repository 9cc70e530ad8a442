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

// The guides that show the game's screen, in English and in French: the same picture in each.
const fs::path guides[] = {fs::path(QUIRLANE_SOURCE_DIR) / "README.md",
                           fs::path(QUIRLANE_SOURCE_DIR) / "LISEZMOI.md"};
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
    EXPECT_TRUE(game.waitForText(testing::menuRow, 1, testing::shown::winMenuLine))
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
// ReadmeScreen` writes the new picture into README.md and LISEZMOI.md.
TEST(ReadmeScreen, IsTheScreenTheGameDraws) {
    const std::string picture = screenOfAWonGame();
    if (HasFailure()) {
        return;  // a game that went wrong draws no picture worth keeping
    }
    for (const fs::path& guide : guides) {
        std::string text = testing::fileBytes(guide);
        const std::size_t mark = text.find(pictureMark);
        if (mark == std::string::npos) {
            ADD_FAILURE() << guide << " has no line " << pictureMark;
            continue;
        }
        const std::size_t start = text.find(blockStart, mark);
        if (start == std::string::npos) {
            ADD_FAILURE() << "no text block follows " << pictureMark << " in " << guide;
            continue;
        }
        const std::size_t first = start + blockStart.size();
        const std::size_t end = text.find(blockEnd, first);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the text block after " << pictureMark << " in " << guide
                          << " never ends";
            continue;
        }
        if (std::getenv("QUIRLANE_UPDATE_README") != nullptr) {
            text.replace(first, end - first, picture);
            std::ofstream(guide, std::ios::binary) << text;
            continue;
        }
        EXPECT_EQ(text.substr(first, end - first), picture)
            << guide << "'s picture is not what the game shows; QUIRLANE_UPDATE_README=1 writes "
            << "it anew";
    }
}

}  // namespace
}  // namespace quirlane
