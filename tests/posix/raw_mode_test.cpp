#include "posix/raw_mode.h"

#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "support/pseudo_terminal.h"

namespace quirlane::posix {
namespace {

// The next `count` bytes the program side reads.
std::string readKeys(int fd, std::size_t count) {
    std::string keys;
    char buffer[64];
    while (keys.size() < count) {
        const ssize_t got = read(fd, buffer, std::min(sizeof buffer, count - keys.size()));
        if (got <= 0) {
            break;
        }
        keys.append(buffer, static_cast<std::size_t>(got));
    }
    return keys;
}

TEST(RawMode, KeysArriveUnchangedWhileItLives) {
    testing::PseudoTerminal pty;
    RawMode raw(pty.programSide(), InterruptKey::isACharacter);
    const termios settings = pty.settings();
    EXPECT_EQ(settings.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
    EXPECT_EQ(settings.c_iflag & (IXON | ICRNL | ISTRIP), 0u);
    EXPECT_EQ(settings.c_oflag & OPOST, 0u);
    EXPECT_EQ(settings.c_cc[VMIN], 1);
    EXPECT_EQ(raw.interruptKey(), std::nullopt);

    // Enter, Ctrl-C, Ctrl-S, Ctrl-Q, Ctrl-Z and Ctrl-\ come through as bytes, nothing is echoed.
    pty.type("a\r\x03\x13\x11\x1a\x1c");
    EXPECT_EQ(readKeys(pty.programSide(), 7), "a\r\x03\x13\x11\x1a\x1c");
    EXPECT_EQ(pty.readOutput(std::chrono::milliseconds(20)), "");
}

// The interrupt key keeps the terminal's own setting, and only it: Ctrl-Z and Ctrl-\ neither
// stop nor quit the program.
TEST(RawMode, KeepsOnlyTheInterruptKeyWhenAsked) {
    testing::PseudoTerminal pty;
    termios before = pty.settings();
    before.c_cc[VINTR] = '\x18';
    ASSERT_EQ(tcsetattr(pty.programSide(), TCSANOW, &before), 0);
    RawMode raw(pty.programSide(), InterruptKey::raisesSigint);
    const termios settings = pty.settings();
    EXPECT_NE(settings.c_lflag & ISIG, 0u);
    EXPECT_EQ(settings.c_lflag & (ECHO | ICANON | IEXTEN), 0u);
    EXPECT_EQ(settings.c_cc[VINTR], '\x18');
    EXPECT_EQ(settings.c_cc[VQUIT], _POSIX_VDISABLE);
    EXPECT_EQ(settings.c_cc[VSUSP], _POSIX_VDISABLE);
    EXPECT_EQ(raw.interruptKey(), '\x18');

    // The pty is no controlling terminal here: the interrupt key raises nothing, and is no key.
    pty.type("\x18");
    pty.type("\x03\x1a\x1c");
    EXPECT_EQ(readKeys(pty.programSide(), 3), "\x03\x1a\x1c");
}

// `stty intr undef`: no key interrupts the program.
TEST(RawMode, HasNoInterruptKeyWhenTheTerminalHasNone) {
    testing::PseudoTerminal pty;
    termios before = pty.settings();
    before.c_cc[VINTR] = _POSIX_VDISABLE;
    ASSERT_EQ(tcsetattr(pty.programSide(), TCSANOW, &before), 0);
    const RawMode raw(pty.programSide(), InterruptKey::raisesSigint);
    EXPECT_EQ(raw.interruptKey(), std::nullopt);
}

TEST(RawMode, RestoresExactlyTheSettingsItFound) {
    testing::PseudoTerminal pty;
    termios before = pty.settings();
    before.c_lflag |= ECHOCTL;  // something uncommon, to see it come back
    ASSERT_EQ(tcsetattr(pty.programSide(), TCSANOW, &before), 0);
    before = pty.settings();
    {
        RawMode raw(pty.programSide(), InterruptKey::raisesSigint);
        ASSERT_NE(testing::settingsDifference(pty.settings(), before), "") << "no raw mode";
    }
    EXPECT_EQ(testing::settingsDifference(pty.settings(), before), "");
}

// While the program is stopped the terminal has its own settings; once it goes on, raw mode.
TEST(RawMode, SuspendHandsTheSettingsBackAndResumeTakesThemAgain) {
    testing::PseudoTerminal pty;
    const termios before = pty.settings();
    RawMode raw(pty.programSide(), InterruptKey::raisesSigint);
    const termios rawSettings = pty.settings();
    for (int round = 0; round < 2; ++round) {
        raw.suspend();
        EXPECT_EQ(testing::settingsDifference(pty.settings(), before), "") << "round " << round;
        raw.resume();
        EXPECT_EQ(testing::settingsDifference(pty.settings(), rawSettings), "")
            << "round " << round;
    }
    ASSERT_TRUE(raw.savedSettings());
    EXPECT_EQ(testing::settingsDifference(*raw.savedSettings(), before), "");
}

// Started in the background, the program waits for the foreground before it reads the
// settings: until then the shell may hold the terminal in its own line editor's modes, and
// brought to the foreground the terminal has the settings the shell gives its jobs.
TEST(RawMode, ReadsTheSettingsOnceTheWaitForTheForegroundIsOver) {
    testing::PseudoTerminal pty;
    termios givenToTheJob = pty.settings();
    givenToTheJob.c_lflag |= ECHOCTL;
    givenToTheJob.c_cc[VERASE] = '\x08';
    int waits = 0;
    {
        RawMode raw(pty.programSide(), InterruptKey::raisesSigint, [&] {
            if (waits++ == 0) {
                ASSERT_EQ(tcsetattr(pty.programSide(), TCSANOW, &givenToTheJob), 0);
            }
        });
        ASSERT_TRUE(raw.savedSettings());
        EXPECT_NE(testing::settingsDifference(pty.settings(), givenToTheJob), "")
            << "raw mode is not on";
        EXPECT_EQ(testing::settingsDifference(*raw.savedSettings(), givenToTheJob), "");
    }
    EXPECT_EQ(testing::settingsDifference(pty.settings(), givenToTheJob), "");
}

// A wait that gives up (a signal asks the program to end) leaves the terminal untouched.
TEST(RawMode, AWaitForTheForegroundThatGivesUpLeavesTheSettings) {
    testing::PseudoTerminal pty;
    const termios before = pty.settings();
    struct GaveUp {};
    EXPECT_THROW(RawMode(pty.programSide(), InterruptKey::raisesSigint, [] { throw GaveUp{}; }),
                 GaveUp);
    EXPECT_EQ(testing::settingsDifference(pty.settings(), before), "");
}

// Once the terminal is the shell's, as during a stop or in the background, the settings the
// shell sets stay when raw mode goes: putting the found ones back from the background would
// stop the program (SIGTTOU) as it ends.
struct LettingGo {
    const char* name;
    void (*letGo)(RawMode&);
};
void PrintTo(const LettingGo& c, std::ostream* out) {
    *out << c.name;
}

class RawModeLeftToTheShell : public ::testing::TestWithParam<LettingGo> {};

TEST_P(RawModeLeftToTheShell, PutsNothingBackWhenItGoes) {
    testing::PseudoTerminal pty;
    termios shells = pty.settings();
    shells.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    {
        RawMode raw(pty.programSide(), InterruptKey::raisesSigint);
        GetParam().letGo(raw);
        ASSERT_EQ(tcsetattr(pty.programSide(), TCSANOW, &shells), 0);
    }
    EXPECT_EQ(testing::settingsDifference(pty.settings(), shells), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, RawModeLeftToTheShell, ::testing::Values(
    LettingGo{"Suspended", [](RawMode& raw) { raw.suspend(); }},
    LettingGo{"LetGo", [](RawMode& raw) { raw.letGo(); }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

TEST(RawMode, KeysTypedBeforeItStartsAreKept) {
    testing::PseudoTerminal pty;
    pty.type("ab");
    RawMode raw(pty.programSide(), InterruptKey::isACharacter);
    pty.type("c");
    EXPECT_EQ(readKeys(pty.programSide(), 3), "abc");
}

TEST(RawMode, DoesNothingOnWhatIsNotATerminal) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    {
        RawMode raw(pipeEnds[0], InterruptKey::raisesSigint);
        // Nothing to put back, no key that interrupts, and nothing to fail at.
        EXPECT_FALSE(raw.savedSettings());
        EXPECT_EQ(raw.interruptKey(), std::nullopt);
        EXPECT_NO_THROW(raw.suspend());
        EXPECT_NO_THROW(raw.resume());
        EXPECT_EQ(raw.cookedTypeahead(), 0u);
    }
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

}  // namespace
}  // namespace quirlane::posix
