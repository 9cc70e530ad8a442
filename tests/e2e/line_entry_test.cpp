#include <gtest/gtest.h>
#include <sys/wait.h>

#include <optional>
#include <string>

#include "support/game_process.h"
#include "support/temporary_directory.h"
#include "support/virtual_terminal.h"

namespace quirlane {
namespace {

using namespace std::chrono_literals;

// The line-entry program in a pseudo-terminal of 80x25, its screen read through libvterm.
class LineEntry : public ::testing::Test {
protected:
    void start(std::string_view typedAhead = {}) {
        testing::StartOptions options;
        options.typedAhead = typedAhead;
        program_.emplace(QUIRLANE_LINE_ENTRY_PROBE, folder_.path(), options);
    }
    // Reads the output until row 2 shows `text` from column 1.
    void waitForRow2(const std::u32string& text) {
        EXPECT_TRUE(program_->readScreenUntilText(emulator_, 2, 1, text, 5s))
            << "row 2 never showed the text";
    }
    // What the program read, once it has ended.
    std::u32string lineRead() {
        const std::optional<int> status = program_->waitForExit(5s);
        EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
        emulator_.feed(program_->terminal().readOutput());
        const std::u32string row = emulator_.rowText(5);
        return row.substr(0, row.find_last_not_of(U' ') + 1);
    }

    testing::TemporaryDirectory folder_;
    testing::VirtualTerminal emulator_;
    std::optional<testing::GameProcess> program_;
};

// Typed while the program starts, before raw mode: the terminal has cooked those keys, Enter
// included, and they are still the line's keys.
TEST_F(LineEntry, KeysTypedBeforeThePromptAppearsAreItsLine) {
    start("mai");
    waitForRow2(U"Mot : mai");
    EXPECT_EQ(emulator_.cursor(), (console::ScreenPosition{2, 10}));
    EXPECT_TRUE(emulator_.cursorVisible());
    program_->terminal().type("son\r");
    EXPECT_EQ(lineRead(), U"[maison]");
}

TEST_F(LineEntry, EnterTypedBeforeThePromptAppearsEndsItsLine) {
    start("maison\r");
    EXPECT_EQ(lineRead(), U"[maison]");
    EXPECT_EQ(emulator_.rowText(2, 1, 12), U"Mot : maison");
}

// The keys as a terminal sends them: the Left arrow as a sequence, a lone Esc that is known only
// once no further byte follows, accented letters in UTF-8.
TEST_F(LineEntry, EditingKeysAndAccentsFromARealTerminal) {
    start();
    waitForRow2(U"Mot : ");
    program_->terminal().type("xyz\x1b[D");
    waitForRow2(U"Mot : xy ");
    program_->terminal().type("\x1b");
    waitForRow2(U"Mot :   ");
    EXPECT_EQ(emulator_.cursor(), (console::ScreenPosition{2, 7}));
    program_->terminal().type("\xc3\xa9t\xc3\xa9\r");
    EXPECT_EQ(lineRead(), U"[été]");
}

}  // namespace
}  // namespace quirlane
