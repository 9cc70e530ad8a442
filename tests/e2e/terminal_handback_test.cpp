#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

#include "e2e/known_draw.h"
#include "support/game_in_terminal.h"
#include "support/game_texts.h"
#include "support/screen_text.h"
#include "support/virtual_terminal.h"
#include "support/word_lists.h"

namespace quirlane {
namespace {

using namespace std::chrono_literals;

using testing::oneWordList;
using testing::shown::prompt;

// The game's terminal once it has ended, read through a terminal emulator that saw all of its
// output: what the shell and the player get back.
class HandedBackTerminal : public ::testing::Test, protected testing::GameInTerminal {
protected:
    void SetUp() override {
        // Crash signals are sent on purpose here: no core files.
        rlimit limit{};
        getrlimit(RLIMIT_CORE, &limit);
        limit.rlim_cur = 0;
        setrlimit(RLIMIT_CORE, &limit);
    }

    void expectTerminalHandedBack() {
        readUntilQuiet(50ms);
        EXPECT_TRUE(screen().cursorVisible());
        EXPECT_TRUE(screen().penIsReset());
        EXPECT_TRUE(settingsHandedBack());
    }
    // Autowrap is on again when a character written in the last column sends the next one to
    // the next row. Checked last: it writes on the emulator's screen.
    void expectAutowrapOn() {
        screen().feed("\x1b[1;80Hxy");
        EXPECT_EQ(screen().cell(2, 1).glyph, U'y') << "autowrap is still off";
    }
    // The output did not end inside an escape sequence, which would take in the shell's first
    // byte. Checked once the output is read: it writes on the emulator's screen.
    void expectTheOutputEndedWhole() {
        const console::ScreenPosition prompted = screen().cursor();
        screen().feed("$");
        EXPECT_EQ(screen().cell(prompted.row, prompted.column).glyph, U'$');
    }

    // Plays until the end menu, then stops reading the game's output, as a stalled connection
    // or a frozen window does, until the game waits to write: every resize draws the whole
    // screen again, and nothing reads it any more.
    // As a shell with job control starts it: in a process group of its own, given the
    // terminal's foreground, so that a stop signal stops it.
    static testing::StartOptions asAShellJob() {
        testing::StartOptions options;
        options.asShellJob = true;
        return options;
    }

    // Starts the game as a shell job on a list of one word, and waits for its prompt.
    ::testing::AssertionResult startAsAShellJobAtThePrompt() {
        writeList(oneWordList);
        start(asAShellJob());
        return waitForText(2, 1, prompt);
    }

    ::testing::AssertionResult playUntilTheOutputBacksUp(const testing::StartOptions& options) {
        writeList(oneWordList);
        start(options);
        if (::testing::AssertionResult shown = waitForText(2, 1, prompt); !shown) {
            return shown;
        }
        // In a menu, where the cursor is hidden and autowrap off.
        type("stop\r");
        if (::testing::AssertionResult shown =
                waitForText(testing::menuRow, 1, testing::shown::endMenuLine);
            !shown) {
            return shown;
        }
        for (int resize = 0; resize < 2000; ++resize) {
            terminal().resize(25 + resize % 2, 80);
            std::this_thread::sleep_for(1ms);
            if (process().waitsToWrite()) {
                return ::testing::AssertionSuccess();
            }
        }
        return ::testing::AssertionFailure()
               << "the game never had to wait for its output to be read";
    }
};

struct KeysWayOut {
    const char* name;
    std::string list;  // empty: there is no list.qrl
    std::string keys;
};
void PrintTo(const KeysWayOut& wayOut, std::ostream* out) {
    *out << wayOut.name;
}

class LeavingByKeys : public HandedBackTerminal,
                      public ::testing::WithParamInterface<KeysWayOut> {};

TEST_P(LeavingByKeys, EndsWithStatusZeroAndTheTerminalAsItWasGiven) {
    if (!GetParam().list.empty()) {
        writeList(GetParam().list);
    }
    start();
    type(GetParam().keys);
    EXPECT_TRUE(endsWithStatus(0));
    expectTerminalHandedBack();
    expectAutowrapOn();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, LeavingByKeys, ::testing::Values(
    KeysWayOut{"QuitFromTheEndMenu", oneWordList, "stop\rq"},
    KeysWayOut{"QuitFromTheWinMenu", oneWordList, "maison\rq"},
    KeysWayOut{"QuitFromTheInformationScreen", oneWordList, "stop\riQ"},
    KeysWayOut{"FatalReportWithoutAList", "", ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

// Where the player presses the terminal's interrupt key, and where the cursor is then left: at
// the start of the line below the game's text, wherever the game's own cursor stood.
struct InterruptCase {
    const char* name;
    std::string keys;              // typed first
    int lastTextRow;               // the row to wait for
    std::u32string lastText;       // what it shows from column 1 on
    console::ScreenPosition left;  // where the cursor is left
};
void PrintTo(const InterruptCase& c, std::ostream* out) {
    *out << c.name;
}

class InterruptedByTheKey : public HandedBackTerminal,
                            public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(InterruptedByTheKey, DiesOfSigintLeavingTheScreenAndTheCursorBelowItsText) {
    const InterruptCase& c = GetParam();
    writeList(oneWordList);
    start();
    ASSERT_TRUE(waitForText(2, 1, prompt));
    type(c.keys);
    ASSERT_TRUE(waitForText(c.lastTextRow, 1, c.lastText));
    readUntilQuiet(50ms);
    const std::u32string before = screen().rowText(c.lastTextRow);
    type("\x03");
    EXPECT_TRUE(endsBySignal(SIGINT));
    expectTerminalHandedBack();
    EXPECT_EQ(screen().rowText(c.lastTextRow), before) << "the screen did not stay";
    EXPECT_EQ(screen().cursor(), c.left);
    expectAutowrapOn();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, InterruptedByTheKey, ::testing::Values(
    InterruptCase{"OnTheFirstScreen", "", 2, prompt, {3, 1}},
    InterruptCase{"WhileAGuessIsTyped", "abcdef\rmai", 3, U"  abcdef     0", {4, 1}},
    InterruptCase{"InTheEndMenu", "stop\r", testing::menuRow, testing::shown::endMenuLine,
                  {testing::menuRow + 1, 1}},
    InterruptCase{"OnTheInformationScreen", "stop\ri", testing::menuRow,
                  testing::shown::infoMenuLine, {testing::menuRow + 1, 1}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

// The interrupt key is whichever `stty intr` set: Ctrl-C is then a character like any other.
TEST_F(HandedBackTerminal, TheInterruptKeyIsTheTerminalsOwn) {
    writeList(oneWordList);
    testing::StartOptions options;
    options.interruptKey = '\x18';  // Ctrl-X
    start(options);
    ASSERT_TRUE(waitForText(2, 1, prompt));
    type("m\x03");
    ASSERT_TRUE(waitForText(2, 67, U"m\u2665"));
    type("\x18");
    EXPECT_TRUE(endsBySignal(SIGINT));
    expectTerminalHandedBack();
}

// With SIGINT ignored from the start, as a shell leaves a background job without job control,
// the interrupt key could do nothing: it stays a character.
TEST_F(HandedBackTerminal, TheInterruptKeyIsACharacterWhileSigintIsIgnored) {
    writeList(oneWordList);
    testing::StartOptions options;
    options.ignoredSignals = {SIGINT};
    start(options);
    ASSERT_TRUE(waitForText(2, 1, prompt));
    type("m\x03");
    ASSERT_TRUE(waitForText(2, 67, U"m\u2665"));
    type("\x7f\x7fstop\rq");
    EXPECT_TRUE(endsWithStatus(0));
    expectTerminalHandedBack();
}

class EndedBySignal : public HandedBackTerminal, public ::testing::WithParamInterface<int> {};

// Every signal whose default action ends a program: most are attended to in the game's loop;
// the crash signals (SIGSEGV, SIGABRT, SIGTRAP, SIGSYS and the like) have only their handler's
// emergency restore.
TEST_P(EndedBySignal, DiesOfItWithTheTerminalAsItWasGiven) {
    writeList(oneWordList);
    start();
    ASSERT_TRUE(waitForText(2, 1, prompt));
    // In a menu, where the cursor is hidden and autowrap off: the way out must undo both.
    type("stop\r");
    ASSERT_TRUE(waitForText(testing::menuRow, 1, testing::shown::endMenuLine));
    ASSERT_FALSE(screen().cursorVisible());
    kill(process().pid(), GetParam());
    EXPECT_TRUE(endsBySignal(GetParam())) << strsignal(GetParam());
    expectTerminalHandedBack();
    expectAutowrapOn();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal, ::testing::Values(
    SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ, SIGVTALRM,
    SIGPROF, SIGIO, SIGPWR, SIGSTKFLT, SIGRTMIN, SIGRTMIN + 1, SIGRTMAX,
    SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS),
    [](const auto& testInfo) {
        // The real-time signals have no short names of their own.
        const char* name = sigabbrev_np(testInfo.param);
        return name ? std::string(name) : "RT" + std::to_string(testInfo.param - SIGRTMIN);
    });
// clang-format on

// A reader of the game's output that goes away ("quirlane | head -c 100"): the next write fails,
// and the game ends as it does when its terminal cannot be written to.
TEST_F(HandedBackTerminal, AReaderOfTheOutputThatGoesAwayEndsTheGameWithAMessage) {
    writeList(oneWordList);
    ASSERT_NO_FATAL_FAILURE(startWithAReaderThatGoes(testing::builtGame()));
    type("m");
    EXPECT_TRUE(endsWithStatus(1));
    const std::string messages = readUntilQuiet(50ms);
    EXPECT_NE(messages.find("quirlane: cannot write to the terminal"), std::string::npos)
        << messages;
    EXPECT_TRUE(settingsHandedBack());
}

// The game while its draw of the secret word waits: its clock is set at a time when the draw
// from a sparse list waits long.
class HandedBackDuringTheDraw : public HandedBackTerminal {
protected:
    void TearDown() override {
        if (started_) {
            testing::endAndClearUp(process());
        }
    }
    void startTheDraw() {
        writeList(testing::sparseList());
        testing::StartOptions options;
        testing::startClockAt(options, testing::drawWaitingLong);
        start(options);
        started_ = true;
    }

private:
    bool started_ = false;
};

TEST_F(HandedBackDuringTheDraw, AnEndingSignalEndsTheGameAtOnce) {
    startTheDraw();
    readUntilQuiet(300ms);
    ASSERT_NE(screen().rowText(2, 1, static_cast<int>(prompt.size())), prompt)
        << "the draw did not wait";
    kill(process().pid(), SIGTERM);
    ASSERT_TRUE(endsBySignal(SIGTERM, 1s)) << "the game went on drawing";
    expectTerminalHandedBack();
}

// The draw may wait long for the clock to pick a word: meanwhile the player sees the new game's
// cleared screen, not the shell's output or a finished game, and knows the key was taken.
TEST_F(HandedBackDuringTheDraw, TheClearedScreenIsShownMeanwhile) {
    screen().feed("$ quirlane\r\n");
    startTheDraw();
    ASSERT_TRUE(waitUntil([&] { return screen().rowText(1) == std::u32string(80, U' '); }, 1s))
        << "the shell's output is still shown";
}

// A stalled connection or a frozen window stops reading what the game writes, and the game's
// write waits: a signal that ends the program must still end it, and hand the terminal back
// once it reads again, whether that is while the game waits for it or only after it has ended.
struct BackedUpCase {
    const char* name;
    int signal;
    std::chrono::milliseconds readerPause;  // from the signal on; 0: until the game has ended
    bool byTheKey = false;  // the signal is the interrupt key's, which drops the queued output
};
void PrintTo(const BackedUpCase& c, std::ostream* out) {
    *out << c.name;
}

class EndedWhileTheOutputIsBackedUp : public HandedBackTerminal,
                                      public ::testing::WithParamInterface<BackedUpCase> {};

TEST_P(EndedWhileTheOutputIsBackedUp, HandsTheTerminalBackAllTheSame) {
    const BackedUpCase& c = GetParam();
    ASSERT_TRUE(playUntilTheOutputBacksUp({}));
    if (c.byTheKey) {
        type("\x03");
    } else {
        kill(process().pid(), c.signal);
    }
    if (c.readerPause > 0ms) {
        std::this_thread::sleep_for(c.readerPause);
        ASSERT_TRUE(waitUntil([&] { return process().hasEnded(); }, 3s));
    }
    EXPECT_TRUE(endsBySignal(c.signal, 3s)) << "the game still waits to write";
    expectTerminalHandedBack();
    if (c.readerPause > 0ms && c.signal != SIGSEGV) {
        // The game waited for the terminal: its last screen is there whole.
        const std::u32string& menuLine = testing::shown::endMenuLine;
        EXPECT_EQ(screen().rowText(testing::menuRow, 1, static_cast<int>(menuLine.size())),
                  menuLine);
        EXPECT_EQ(screen().cursor(), (console::ScreenPosition{testing::menuRow + 1, 1}));
    }
    expectTheOutputEndedWhole();
    expectAutowrapOn();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, EndedWhileTheOutputIsBackedUp, ::testing::Values(
    BackedUpCase{"EndingSignalReaderBackSoon", SIGTERM, 200ms},
    BackedUpCase{"EndingSignalReaderBackLate", SIGTERM, 0ms},
    BackedUpCase{"CrashReaderBackSoon", SIGSEGV, 200ms},
    BackedUpCase{"CrashReaderBackLate", SIGSEGV, 0ms},
    BackedUpCase{"InterruptKeyReaderBackSoon", SIGINT, 200ms, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

// SIGTSTP, and SIGTTIN or SIGTTOU sent to the game in the foreground, ask it to stop.
class StoppedBySignal : public HandedBackTerminal, public ::testing::WithParamInterface<int> {};

TEST_P(StoppedBySignal, HandsTheTerminalBackAndGoingOnTakesItAgainDrawnWhole) {
    ASSERT_TRUE(startAsAShellJobAtThePrompt());
    type("abcdef\rmai");
    ASSERT_TRUE(waitForText(2, 67, U"mai"));
    ASSERT_TRUE(waitForText(3, 3, U"abcdef"));

    kill(process().pid(), GetParam());
    ASSERT_TRUE(process().waitUntilStopped(5s)) << "the game did not stop";
    expectTerminalHandedBack();
    // The shell's job line and prompt come under the board, not over the line being typed.
    EXPECT_EQ(screen().cursor(), (console::ScreenPosition{4, 1}));
    EXPECT_EQ(screen().rowText(3, 3, 8), U"abcdef");

    // The shell may draw over the window while the game is stopped: what the game sends when
    // it goes on must draw its whole screen, on a terminal that showed nothing before.
    kill(process().pid(), SIGCONT);
    testing::VirtualTerminal redrawn;
    ASSERT_TRUE(process().readScreenUntilText(redrawn, 2, 67, U"mai", 5s));
    redrawn.feed(terminal().readOutput(50ms));
    EXPECT_EQ(testing::screenDifference(redrawn, screen()), "");
    EXPECT_EQ(redrawn.cursor(), (console::ScreenPosition{2, 70}));
    EXPECT_TRUE(redrawn.cursorVisible());
    const termios resumed = terminal().settings();
    EXPECT_EQ(resumed.c_lflag & (ICANON | ECHO), 0u) << "raw mode is not back";
    EXPECT_EQ(resumed.c_cc[VSUSP], _POSIX_VDISABLE) << "Ctrl-Z would stop the game";

    // The keys go on where they were: "son" completes the word.
    type("son\rq");
    EXPECT_TRUE(endsWithStatus(0));
    redrawn.feed(terminal().readOutput(50ms));
    EXPECT_EQ(redrawn.rowText(4, 3, 8), U"maison");
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedBySignal, ::testing::Values(SIGTSTP, SIGTTIN, SIGTTOU),
                         [](const auto& testInfo) {
                             return std::string(sigabbrev_np(testInfo.param));
                         });

// A signal that ends the game comes before anything else: sent while the game is stopped, it
// ends the game as soon as it goes on, before it takes the terminal again.
TEST_F(HandedBackTerminal, AGameEndedWhileStoppedLeavesTheTerminalAsItHandedItBack) {
    ASSERT_TRUE(startAsAShellJobAtThePrompt());
    kill(process().pid(), SIGTSTP);
    ASSERT_TRUE(process().waitUntilStopped(5s)) << "the game did not stop";
    expectTerminalHandedBack();

    kill(process().pid(), SIGTERM);
    kill(process().pid(), SIGCONT);
    EXPECT_TRUE(endsBySignal(SIGTERM));
    EXPECT_EQ(readUntilQuiet(), "") << "the game drew on the terminal again";
    EXPECT_TRUE(settingsHandedBack());
}

// A terminal that stopped reading holds a stop up no more than it holds up an ending signal: the
// game hands it back as far as it takes output for a second, drops what it has not taken, sends
// the closing alone, and stops.
class StoppedWhileTheOutputIsBackedUp : public HandedBackTerminal,
                                        public ::testing::WithParamInterface<int> {};

TEST_P(StoppedWhileTheOutputIsBackedUp, StopsAllTheSameAndGoingOnDrawsTheWindowWhole) {
    ASSERT_TRUE(playUntilTheOutputBacksUp(asAShellJob()));
    kill(process().pid(), GetParam());
    ASSERT_TRUE(process().waitUntilStopped(5s)) << "the game waits for its output to be read";
    expectTerminalHandedBack();
    expectTheOutputEndedWhole();

    kill(process().pid(), SIGCONT);
    testing::VirtualTerminal redrawn;
    ASSERT_TRUE(process().readScreenUntilText(redrawn, testing::menuRow, 1,
                                              testing::shown::endMenuLine, 5s));
    EXPECT_EQ(redrawn.rowText(2, 1, static_cast<int>(prompt.size())), prompt);
    type("q");
    EXPECT_TRUE(endsWithStatus(0));
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedWhileTheOutputIsBackedUp,
                         ::testing::Values(SIGTSTP, SIGTTIN, SIGTTOU), [](const auto& testInfo) {
                             return std::string(sigabbrev_np(testInfo.param));
                         });

// Started with `quirlane &`, the game finds itself in the background: it stops as soon as it
// would set the terminal's modes, touching nothing, and plays once brought to the foreground.
TEST_F(HandedBackTerminal, AGameStartedInTheBackgroundStopsUntilBroughtToTheForeground) {
    writeList(oneWordList);
    testing::StartOptions options;
    options.asBackgroundJob = true;
    start(options);
    ASSERT_TRUE(process().waitUntilStopped(5s)) << "the game did not stop";
    EXPECT_EQ(readUntilQuiet(), "") << "the game wrote to a terminal that is not its own";
    EXPECT_TRUE(settingsHandedBack());

    process().bringToForeground();
    ASSERT_TRUE(waitForText(2, 1, prompt));
    type("maison\rq");
    EXPECT_TRUE(endsWithStatus(0));
    expectTerminalHandedBack();
}

}  // namespace
}  // namespace quirlane
