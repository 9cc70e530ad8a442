#include "posix/terminal.h"

#include <gtest/gtest.h>
#include <termios.h>

#include <atomic>
#include <csignal>
#include <optional>
#include <thread>

#include "support/key_events.h"
#include "support/pseudo_terminal.h"
#include "support/virtual_terminal.h"

namespace quirlane::posix {
namespace {

using console::ScreenPosition;
using console::TextScreen;
using testing::utf32;

TEST(Terminal, DrawsOnItsTerminalAndHandsItBackAsThePlayerLeftIt) {
    testing::PseudoTerminal pty;
    testing::VirtualTerminal emulator;
    const termios before = pty.settings();
    {
        Terminal terminal(pty.programSide(), pty.programSide(),
                          terminal::ColourMode::sixteenColours);
        TextScreen screen;
        terminal.present(screen);
        screen.clearScreen();
        screen.setForeground(15);
        screen.placeCursor(23, 1);
        screen.writeText("Quitter");
        screen.endLine();
        terminal.present(screen);
        emulator.feed(pty.readOutput());
        EXPECT_FALSE(emulator.cursorVisible());
        EXPECT_EQ(emulator.rowText(23, 1, 7), utf32("Quitter"));
    }
    emulator.feed(pty.readOutput());
    EXPECT_TRUE(emulator.cursorVisible());
    EXPECT_EQ(emulator.cursor(), (ScreenPosition{24, 1}));
    EXPECT_EQ(emulator.rowText(23, 1, 7), utf32("Quitter"));

    EXPECT_EQ(testing::settingsDifference(pty.settings(), before), "");
}

TEST(Terminal, FullScreenInEveryColourArrivesWhole) {
    testing::PseudoTerminal pty;
    Terminal terminal(pty.programSide(), pty.programSide(), terminal::ColourMode::trueColour);
    TextScreen screen;
    screen.clearScreen();
    for (int row = 1; row <= 25; ++row) {
        screen.setForeground(static_cast<std::int16_t>(row));
        screen.placeCursor(static_cast<std::int16_t>(row), 1);
        screen.writeBytes(std::string(80, '\xB2'));
    }
    // More than a pseudo-terminal holds at once: the game's write waits while the output is read.
    std::thread game([&] { terminal.present(screen); });
    const std::string output = pty.readOutput();
    game.join();
    testing::VirtualTerminal emulator;
    emulator.feed(output);
    EXPECT_EQ(emulator.rowText(25, 1, 3), utf32("▓▓▓"));
    EXPECT_EQ(emulator.cell(25, 80).foreground, testing::VirtualTerminal::consoleRgb(9));
}

// A wait for a key attends to a resized window itself, drawing the screen last presented again,
// and goes on waiting: it returns only once a key is there.
TEST(Terminal, AWaitForAKeyRedrawsAResizedWindowAndEndsOnlyWithAKey) {
    testing::PseudoTerminal pty;
    Terminal terminal(pty.programSide(), pty.programSide(), terminal::ColourMode::sixteenColours);
    TextScreen screen;
    screen.clearScreen();
    screen.setForeground(15);
    screen.writeText("Quitter");
    terminal.present(screen);
    pty.readOutput();

    std::atomic<bool> waited{false};
    std::optional<console::KeyEvent> key;
    std::thread game([&] {
        terminal.waitForKey();
        waited = true;
        key = terminal.takeKey();
    });
    // The window comes back blank, as a resize may leave it, and the resize is signalled.
    testing::VirtualTerminal emulator;
    emulator.feed("\x1b[2J");
    std::raise(SIGWINCH);
    emulator.feed(pty.readOutput());
    EXPECT_EQ(emulator.rowText(1, 1, 7), utf32("Quitter"));
    EXPECT_FALSE(waited);

    pty.type("x");
    game.join();
    EXPECT_EQ(key, testing::typedKey('x'));
}

}  // namespace
}  // namespace quirlane::posix
