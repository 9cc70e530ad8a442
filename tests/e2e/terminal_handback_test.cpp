#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>

#include "support/game_process.h"
#include "support/temporary_directory.h"
#include "support/virtual_terminal.h"

namespace quirlane {
namespace {

using namespace std::chrono_literals;

TEST(TerminalHandback, GameEndsWithTheTerminalAsItWasGiven) {
    testing::TemporaryDirectory folder;
    testing::GameProcess game(QUIRLANE_BINARY, folder.path());
    const termios& before = game.settingsAtStart();

    const std::optional<int> status = game.waitForExit(5s);
    ASSERT_TRUE(status.has_value()) << "the game did not end";
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);

    testing::VirtualTerminal emulator;
    emulator.feed(game.terminal().readOutput());
    EXPECT_TRUE(emulator.cursorVisible());
    termios after{};
    ASSERT_EQ(tcgetattr(game.terminal().programSide(), &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
}

}  // namespace
}  // namespace quirlane
