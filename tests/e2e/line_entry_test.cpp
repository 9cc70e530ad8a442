#include <gtest/gtest.h>

#include <string>

#include "support/game_in_terminal.h"

namespace quirlane {
namespace {

// The line-entry program in a pseudo-terminal of 80x25, its screen read through libvterm.
class LineEntry : public ::testing::Test, protected testing::GameInTerminal {
protected:
    void startProbe(std::string_view typedAhead = {}) {
        testing::StartOptions options;
        options.typedAhead = typedAhead;
        start(QUIRLANE_LINE_ENTRY_PROBE, options);
    }
    // What the program read, once it has ended.
    std::u32string lineRead() {
        EXPECT_TRUE(endsWithStatus(0));
        readUntilQuiet();
        const std::u32string row = screen().rowText(5);
        return row.substr(0, row.find_last_not_of(U' ') + 1);
    }
};

// Typed while the program starts, before raw mode: the terminal has cooked those keys, Enter
// included, and they are still the line's keys.
TEST_F(LineEntry, KeysTypedBeforeThePromptAppearsAreItsLine) {
    startProbe("mai");
    EXPECT_TRUE(waitForText(2, 1, U"Mot : mai"));
    EXPECT_EQ(screen().cursor(), (console::ScreenPosition{2, 10}));
    EXPECT_TRUE(screen().cursorVisible());
    type("son\r");
    EXPECT_EQ(lineRead(), U"[maison]");
}

TEST_F(LineEntry, EnterTypedBeforeThePromptAppearsEndsItsLine) {
    startProbe("maison\r");
    EXPECT_EQ(lineRead(), U"[maison]");
    EXPECT_EQ(screen().rowText(2, 1, 12), U"Mot : maison");
}

// The keys as a terminal sends them: the Left arrow as a sequence, a lone Esc that is known only
// once no further byte follows, accented letters in UTF-8.
TEST_F(LineEntry, EditingKeysAndAccentsFromARealTerminal) {
    startProbe();
    EXPECT_TRUE(waitForText(2, 1, U"Mot : "));
    type("xyz\x1b[D");
    EXPECT_TRUE(waitForText(2, 1, U"Mot : xy "));
    type("\x1b");
    EXPECT_TRUE(waitForText(2, 1, U"Mot :   "));
    EXPECT_EQ(screen().cursor(), (console::ScreenPosition{2, 7}));
    type("\xc3\xa9t\xc3\xa9\r");
    EXPECT_EQ(lineRead(), U"[été]");
}

}  // namespace
}  // namespace quirlane
